#pragma once

#include "engine/canvas/controls/control.h"

namespace corvane {

class ToggleGroup;

// A control that a click turns on and off: a check box, a switch, or in a group a tab or a radio button.
class Toggle : public Control, public IClickHandler {
public:
    Ref<SceneObject> OnMark;  // Active while it is on,
    Ref<SceneObject> OffMark; // and while it is off.
    Signal<bool> Changed;
    std::vector<MethodCall> ChangeCalls; // Authored as OnChanged; they get the new value.

    static void Describe(Fields<Toggle>& f);

    bool IsOn() const { return _isOn; }
    void SetOn(bool on) { Set(on, true); }
    void SetOnSilently(bool on) { Set(on, false); }

    Ref<ToggleGroup> Group() const { return _group; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnEnable() override;
    void OnFieldsChanged() override;
    void OnClick(PointerEvent& event) override;

private:
    void Set(bool on, bool notify);
    void JoinGroup();
    void TurnOthersOff(bool notify);
    void ShowMarks() const;

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

// Keeps at most one of the toggles that name it on. A toggle joins when it is first enabled, or given the group.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false; // Whether a click on the one that is on turns it off.

    static void Describe(Fields<ToggleGroup>& f);

    // The one that is on, if any.
    Ref<Toggle> Selected() const;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> _toggles;
};

} // namespace corvane
