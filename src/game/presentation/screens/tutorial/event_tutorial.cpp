/*
 * Opens a popup that walks through the tutorial texts of the active battle pass's event, once per
 * event start. The factory compares that start with the one kept in the settings under the
 * presenter config's id, and stores it when it opens the window. The presenter holds the index of
 * the next text and moves on when an animation routine ends or the view reports a click. The view
 * prints the text and plays the clips, and its next button first finishes a text that is still
 * printing.
 */
#include "game/presentation/screens/tutorial/event_tutorial.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/widgets/text/time_print.h"

namespace corvane {
namespace {
const Registered<EventTutorialPresenterConfig, EventTutorialView> registered;
}

void EventTutorialPresenterConfig::Describe(Fields<EventTutorialPresenterConfig>& f) {
    f.With(ConfigTypeId{418});
    f("TutorialTexts", &EventTutorialPresenterConfig::TutorialTexts);
    f("CharacterImage", &EventTutorialPresenterConfig::CharacterImage);
    f("CharacterName", &EventTutorialPresenterConfig::CharacterName);
    DescribePrefab(f);
}

// Copies the config into parameters with the texts and the name still as keys; the presenter
// localizes them when it shows them. Unset texts become an empty list, for which the popup plays
// its open animation and then closes.
Ptr<EventTutorialPresenterParameters> EventTutorialPresenterConfig::Parameters() const {
    const Ptr<EventTutorialPresenterParameters> parameters = Make<EventTutorialPresenterParameters>();
    parameters->Config = ResourceId(ConfigId());
    parameters->TutorialTexts = TutorialTexts.value_or(std::vector<std::string>());
    parameters->CharacterImage = AssetId<Sprite>(CharacterImage.Id().Id);
    parameters->CharacterName = CharacterName;
    return parameters;
}

// The factory

void EventTutorialPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
}

std::optional<DateTime> EventTutorialPresenterFactory::EventStart() const {
    const Ptr<BattlePassConfig> pass =
        _battlePassManager ? _battlePassManager->ActiveBattlePassConfig().Load() : nullptr;
    if (!pass)
        return std::nullopt;
    const Ref<IGameEventData> event = _gameEventManager ? _gameEventManager->GameEvent(pass->GameEvent.Id()) : nullptr;
    // The maximum date lets the popup open even though the event is unknown. That date is then
    // stored like any start, so the popup stays away while the event remains unknown and opens
    // again when a real start differs from it.
    return event ? event->StartTime() : DateTime::MaxValue;
}

bool EventTutorialPresenterFactory::CanOpen(PrefabId prefab, const Ptr<EventTutorialPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters)
        return false;
    const std::optional<DateTime> start = EventStart();
    // Tests for a difference, not for a later date, so an event moved to an earlier start counts
    // as new too.
    return start && *start != Settings::Instance()->GetTimeByConfig(parameters->Config.Id);
}

bool EventTutorialPresenterFactory::Open(PrefabId prefab, const Ptr<EventTutorialPresenterParameters>& parameters,
                                         bool) {
    // Null parameters give no start, so the test below returns before it reads parameters->Config.
    // The start is looked up again here and does not rely on an earlier CanOpen.
    const std::optional<DateTime> start = parameters ? EventStart() : std::nullopt;
    if (!start || *start == Settings::Instance()->GetTimeByConfig(parameters->Config.Id))
        return false;
    // Stored on opening, not after the last text, so a popup closed halfway does not return for
    // the same start.
    Settings::Instance()->SetTimeByConfig(parameters->Config.Id, *start);
    return _viewManager->OpenWindow<IEventTutorialView>(prefab, Make<EventTutorialPresenter>(parameters), true);
}

// The presenter

EventTutorialPresenter::EventTutorialPresenter(Ptr<EventTutorialPresenterParameters> parameters)
    : _parameters(std::move(parameters)), _texts(_parameters->TutorialTexts) {}

