/*
 * Fills the canvas parts of the game events' banner window and of the entry in the events list.
 * Presenters call the setters through the view interfaces, and the Action methods, described here
 * by name, send the player's clicks back as events. Both forms write their time through
 * GameEventTimer and their pictures through SetSprite. The state methods set the parts they touch
 * outright instead of toggling them, so they may follow one another in any order.
 */
#include "game/presentation/screens/game_events/game_event_views.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/tweens/tweens.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/window_base.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {

void GameEventTimer::Show(const TextMeshPanel& timer, const std::string& key, TimeSpan remaining) {
    if (remaining <= TimeSpan::Zero)
        PanelExtensions::Hide(&timer);
    else
        PanelExtensions::Show(&timer);
    if (const Ref<Label>& label = timer.Content())
        label->SetText(Localized(key, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

void GameEventTimer::Hide(const TextMeshPanel& timer) {
    PanelExtensions::Hide(&timer);
}

void GameEventBanner::Describe(Fields<GameEventBanner>& f) {
    f.Base<WindowBehaviour>();
    f("_timer", &GameEventBanner::_timer).Required();
    f("_timerStart", &GameEventBanner::_timerStart);
    f("_timerEnd", &GameEventBanner::_timerEnd);
    f.Method("ActionOpen", &GameEventBanner::ActionOpen);
}

// _contentCanvasGroup is not among the described fields; OnCreate finds it on the item's own node.
void GameEventItemView::Describe(Fields<GameEventItemView>& f) {
    f("_name", &GameEventItemView::_name);
    f("_background", &GameEventItemView::_background);
    f("_timer", &GameEventItemView::_timer).Required();
    f("_openButton", &GameEventItemView::_openButton);
    f("_viewButton", &GameEventItemView::_viewButton);
    f("_timerStart", &GameEventItemView::_timerStart);
    f("_timerEnd", &GameEventItemView::_timerEnd);
    f("_disabledMaterial", &GameEventItemView::_disabledMaterial);
    f.Method("ActionView", &GameEventItemView::ActionView);
    f.Method("ActionOpen", &GameEventItemView::ActionOpen);
    f.Method("Animate", &GameEventItemView::Animate);
}

void SimpleGameEventWindow::Describe(Fields<SimpleGameEventWindow>& f) {
    // The base brings the timer, its two text keys and ActionOpen, so they are not described again
    // here.
    f.Base<GameEventBanner>();
    f("_name", &SimpleGameEventWindow::_name);
    f("_description", &SimpleGameEventWindow::_description);
    f("_background", &SimpleGameEventWindow::_background);
    f("_disabledWarning", &SimpleGameEventWindow::_disabledWarning).Required();
    f("_openButton", &SimpleGameEventWindow::_openButton);
    f("_footer", &SimpleGameEventWindow::_footer);
    f("_rewardIcon", &SimpleGameEventWindow::_rewardIcon);
    f.Method("ActionViewReward", &SimpleGameEventWindow::ActionViewReward);
}

const Registered<GameEventBanner, GameEventItemView, SimpleGameEventWindow> registered;

namespace {

void Shown(const Ref<ButtonController>& button, bool shown) {
    if (button)
        button->Node().SetActive(shown);
}

void Shown(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void SetLabel(const Ref<Label>& label, const std::string& value) {
    if (label)
        label->SetText(value);
}

// The events' pictures are named by their configs, beyond what the window's template reaches: the window holds their
// page while it is open, as it holds its own, so that it goes to the room for closed screens' pages once it closes.
void SetSprite(const Ref<Image>& image, SpriteLink sprite) {
    if (!image)
        return;
    // A link with no valid id becomes a null sprite: no window is looked up then, and the image is
    // given null in place of the picture it had.
    const Ptr<Sprite> shown = sprite.Id().Valid() ? sprite.Config() : nullptr;
    // The hold is taken before the image gets the sprite. An image outside a WindowBase still gets
    // its sprite, with no page held.
    if (const Ref<WindowBase> window =
            shown ? image->Node().GetComponentInParent<WindowBase>(Inactive::Include) : nullptr)
        window->HoldDrawnPage(shown->Atlas);
    image->SetSprite(shown);
}

} // namespace

void GameEventItemView::OnCreate() {
    if (!_contentCanvasGroup)
        _contentCanvasGroup = Node().GetComponent<CanvasGroup>();
}

// Shows one of the two buttons: with available true the open button, with false the view button as
// a call to action. The material is reset because an earlier Wait may have set the disabled one.
void GameEventItemView::Active(bool available) {
    if (_background)
        _background->Material = nullptr;
    Shown(_openButton, available);
    Shown(_viewButton, !available);
    if (_viewButton)
        _viewButton->SetState(ButtonState::CallToAction);
    Node().SetActive(true);
}

// Unlike Active(false), which also shows the view button, this gives it the normal state and the
// background the disabled material, or none if the link is not valid.
void GameEventItemView::Wait() {
    if (_background)
        _background->Material = _disabledMaterial.Id().Valid() ? _disabledMaterial.Config() : nullptr;
    Shown(_openButton, false);
    Shown(_viewButton, true);
    if (_viewButton)
        _viewButton->SetState(ButtonState::Normal);
    Node().SetActive(true);
}

void GameEventItemView::InActive() {
    Node().SetActive(false);
}

void GameEventItemView::SetTitle(const std::string& value) {
    SetLabel(_name, value);
}

void GameEventItemView::SetButtonTitle(const std::string& value) {
    if (_openButton)
        _openButton->SetText(value, 25);
}

void GameEventItemView::SetBackground(SpriteLink background) {
    SetSprite(_background, background);
}

void GameEventItemView::SetIndex(int32_t index) {
    Node().SetSiblingIndex(index);
}

void GameEventItemView::Animate() {
    if (const Ref<CanvasGroup> group = _contentCanvasGroup) {
        group->Alpha = 0;
        Tweens::Between(Ref<GameEventItemView>(this), 0.0f, 1.0f, 0.1f, [group](float alpha) {
            if (group)
                group->Alpha = alpha;
        });
    }
    const Ref<SceneObject> node = &Node();
    // The item's own scale is read before it is enlarged, as it is where the tween ends: an item
    // at 1 jumps to 1.1 and settles back at 1. The larger scale is set at once because the tween
    // starts only after its delay of 0.07.
    const Vector3 own = node->LocalScale();
    node->SetLocalScale(own * 1.1f);
    Tweens::Between(Ref<GameEventItemView>(this), own * 1.1f, own, 0.06f,
                    [node](Vector3 value) {
                        if (node)
                            node->SetLocalScale(value);
                    })
        ->SetDelay(0.07f)
        ->SetEase(Ease::OutQuad);
}

void SimpleGameEventWindow::Available(bool active) {
    PanelExtensions::Hide(&_disabledWarning);
    Shown(_openButton, active);
    Shown(_footer, active);
}

// The footer needs both flags: with (true, true) the warning and the footer show, with (true,
// false) neither does, and with (false, true) the warning shows alone. The open button is hidden
// in each case.
void SimpleGameEventWindow::Unavailable(bool active, bool showWarning) {
    if (showWarning)
        PanelExtensions::Show(&_disabledWarning);
    else
        PanelExtensions::Hide(&_disabledWarning);
    Shown(_footer, showWarning && active);
    Shown(_openButton, false);
}

void SimpleGameEventWindow::SetTitle(const std::string& value) {
    SetLabel(_name, value);
}

void SimpleGameEventWindow::SetDescription(const std::string& value) {
    SetLabel(_description, value);
}

void SimpleGameEventWindow::SetButtonTitle(const std::string& value) {
    if (_openButton)
        _openButton->SetText(value, 25);
}

void SimpleGameEventWindow::SetBackground(SpriteLink background) {
    SetSprite(_background, background);
}

// Writes the words only; Available and Unavailable decide whether the panel is seen.
void SimpleGameEventWindow::SetUnavailableWarning(const std::string& warning) {
    SetLabel(_disabledWarning.Content(), warning);
}

void SimpleGameEventWindow::ShowRewardIcon(SpriteLink sprite) {
    // The description's alignment follows the icon, left with it and centred without it, so
    // HideRewardIcon has to set it back.
    PanelExtensions::Show(&_rewardIcon, sprite.Id());
    if (_description)
        _description->SetAlign(Alignment::Left);
}

void SimpleGameEventWindow::HideRewardIcon() {
    PanelExtensions::Hide(&_rewardIcon);
    if (_description)
        _description->SetAlign(Alignment::Center);
}

} // namespace corvane
