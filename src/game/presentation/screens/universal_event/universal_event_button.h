#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/button_state.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <vector>

namespace corvane {

class BattlePassConfig;
class ButtonController;
class Condition;
class IBattlePassManager;
class IGameEventData;
class IGameEventManager;
class ITimeManager;
class IViewManager;
class Image;
class Label;
class Sprite;

// The universal event's button on the story map, as its presenter sees it.
class IUniversalEventButtonView {
public:
    virtual ~IUniversalEventButtonView() = default;

    Signal<> ClickEvent;

    virtual void Locked() = 0;
    virtual void Wait() = 0;
    virtual void Started() = 0;
    virtual void Passed() = 0;
    virtual void Hide() = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
};

// Follows the active battle pass's two events: the stage that can be entered, is locked for the player, waits to
// begin or is over for the pass, with the time to the stage's start or end. A click opens the pass, switches its event
// on first, or shows the banner of an event that is not open to the player. Without a pass it waits for one.
class UniversalEventButtonPresenter final : public Object {
public:
    UniversalEventButtonPresenter(Ref<ITimeManager> time, Ref<IViewManager> views, Ref<IGameEventManager> gameEvents,
                                  Ref<IBattlePassManager> battlePasses);

    void OnOpen(IUniversalEventButtonView& view);
    void OnClose(IUniversalEventButtonView& view);
    // Opens the pass's screen over the current one.
    void ShowBattlePass() const;

private:
    void OnChangeEvent();
    void Subscribe(IUniversalEventButtonView& view);
    void Refresh();
    void OnClick();
    void OnGameEventActivated(IGameEventData& changed);
    bool PassCanOpen() const;
    void EndActivationWait();

    Ref<ITimeManager> _timeManager;
    Ref<IViewManager> _viewManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IBattlePassManager> _battlePassManager;
    Ptr<Condition> _availableCondition;
    ConfigId<AbstractPresenterConfig> _battlePassPresenter;
    ConfigId<AbstractGameEventPresenterConfig> _notAvailablePresenter;
    Ptr<Condition> _notAvailablePresenterCondition;
    Ptr<BattlePassConfig> _battlePassConfig;
    Ref<IGameEventData> _fullGameEvent;
    Ref<IGameEventData> _activeGameEvent;
    IUniversalEventButtonView* _view = nullptr;
    Token _managerChanged;
    Token _second;
    Token _fullChanged;
    Token _activeChanged;
    Token _clicked;
    Token _activation;
};

// The button: its lit and dim objects, its timer and title, and the click that the presenter decides on.
class UniversalEventButtonView final : public Component, public IUniversalEventButtonView {
public:
    static void Describe(Fields<UniversalEventButtonView>& f);

    void ActionClick() { ClickEvent(); }

    void Locked() override;
    void Wait() override;
    void Started() override;
    void Passed() override;
    void Hide() override;
    void SetRemaining(TimeSpan remaining) override;

private:
    void Show(bool active, const Ptr<Sprite>& timerSprite, bool titleActive, ButtonState state, bool timer);

    std::vector<Ref<SceneObject>> _activeObjects;
    std::vector<Ref<SceneObject>> _disabledObjects;
    Ref<ButtonController> _button;
    TimerPanel _timer;
    Ref<Image> _timerImage;
    Ptr<Sprite> _timerActiveSprite;
    Ptr<Sprite> _timerInactiveSprite;
    Ref<Label> _titleText;
    Color _titleActiveColor = Color::White;
    Color _titleDisabledColor = Color::White;
};

} // namespace corvane
