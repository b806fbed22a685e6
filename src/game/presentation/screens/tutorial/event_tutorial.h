#pragma once

#include "game/ground/content/assets/asset_id.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class IBattlePassManager;
class IGameEventManager;
class IViewManager;
class Image;
class Label;
class Sprite;
class TimePrint;

// The popup in which a character explains the current battle-pass event, text after text.
class IEventTutorialView : public IWindowView {
public:
    Signal<> NextClicked;

    virtual void SetText(std::string_view text) = 0;
    virtual void SetTextInvisible(std::string_view text) = 0;
    virtual void SetCharacterImage(AssetId<Sprite> characterImage) = 0;
    virtual void SetCharacterName(std::string_view text) = 0;
    // End when the clip stops, at once without an animation.
    virtual Routine PlayOpenAnimation() = 0;
    virtual Routine PlayCloseAnimation() = 0;
};

struct EventTutorialPresenterParameters : Object, IPresenterParameters {
    ResourceId Config; // The presenter config, under whose id the event's start is kept.
    std::vector<std::string> TutorialTexts;
    AssetId<Sprite> CharacterImage;
    std::string CharacterName;
};

// Shows the texts in order once the open animation has ended, and closes after the last. Next counts only while a
// text is shown: not during the open animation, nor once the close animation has begun.
class EventTutorialPresenter final : public Object, public IWindowPresenter<IEventTutorialView> {
public:
    explicit EventTutorialPresenter(Ptr<EventTutorialPresenterParameters> parameters);

    void OnOpen(IEventTutorialView& view) override;
    void OnClose(IEventTutorialView& view) override;

    size_t Current() const { return _current; }

private:
    void ShowNext();
    void OnNextClicked();

    Ptr<EventTutorialPresenterParameters> _parameters;
    Ref<IEventTutorialView> _view;
    std::vector<std::string> _texts;
    size_t _current = 0;
    bool _accepting = false; // A text is shown and the close has not begun.
};

// Opens the popup once for each start of the event behind the active battle pass.
class EventTutorialPresenterFactory final : public Object, public IPresenterFactory<EventTutorialPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<EventTutorialPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<EventTutorialPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<EventTutorialPresenterParameters>&) override {}

private:
    // The start of the event behind the active battle pass; none without an active pass, the maximum date for an
    // event that is not known.
    std::optional<DateTime> EventStart() const;

    Ref<IGameEventManager> _gameEventManager;
    Ref<IViewManager> _viewManager;
    Ref<IBattlePassManager> _battlePassManager;
};

class EventTutorialPresenterConfig final
    : public PresenterConfig<EventTutorialPresenterParameters, EventTutorialPresenterFactory> {
public:
    std::optional<std::vector<std::string>> TutorialTexts; // Keys, in order.
    SpriteLink CharacterImage;                             // None keeps the template's.
    std::string CharacterName;                             // A key.

    static void Describe(Fields<EventTutorialPresenterConfig>& f);

protected:
    Ptr<EventTutorialPresenterParameters> Parameters() const override;
};

class EventTutorialView final : public WindowView<IEventTutorialView> {
public:
    static void Describe(Fields<EventTutorialView>& f);

    void SetText(std::string_view text) override;
    void SetTextInvisible(std::string_view text) override;
    void SetCharacterImage(AssetId<Sprite> characterImage) override;
    void SetCharacterName(std::string_view text) override;
    Routine PlayOpenAnimation() override;
    Routine PlayCloseAnimation() override;

    // The next button: finishes a text that is still printed, or else asks for the next.
    void ActionNextClick();

private:
    Routine Play(Ptr<AnimationClip> clip);

    Ref<Image> _characterImage;
    Ref<Label> _characterName;
    Ref<TimePrint> _timePrint;
    Ref<Label> _textInvisible;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _openAnimationClip;
    Ptr<AnimationClip> _closeAnimationClip;
};

} // namespace corvane