void EventTutorialPresenter::OnOpen(IEventTutorialView& view) {
    _view = &view;
    _accepting = false;
    view.NextClicked.Add(this, &EventTutorialPresenter::OnNextClicked);
    view.SetText("");
    // The first text goes to the invisible label before the open animation, while the printed text
    // is still empty. The bounds test covers an empty list, where there is nothing to index.
    view.SetTextInvisible(_current < _texts.size() ? Localized(_texts[_current]) : std::string());
    if (_parameters->CharacterImage.Valid())
        view.SetCharacterImage(_parameters->CharacterImage);
    view.SetCharacterName(Localized(_parameters->CharacterName));
    // The first ShowNext comes from the end of this routine. Clicks before that are dropped,
    // because _accepting is still false.
    Global::Recursive(view.PlayOpenAnimation(), {this, [this] { ShowNext(); }}, 100);
}

void EventTutorialPresenter::OnNextClicked() {
    if (_accepting)
        ShowNext();
}

void EventTutorialPresenter::ShowNext() {
    // The open animation's callback can arrive after OnClose has cleared _view; there is nothing
    // left to update then.
    if (!_view)
        return;
    // _current is the index of the next text. With three texts, the first three calls show 0, 1
    // and 2 and leave it at 3, and the fourth call lands here and starts the close.
    if (_current >= _texts.size()) {
        // Cleared before the close animation starts, so that further clicks cannot start a second
        // close while it plays.
        _accepting = false;
        Global::Recursive(_view->PlayCloseAnimation(),
                          {this,
                           [this] {
                               // Checked again because the window may have been closed in some
                               // other way during the animation.
                               if (_view)
                                   _view->ActionClose();
                           }},
                          100);
        return;
    }
    const std::string text = Localized(_texts[_current]);
    _view->SetTextInvisible(text);
    _view->SetText(text);
    ++_current;
    _accepting = true;
}

// Undoes OnOpen. Clearing _view is what makes the pending animation callbacks harmless, as they
// test it before use.
void EventTutorialPresenter::OnClose(IEventTutorialView& view) {
    view.NextClicked.RemoveAll(this);
    _accepting = false;
    _view = nullptr;
}

// The view

void EventTutorialView::Describe(Fields<EventTutorialView>& f) {
    f.Base<WindowBehaviour>();
    f("_characterImage", &EventTutorialView::_characterImage);
    f("_characterName", &EventTutorialView::_characterName);
    f("_timePrint", &EventTutorialView::_timePrint);
    f("_textInvisible", &EventTutorialView::_textInvisible);
    f("_animation", &EventTutorialView::_animation);
    f("_openAnimationClip", &EventTutorialView::_openAnimationClip);
    f("_closeAnimationClip", &EventTutorialView::_closeAnimationClip);
    f.Method("ActionNextClick", &EventTutorialView::ActionNextClick);
}

void EventTutorialView::SetText(std::string_view text) {
    if (_timePrint)
        _timePrint->SetData(text);
}

void EventTutorialView::SetTextInvisible(std::string_view text) {
    if (_textInvisible)
        _textInvisible->SetText(text);
}

// A sprite that does not load leaves the picture already in the image.
void EventTutorialView::SetCharacterImage(AssetId<Sprite> characterImage) {
    if (_characterImage)
        if (const Ptr<Sprite> sprite = SpriteLink(characterImage).Config())
            _characterImage->SetSprite(sprite);
}

void EventTutorialView::SetCharacterName(std::string_view text) {
    if (_characterName)
        _characterName->SetText(text);
}

Routine EventTutorialView::PlayOpenAnimation() {
    return Play(_openAnimationClip);
}

Routine EventTutorialView::PlayCloseAnimation() {
    return Play(_closeAnimationClip);
}

// Without a player or a clip the routine ends at once, so the presenter's callback still runs and
// the popup does not get stuck. The clip is taken by value because a coroutine can still be
// running after its caller has returned.
Routine EventTutorialView::Play(Ptr<AnimationClip> clip) {
    if (!_animation || !clip)
        co_return;
    _animation->Play(clip);
    // A wait, not a next frame: the presenter runs this sliced, where a next frame comes only after a slice.
    co_yield WaitWhile([animation = _animation] { return animation && animation->IsPlaying(); });
}

// A text that is still printing takes two presses: the first completes it, the second raises
// NextClicked. Without a printer each press raises it. The view does not check for running
// animations; the presenter ignores clicks that come at the wrong time.
void EventTutorialView::ActionNextClick() {
    if (_timePrint && _timePrint->IsPrinting()) {
        _timePrint->SkipPrint();
        return;
    }
    NextClicked();
}

} // namespace corvane
