#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/presenter_config.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

namespace corvane {

class ButtonController;
class IGameEventData;
class IGameEventManager;
class ITimeManager;
class Image;
class Label;
class Material;
struct DedurazudGameBoardPresenterParameters;

// The story map's button of the dice board as its presenter sees it.
class IDedurazudButtonView {
public:
    virtual ~IDedurazudButtonView() = default;

    Signal<> ClickEvent;

    virtual void SetRemaining(TimeSpan remaining) = 0;
    virtual void Hide() = 0;
    // The event is over, and its not-available screen can still be opened.
    virtual void Passed() = 0;
    // The event has not begun.
    virtual void Wait() = 0;
    virtual void Started() = 0;
    // The event runs, but the board cannot be opened.
    virtual void Locked() = 0;
};

// Follows the board's event on its button, counting down to the next change, and takes the player to the board,
// switching the event on first when the player has to.
class DedurazudButtonPresenter final : public Object {
public:
    // The server says nothing of an activation that it refuses, so the loading window waits this long.
    static constexpr float ActivationWait = 30; // Seconds.

    DedurazudButtonPresenter(Ref<IGameEventManager> gameEvents, Ref<ITimeManager> timeManager,
                             ConfigId<AbstractPresenterConfig> gameBoardPresenter);

    void OnOpen(IDedurazudButtonView& view);
    void OnClose(IDedurazudButtonView& view);

private:
    void Refresh();
    void OnClick();
    void OnGameEventActivated();
    void OpenBoard();
    void EndActivationWait();

    Ref<ITimeManager> _timeManager;
    ConfigId<AbstractPresenterConfig> _gameBoardPresenter;
    Ref<IGameEventData> _activeGameEvent;
    Ref<IGameEventData> _fullGameEvent;
    Ptr<DedurazudGameBoardPresenterParameters> _parameters;
    Ref<IDedurazudButtonView> _view;
    std::vector<Token> _tokens;
    Token _activation;
};

// The button itself, with the looks of each state of the event.
class DedurazudButtonView final : public Component, public IDedurazudButtonView {
public:
    static void Describe(Fields<DedurazudButtonView>& f);

    void SetRemaining(TimeSpan remaining) override;
    void Hide() override;
    void Passed() override;
    void Wait() override;
    void Started() override;
    void Locked() override;

    void ActionClick() {
        if (ClickEvent.HasListeners())
            ClickEvent();
    }

private:
    void SetLook(bool active, const SpriteLink* timerSprite, Color titleColor, bool enabled, ButtonState state,
                 bool blick);

    std::vector<Ref<SceneObject>> _activeObjects;
    std::vector<Ref<SceneObject>> _disabledObjects;
    Ref<ButtonController> _button;
    Ref<Image> _buttonImage;
    Ptr<Material> _activeBlickMaterial;
    TimerPanel _timer;
    Ref<Image> _timerImage;
    SpriteLink _timerActiveSprite;
    SpriteLink _timerInactiveSprite;
    Ref<Label> _titleText;
    Color _titleActiveColor = Color::Clear; // Clear leaves the title's colour as it is.
    Color _titleDisabledColor = Color::Clear;
};

} // namespace corvane
