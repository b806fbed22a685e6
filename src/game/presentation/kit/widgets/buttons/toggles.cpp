/*
 * Holds the small input widgets: a check box, two kinds of tab bar, a group of exclusive buttons,
 * a drag trigger, a swipe area and an element that copies its canvas's size. The choosing widgets
 * share a pattern: a click or call reaches a setter, which stores the new value, repaints the
 * parts and then raises a signal, so listeners see the new state. The setters differ in how they
 * treat a repeated choice and a disabled entry, which matters when one is swapped for another.
 * Parts left unset in the template are mostly skipped, or replaced by a component on the widget's
 * own object.
 */
#include "game/presentation/kit/widgets/buttons/toggles.h"

#include "engine/audio/audio_mixer.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/graphics/material.h"
#include "engine/tweens/tweens.h"
#include "game/ground/content/strings/string_system.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<Checkbox, ToggleButtonGroup, TabController, TabGroupController, DragButtonController, SwipePanel,
                 UISizeSetter>
    registered;

} // namespace

void Checkbox::Describe(Fields<Checkbox>& f) {
    f("CallbackEvent", &Checkbox::CallbackEvent);
    f("NeedEffect", &Checkbox::NeedEffect);
    f("NeedSound", &Checkbox::NeedSound);
    f("TargetTransform", &Checkbox::_targetTransform);
    f("CheckboxImage", &Checkbox::_checkboxImage);
    f("CheckedSprite", &Checkbox::_checkedSprite);
    f("UnckeckedSprite", &Checkbox::_unckeckedSprite);
    f("DisabledMaterial", &Checkbox::_disabledMaterial);
    f("DefaultSound", &Checkbox::_defaultSound);
    f("DisabledSound", &Checkbox::_disabledSound);
    f("SoundGroup", &Checkbox::_soundGroup);
    f("CheckboxButton", &Checkbox::_checkboxButton);
    f("State", &Checkbox::_state);
    f("Enabled", &Checkbox::_enabled);
    f.Method("OnClick", &Checkbox::OnClick);
}

Ref<Button> Checkbox::CheckboxButton() const {
    return _checkboxButton ? _checkboxButton : Node().GetComponent<Button>();
}

Ref<Image> Checkbox::CheckboxImage() const {
    return _checkboxImage ? _checkboxImage : Node().GetComponent<Image>();
}

Ref<SceneObject> Checkbox::TargetTransform() const {
    return _targetTransform ? Ref<SceneObject>(&_targetTransform->Node()) : Ref<SceneObject>(&Node());
}

void Checkbox::OnCreate() {
    // OnEnable subscribes OnClick in code. A template call to OnClick left on the button would
    // flip the box a second time per click, back to where it was.
    if (const Ref<Button> button = CheckboxButton())
        button->ClickCalls.clear();
    SetState(_state);
    SetEnabled(_enabled);
}

void Checkbox::OnEnable() {
    if (const Ref<Button> button = CheckboxButton()) {
        // Removing first keeps a single subscription however often this runs, so one click is one
        // flip.
        button->Clicked.RemoveAll(this);
        button->Clicked.Add(this, &Checkbox::OnClick);
    }
}

void Checkbox::OnDisable() {
    if (const Ref<Button> button = CheckboxButton())
        button->Clicked.RemoveAll(this);
}

void Checkbox::SetState(bool state) {
    _state = state;
    if (const Ref<Image> image = CheckboxImage())
        image->SetSprite(state ? _checkedSprite : _unckeckedSprite);
}

void Checkbox::SetEnabled(bool state, bool needVisualize) {
    _enabled = state;
    if (const Ref<Image> image = CheckboxImage()) {
        // Passing needVisualize as false also takes off a disabled material set earlier, so a
        // disabled box then looks like an enabled one.
        image->Material = needVisualize && !state ? _disabledMaterial : nullptr;
        image->MarkMesh();
    }
}

void Checkbox::OnClick() {
    if (NeedSound)
        Control::PlayClip(_enabled ? _defaultSound : _disabledSound, _soundGroup);
    if (!_enabled)
        return;
    // The state is stored before the calls run, so a handler that reads GetState gets the same
    // value that Toggled passes.
    SetState(!_state);
    RunCalls(CallbackEvent);
    Toggled(_state);
}

