#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/press_animation.h"

namespace corvane {

class Material;

// A check box of two pictures. A click flips it and raises CallbackEvent, unless it is disabled; it sounds either way.
class Checkbox final : public Component, public IPressHandler {
public:
    std::vector<MethodCall> CallbackEvent;
    Signal<bool> Toggled; // For code, after the template's calls.
    bool NeedEffect = true;
    bool NeedSound = true;

    static void Describe(Fields<Checkbox>& f);

    Ref<Button> CheckboxButton() const;
    Ref<Image> CheckboxImage() const;
    Ref<SceneObject> TargetTransform() const;
    bool GetState() const { return _state; }
    void SetState(bool state);
    bool GetEnabled() const { return _enabled; }
    void SetEnabled(bool state, bool needVisualize = true);
    void OnClick();
    // Without a sound or an event.
    void ToggleCheckbox() { SetState(!_state); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    Ref<RectTransform> _targetTransform;
    Ref<Image> _checkboxImage;
    Ptr<Sprite> _checkedSprite;
    Ptr<Sprite> _unckeckedSprite;
    Ptr<Material> _disabledMaterial;
    Ptr<AudioClip> _defaultSound;
    Ptr<AudioClip> _disabledSound;
    Ptr<AudioMixerGroup> _soundGroup;
    Ref<Button> _checkboxButton;
    bool _state = true;
    bool _enabled = true;
    PressAnimation _press{this};
};

// Buttons of which one is chosen at a time.
class ToggleButtonGroup final : public Component {
public:
    Signal<int> StateChangeEvent;

    static void Describe(Fields<ToggleButtonGroup>& f);

    int State() const { return _state; }
    // Nothing happens for the chosen one or a disabled one.
    void SetState(int state);
    void SetStateCount(int count);
    void SetEnabled(int state, bool value);
    void ActionButtonClick(int state) { SetState(state); }
    void SetText(int state, std::string_view label, float fontSize = 25);

private:
    ButtonState StateFor(int index) const { return index == _state ? _selectedState : _unSelectedState; }

    std::vector<Ref<ButtonController>> _buttons;
    ButtonState _disabledState = ButtonState::Disabled;
    ButtonState _selectedState = ButtonState::CallToAction;
    ButtonState _unSelectedState = ButtonState::Normal;
    int _state = 0;
};

// A bar whose tabs are its children, known by their names.
class TabController final : public Component {
public:
    Signal<const std::string&> TabChanged;
    Ptr<Sprite> TabBackActive;
    Ptr<Sprite> TabBack;
    Color ActiveTextColor = Color::White;
    Color DefaultTextColor = Color::White;

    static void Describe(Fields<TabController>& f);

    const std::string& TabName() const { return _tabName; }
    void Select(const std::string& tabName, bool ignoreChangeEvent = false);
    void PlayPressedSound() const;

private:
    Ptr<AudioClip> _soundPressed;
    Ptr<AudioMixerGroup> _soundGroup;
    std::string _tabName;
    bool _selected = false;
};

// A tab of a TabGroupController. Unset pictures are the group's.
struct Tab {
    bool Enabled = true;
    Ref<SceneObject> Content;
    Ref<corvane::Image> Image;
    Ref<Label> Name;
    Ptr<Sprite> ActiveSprite;
    Ptr<Sprite> UnActiveSprite;
    Ptr<Sprite> DisabledSprite;
    Ref<RectTransform> Icon;
    Ref<LayoutElement> Layout;
    std::string DisabledWarning; // A key of the string table.

    static void Describe(Fields<Tab>& f);
};

// Tabs known by their place, each with its page, pictures and colours; a disabled one explains itself. Choosing the
// chosen tab again raises TabChangeEvent again.
class TabGroupController final : public Component {
public:
    Signal<int> TabChangeEvent;

    static void Describe(Fields<TabGroupController>& f);

    void Select(int index);
    void SetTabState(int index, bool isEnabled, std::string_view warning = {});
    void SetTabsVisual(int index);
    void AnimateTabs(int index, bool instant);
    int Current() const { return _current; }
    const std::vector<Tab>& Tabs() const { return _tabs; }

private:
    std::vector<Tab> _tabs;
    Color _nameActiveColor = Color::White;
    Color _nameUnActiveColor = Color::White;
    Color _nameDisabledColor = Color::White;
    Ptr<Sprite> _defaultActiveSprite;
    Ptr<Sprite> _defaultUnActiveSprite;
    Ptr<Sprite> _defaultDisabledSprite;
    Ptr<AudioClip> _normalSound;
    Ptr<AudioClip> _disabledSound;
    Ptr<AudioMixerGroup> _soundGroup;
    int _minAnimateCount = 2;
    float _animationSpeed = 0.1f;
    float _tabSelectedWidth = 0;
    float _tabDefaultWidth = 0;
    Vector2 _tabIconSelectedSize;
    Vector2 _tabIconDefaultSize;
    int _current = -1;
};

// Fires when a drag that began on it ends; a plain tap does nothing.
class DragButtonController final : public Component, public IDragHandler {
public:
    std::vector<MethodCall> ClickEvent;
    Signal<> Clicked;

    static void Describe(Fields<DragButtonController>& f);

    void OnEnable() override { _click = false; }
    void OnDisable() override { _click = false; }
    void OnBeginDrag(PointerEvent& event) override { _click = true; }
    void OnEndDrag(PointerEvent& event) override;

private:
    bool _click = false;
};

// A sideways swipe over it goes to the next item, or the previous one.
class SwipePanel final : public Component, public IPressHandler {
public:
    static constexpr float LeastSwipe = 5; // Pixels.

    void SetActions(Action nextCallback, Action prevCallback);

    void OnPointerDown(PointerEvent& event) override { _clickPosition = event.Position; }
    void OnPointerUp(PointerEvent& event) override;

private:
    Action _nextCallback;
    Action _prevCallback;
    Vector2 _clickPosition;
};

// Makes its element as large as the canvas that holds it.
class UISizeSetter final : public Component {
public:
    float Width = 0;
    float Height = 0;

    void UpdateSize();

    void OnEnable() override { UpdateSize(); }
};

} // namespace corvane
