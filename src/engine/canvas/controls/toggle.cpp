/*
 * Keeps a toggle's state, its marks and its group in step. SetOn, clicks and the group change the
 * state through Set, which shows the marks, turns the rest of the group off and only then
 * notifies. Joining a group applies the same rule to a toggle that is already on.
 */
#include "engine/canvas/controls/toggle.h"

#include "engine/canvas/events/event_trigger.h"

namespace corvane {
namespace {

const Registered<Toggle, ToggleGroup> registered;

} // namespace

void Toggle::Describe(Fields<Toggle>& f) {
    f.Base<Control>();
    f("IsOn", &Toggle::_isOn);
    f("OnMark", &Toggle::OnMark);
    f("OffMark", &Toggle::OffMark);
    f("Group", &Toggle::_group);
    f("OnChanged", &Toggle::ChangeCalls);
    f.Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (_group)
        std::erase(_group->_toggles, this);
    _group = std::move(group);
    JoinGroup();
}

void Toggle::OnEnable() {
    Control::OnEnable();
    JoinGroup();
    ShowMarks();
}

void Toggle::OnFieldsChanged() {
    Control::OnFieldsChanged();
    ShowMarks();
}

void Toggle::OnClick(PointerEvent&) {
    if (!IsUsable() || (_isOn && _group && !_group->AllowSwitchOff))
        return;
    PlaySound();
    SetOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (!Change(_isOn, on))
        return;
    const Ptr<Toggle> held = this;
    ShowMarks();
    TurnOthersOff(notify);
    // Listeners of the others have run by now and may have set this one back, which makes the news
    // out of date.
    if (notify && _isOn == on) {
        RunCalls(ChangeCalls, on ? "true" : "false");
        Changed(on);
    }
}

void Toggle::JoinGroup() {
    if (!_group)
        return;
    // Its earlier entry goes first, so that enabling it again does not list it twice.
    std::erase_if(_group->_toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
    _group->_toggles.emplace_back(this);
    TurnOthersOff(true);
}

void Toggle::TurnOthersOff(bool notify) {
    if (!_group)
        return;
    // Works on a copy, since a listener may change the group's list, and tests _isOn in each
    // round, since it may turn this one off.
    for (const Ref<Toggle>& other : std::vector(_group->_toggles)) {
        if (_isOn && other && other != this)
            other->Set(false, notify);
    }
}

void Toggle::ShowMarks() const {
    if (OnMark)
        OnMark->SetActive(_isOn);
    if (OffMark)
        OffMark->SetActive(!_isOn);
}

void ToggleGroup::Describe(Fields<ToggleGroup>& f) {
    f("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
}

Ref<Toggle> ToggleGroup::Selected() const {
    const auto on = std::ranges::find_if(_toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return on == _toggles.end() ? nullptr : *on;
}

} // namespace corvane