// Unlike a button's, the press goes on from wherever the box is.
void Checkbox::OnPointerDown(PointerEvent& event) {
    if (NeedEffect)
        _press.Press(TargetTransform(), false);
}

void Checkbox::OnPointerUp(PointerEvent& event) {
    // Not tied to NeedEffect, so a box pressed before the flag was turned off still returns to
    // full size.
    _press.Release(TargetTransform());
}

void ToggleButtonGroup::Describe(Fields<ToggleButtonGroup>& f) {
    f("Buttons", &ToggleButtonGroup::_buttons);
    f("DisabledState", &ToggleButtonGroup::_disabledState);
    f("SelectedState", &ToggleButtonGroup::_selectedState);
    f("UnSelectedState", &ToggleButtonGroup::_unSelectedState);
    f("State", &ToggleButtonGroup::_state);
    f.Method("ActionButtonClick", &ToggleButtonGroup::ActionButtonClick);
}

void ToggleButtonGroup::SetState(int state) {
    // The index is checked before _buttons is read. Because the current choice is refused too, a
    // fresh group with _state 0 ignores SetState(0) and raises no event; choosing 1 works.
    if (state == _state || state < 0 || state >= static_cast<int>(_buttons.size()) || !_buttons[state] ||
        !_buttons[state]->ClickEnabled)
        return;
    // Must precede the loop, since StateFor compares each index with _state.
    _state = state;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // Buttons that do not take clicks are passed over, so they keep their disabled look while
        // the choice moves.
        if (_buttons[i] && _buttons[i]->ClickEnabled)
            _buttons[i]->SetState(StateFor(static_cast<int>(i)));
    }
    StateChangeEvent(_state);
}

// Shows the first `count` buttons: with three buttons, 2 leaves 0 and 1 active and hides the
// third. The choice itself is not moved, even if its button is hidden.
void ToggleButtonGroup::SetStateCount(int count) {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (_buttons[i])
            _buttons[i]->Node().SetActive(static_cast<int>(i) < count);
    }
}

void ToggleButtonGroup::SetEnabled(int state, bool value) {
    if (state < 0 || state >= static_cast<int>(_buttons.size()) || !_buttons[state])
        return;
    _buttons[state]->SetEnabled(value, true, true);
    // Disabling the chosen button does not change _state, so enabling it again gives it back the
    // selected look.
    _buttons[state]->SetState(value ? StateFor(state) : _disabledState);
}

void ToggleButtonGroup::SetText(int state, std::string_view label, float fontSize) {
    if (state >= 0 && state < static_cast<int>(_buttons.size()) && _buttons[state])
        _buttons[state]->SetText(label, fontSize);
}

void TabController::Describe(Fields<TabController>& f) {
    f("SoundPressed", &TabController::_soundPressed);
    f("SoundGroup", &TabController::_soundGroup);
    f("TabBackActive", &TabController::TabBackActive);
    f("TabBack", &TabController::TabBack);
    f("ActiveTextColor", &TabController::ActiveTextColor);
    f("DefaultTextColor", &TabController::DefaultTextColor);
}

void TabController::PlayPressedSound() const {
    Control::PlayClip(_soundPressed, _soundGroup);
}

void TabController::Select(const std::string& tabName, bool ignoreChangeEvent) {
    // _selected tells "nothing chosen yet" from a chosen name, so the first call always goes
    // through, whatever the name.
    if (_selected && _tabName == tabName)
        return;
    PlayPressedSound();
    _tabName = tabName;
    _selected = true;
    for (const Ptr<SceneObject>& child : Node().Children()) {
        const bool selected = child->ToString() == _tabName;
        if (const Ref<ButtonController> controller = child->GetComponent<ButtonController>())
            controller->SetEnabled(!selected, false, false);
        // The chosen tab stops taking clicks and the others take them again, so only a different
        // tab can be clicked next.
        if (const Ref<Button> button = child->GetComponent<Button>())
            button->SetInteractable(!selected);
        // Children whose names begin with "Notificator" keep their own picture; the text colour
        // below still applies to them.
        if (!child->ToString().starts_with("Notificator")) {
            // Inactive descendants are searched too, so a tab whose picture is hidden for now is
            // right when it appears.
            if (const Ref<Image> back = child->GetComponentInChildren<Image>(Inactive::Include)) {
                const Ptr<Sprite> sprite = selected ? TabBackActive : TabBack;
                back->SetSprite(sprite);
                // With no sprite for this state the image is made transparent instead of being
                // drawn without a picture.
                back->SetAlpha(sprite ? 1 : 0);
            }
        }
        if (const Ref<Label> text = child->GetComponentInChildren<Label>(Inactive::Include))
            text->SetColor(selected ? ActiveTextColor : DefaultTextColor);
    }
    if (!ignoreChangeEvent)
        TabChanged(_tabName);
}

void Tab::Describe(Fields<Tab>& f) {
    f("Enabled", &Tab::Enabled);
    f("Content", &Tab::Content);
    f("Image", &Tab::Image);
    f("Name", &Tab::Name);
    f("ActiveSprite", &Tab::ActiveSprite);
    f("UnActiveSprite", &Tab::UnActiveSprite);
    f("DisabledSprite", &Tab::DisabledSprite);
    f("Icon", &Tab::Icon);
    f("Layout", &Tab::Layout);
    f("DisabledWarning", &Tab::DisabledWarning);
}

void TabGroupController::Describe(Fields<TabGroupController>& f) {
    f("Tabs", &TabGroupController::_tabs);
    f("NameActiveColor", &TabGroupController::_nameActiveColor);
    f("NameUnActiveColor", &TabGroupController::_nameUnActiveColor);
    f("NameDisabledColor", &TabGroupController::_nameDisabledColor);
    f("DefaultActiveSprite", &TabGroupController::_defaultActiveSprite);
    f("DefaultUnActiveSprite", &TabGroupController::_defaultUnActiveSprite);
    f("DefaultDisabledSprite", &TabGroupController::_defaultDisabledSprite);
    f("NormalSound", &TabGroupController::_normalSound);
    f("DisabledSound", &TabGroupController::_disabledSound);
    f("SoundGroup", &TabGroupController::_soundGroup);
    f("MinAnimateCount", &TabGroupController::_minAnimateCount);
    f("AnimationSpeed", &TabGroupController::_animationSpeed);
    f("TabSelectedWidth", &TabGroupController::_tabSelectedWidth);
    f("TabDefaultWidth", &TabGroupController::_tabDefaultWidth);
    f("TabIconSelectedSize", &TabGroupController::_tabIconSelectedSize);
    f("TabIconDefaultSize", &TabGroupController::_tabIconDefaultSize);
    f.Method("Select", &TabGroupController::Select);
}

// Only stores the values and repaints nothing; the new look appears when SetTabsVisual next moves
// to another tab. An empty warning keeps the earlier one.
void TabGroupController::SetTabState(int index, bool isEnabled, std::string_view warning) {
    if (index < 0 || index >= static_cast<int>(_tabs.size()))
        return;
    _tabs[index].Enabled = isEnabled;
    if (!warning.empty())
        _tabs[index].DisabledWarning = warning;
}

// Choosing the chosen tab again sounds, animates and announces it again.
void TabGroupController::Select(int index) {
    if (index < 0 || index >= static_cast<int>(_tabs.size()))
        return;
    // Read before SetTabsVisual changes _current. The first successful choice makes no sound and
    // takes its sizes at once; a disabled tab leaves _current at -1, so the next choice still
    // counts as the first.
    const bool first = _current == -1;
    // Does nothing for a disabled tab, so the earlier page stays open while the warning shows.
    SetTabsVisual(index);
    const Tab& tab = _tabs[index];
    if (!tab.Enabled) {
        if (tab.DisabledWarning.empty())
            return;
        WarningWindow::Show(LocalizedOrKey(tab.DisabledWarning), false);
        Control::PlayClip(_disabledSound, _soundGroup);
        return;
    }
    if (!first)
        Control::PlayClip(_normalSound, _soundGroup);
    // With the default of 2, three tabs are animated and two are not.
    if (static_cast<int>(_tabs.size()) > _minAnimateCount)
        AnimateTabs(index, first);
    TabChangeEvent(index);
}

void TabGroupController::SetTabsVisual(int index) {
    // Returning for the current tab avoids repainting the same choice; Select still goes on to its
    // sound, animation and event.
    if (index == _current || index < 0 || index >= static_cast<int>(_tabs.size()) || !_tabs[index].Enabled)
        return;
    _current = index;
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        const Tab& tab = _tabs[i];
        const bool selected = i == index;
        // Chosen first, then enabled, then disabled. The tab's own sprite wins over the group's,
        // and with neither the image keeps what it shows.
        const Ptr<Sprite>& own = selected ? tab.ActiveSprite : tab.Enabled ? tab.UnActiveSprite : tab.DisabledSprite;
        const Ptr<Sprite>& group = selected      ? _defaultActiveSprite
                                   : tab.Enabled ? _defaultUnActiveSprite
                                                 : _defaultDisabledSprite;
        if (tab.Image && (own || group))
            tab.Image->SetSprite(own ? own : group);
        if (tab.Name)
            tab.Name->SetColor(selected ? _nameActiveColor : tab.Enabled ? _nameUnActiveColor : _nameDisabledColor);
        if (tab.Content)
            tab.Content->SetActive(selected);
    }
}

void TabGroupController::AnimateTabs(int index, bool instant) {
    // Zero seconds puts the sizes in place through the same tweens, so both ways share one path.
    const float seconds = instant ? 0 : _animationSpeed;
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        const Tab& tab = _tabs[i];
        const bool selected = i == index;
        const Ref<TweenSequence> sequence = Tweens::Sequence(this);
        if (tab.Layout)
            sequence->Join(Tweens::Property(tab.Layout, &LayoutElement::MinWidth, &LayoutElement::SetMinWidth,
                                            selected ? _tabSelectedWidth : _tabDefaultWidth, seconds));
        if (tab.Icon)
            sequence->Join(Tweens::Property(tab.Icon, &RectTransform::Size, &RectTransform::SetSize,
                                            selected ? _tabIconSelectedSize : _tabIconDefaultSize, seconds));
    }
}

void DragButtonController::Describe(Fields<DragButtonController>& f) {
    f("ClickEvent", &DragButtonController::ClickEvent);
}

void DragButtonController::OnEndDrag(PointerEvent& event) {
    // The flag is cleared before the handlers run, so the drag fires once even if a handler
    // disables this component or leads back here.
    if (!std::exchange(_click, false))
        return;
    RunCalls(ClickEvent);
    Clicked();
}

void SwipePanel::SetActions(Action nextCallback, Action prevCallback) {
    _nextCallback = std::move(nextCallback);
    _prevCallback = std::move(prevCallback);
}

void SwipePanel::OnPointerUp(PointerEvent& event) {
    const float moved = event.Position.x - _clickPosition.x;
    // Exactly 5 still counts as a tap, in either direction. Pressed at x = 100 and released at 90,
    // moved is -10 and _nextCallback runs; vertical movement is ignored.
    if (std::abs(moved) <= LeastSwipe)
        return;
    if (moved > 0 && _prevCallback)
        _prevCallback();
    else if (_nextCallback)
        _nextCallback();
}

// Reads the canvas's size at the time of the call, so a canvas that is resized later needs another
// call. With no canvas above it, everything keeps its earlier size.
void UISizeSetter::UpdateSize() {
    const Ref<Canvas> canvas = Node().GetComponentInParent<Canvas>();
    if (!canvas)
        return;
    const Vector2 size = RectTransform::Of(canvas->Node()).Size();
    Width = size.x;
    Height = size.y;
    if (const Ref<LayoutElement> layout = Node().GetComponent<LayoutElement>()) {
        // Setting the minimums as well asks a parent layout group for this size, where the size
        // set directly below could be overwritten by the layout.
        layout->SetMinWidth(Width);
        layout->SetMinHeight(Height);
    }
    RectTransform::Of(Node()).SetSize(size);
}

} // namespace corvane
