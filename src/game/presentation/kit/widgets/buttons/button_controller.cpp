/*
 * Runs a button from template to click. OnPrepare gathers the graphics that a disabled look
 * changes, OnCreate takes the canvas button's calls over, and OnEnable starts listening to taps
 * and, if asked, to a hotkey. Both ways in meet in Click, which passes the guards in a fixed order
 * before it runs the calls. ClickEnabled decides whether a click is accepted, while _state picks
 * the sprite, the glow and the sound, so the two are set separately.
 */
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include "base/format.h"
#include "engine/audio/audio_mixer.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/graphics/shadow.h"
#include "engine/graphics/material.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/kit/widgets/effects/dont_change_material_flag.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

constexpr int FewestTouchesRefused = 2;

const Registered<ButtonController> registered;

// A price's text is written into this buffer, which keeps its room from one price to the next, and the label then
// copies it into room of its own, kept for the longest price line. A list that binds its buttons again at every scroll
// so makes nothing on the heap.
constexpr size_t PriceTextRoom = 64;

// The buffer is shared by all buttons of a thread and emptied at each call, so a caller must be
// done with the text before the next call.
std::string& PriceTextBuffer() {
    thread_local std::string buffer;
    buffer.clear();
    return buffer;
}

// "<size=17><sprite=2></size> 250": the currency's inline icon at its size, then the price.
void AppendPrice(std::string& out, float currencyFontSize, int32_t iconId, int64_t price) {
    out += "<size=";
    AppendText(out, currencyFontSize);
    out += "><sprite=";
    AppendText(out, iconId);
    out += "></size> ";
    AppendText(out, price);
}

// Looks through inactive children too, since they may be shown later. The flag counts only on the
// graphic's own object: one on a parent does not keep its children out of the list.
template <class T>
void Gather(const SceneObject& root, std::vector<Ref<T>>& into) {
    into.clear();
    for (const Ref<T>& found : root.GetComponentsInChildren<T>(Inactive::Include)) {
        if (!found->Node().template GetComponent<DontChangeMaterialFlag>())
            into.push_back(found);
    }
}

} // namespace

void ButtonController::Describe(Fields<ButtonController>& f) {
    f("ClickEvent", &ButtonController::ClickEvent);
    f("DisabledClickEvent", &ButtonController::DisabledClickEvent);
    f("ClickEnabled", &ButtonController::ClickEnabled);
    f("WorkOnServerStopping", &ButtonController::WorkOnServerStopping);
    f("ButtonEffect", &ButtonController::ButtonEffect);
    f("WarningDisabledText", &ButtonController::WarningDisabledText);
    f("ButtonSprite", &ButtonController::ButtonSprite);
    f("ButtonGlow", &ButtonController::ButtonGlow);
    f("NormalButtonSprite", &ButtonController::NormalButtonSprite);
    f("DisabledButtonSprite", &ButtonController::DisabledButtonSprite);
    f("CallButtonSprite", &ButtonController::CallButtonSprite);
    f("CancelButtonSprite", &ButtonController::CancelButtonSprite);
    f("SocialButtonSprite", &ButtonController::SocialButtonSprite);
    f("GlowButtonSprite", &ButtonController::GlowButtonSprite);
    f("Label", &ButtonController::Label);
    f("MeshLabel", &ButtonController::MeshLabel);
    f("Text", &ButtonController::Text);
    f("Price", &ButtonController::Price);
    f("Icon", &ButtonController::Icon);
    f("Value", &ButtonController::Value);
    f("TextIconMultiplier", &ButtonController::TextIconMultiplier);
    f("TargetRect", &ButtonController::TargetRect);
    f("NotDisabledList", &ButtonController::NotDisabledList);
    f("AllowMultiTouch", &ButtonController::_allowMultiTouch);
    f("NormalSound", &ButtonController::_normalSound);
    f("DisabledSound", &ButtonController::_disabledSound);
    f("CallToActionSound", &ButtonController::_callToActionSound);
    f("SpecialSound", &ButtonController::_specialSound);
    f("SoundGroup", &ButtonController::_soundGroup);
    f("PlaySoundOnClick", &ButtonController::_playSoundOnClick);
    f("State", &ButtonController::_state);
    f("UseHotKey", &ButtonController::_useHotKey);
    f("HotKey", &ButtonController::_hotKey);
    f("DisabledImageMaterial", &ButtonController::_disabledImageMaterial);
    f("DisabledTextColor", &ButtonController::_disabledTextColor);
    f("NormalTextColor", &ButtonController::_normalTextColor);
    // Gathered when the template is prepared.
    f("ChildrenImages", &ButtonController::_childrenImages);
    f("ChildrenRawImages", &ButtonController::_childrenRawImages);
    f("ChildrenShadows", &ButtonController::_childrenShadows);
    f("ChildrenTexts", &ButtonController::_childrenTexts);
}

// The disabled look walks fixed lists, so they are found once, here, and not while the game runs.
void ButtonController::OnPrepare() {
    // The flags have to be in place before the first Gather, which leaves out the objects that
    // carry them. From then on the flags hold what the list said, so it can be emptied.
    for (const Ref<SceneObject>& kept : NotDisabledList) {
        if (kept)
            kept->GetOrAddComponent<DontChangeMaterialFlag>();
    }
    NotDisabledList.clear();
    Gather(Node(), _childrenImages);
    Gather(Node(), _childrenRawImages);
    Gather(Node(), _childrenShadows);
    Gather(Node(), _childrenTexts);
    if (!ButtonSprite)
        ButtonSprite = Node().GetComponent<Image>();
    if (!TargetRect)
        TargetRect = Node().GetComponent<RectTransform>();
}

void ButtonController::OnCreate() {
    FillStates();
    _button = Node().GetComponent<Button>();
    // What a template bound to the canvas button runs through ClickEvent, with the guards, and not beside it.
    if (_button && ClickEvent.empty())
        ClickEvent = std::move(_button->ClickCalls);
    // Cleared in either case, or a tap would run the canvas button's calls past the guards.
    if (_button)
        _button->ClickCalls.clear();
    // What the template says shows at once.
    if (_state != ButtonState::Normal)
        SetState(_state);
    // Only the look is missing here, as ClickEnabled is already off. An enabled button is left
    // alone, because SetEnabledVisual(true) would replace its materials and text colors.
    if (!ClickEnabled)
        SetEnabledVisual(false);
    ResetTarget();
}

void ButtonController::OnEnable() {
    if (_button)
        _button->Clicked.Add(this, [this] { Click(); });
    if (_useHotKey)
        _hotKeyWatch = StartRoutine(WatchHotKey());
    ResetTarget();
}

// Undoes OnEnable and ends whatever belongs to this showing: the press effect, the server window
// and the muting. A caller that wants the button silent has to call SetForceDisableSound again
// after each disable.
void ButtonController::OnDisable() {
    if (_button)
        _button->Clicked.RemoveAll(this);
    StopRoutine(_hotKeyWatch);
    ResetTarget();
    CloseTechWorks();
    _forceDisableSound = false;
}

void ButtonController::OnAppPause(bool paused) {
    // A press cut short by the pause may get no release, so the target is put back on the return.
    if (!paused)
        ResetTarget();
}

void ButtonController::Click(bool byHotKey) {
    // Holds the button for the whole call, since the calls of ClickEvent may destroy it and
    // Clicked is still raised after them.
    const Ptr<ButtonController> held = this;
    // Comes before the guards, so a refused click is heard too.
    PlayClickSound();
    // The server check goes first and holds for hotkeys as well: while the server refuses, even a
    // disabled button shows the server window and not its own warning.
    if (!WorkOnServerStopping && ServerRefuses()) {
        ShowTechWorkWindow();
        return;
    }
    // Asked before the tap lock, so a disabled button explains itself even while taps are locked.
    if (!ClickEnabled)
        return ClickDisabled(byHotKey);
    // A hotkey skips this lock, as IsHotKeyAddressed has made its own checks before WatchHotKey
    // calls Click.
    if (!byHotKey && TapsLocked())
        return;
    RunCalls(ClickEvent);
    Clicked();
}

void ButtonController::PlayClickSound() const {
    if (!_playSoundOnClick || _forceDisableSound)
        return;
    // A call to action without a sound of its own falls back to the normal one.
    Ptr<AudioClip> sound =
        _state == ButtonState::CallToAction && _callToActionSound ? _callToActionSound : _normalSound;
    // Either sign of being disabled picks the disabled sound, even if that one is none. A button
    // in the Disabled state with ClickEnabled on so sounds disabled and still runs its calls.
    if (!ClickEnabled || _state == ButtonState::Disabled)
        sound = _disabledSound;
    Control::PlayClip(sound, _soundGroup);
    // Played on top of the sound chosen above, whatever the state.
    Control::PlayClip(_specialSound, _soundGroup);
}

// Without a status provider nothing is refused.
bool ButtonController::ServerRefuses() {
    const Ref<IServerStatusProvider> provider = AppController::ServerStatus();
    return provider && !provider->Status().IsCanPlayMissions();
}

bool ButtonController::InSystemWindow() const {
    return static_cast<bool>(Node().GetComponentInParent<SystemWindow>(Inactive::Include));
}

// A system window's button passes the input manager's locks but not the touch count. With
// _allowMultiTouch off, one touch goes through and two are refused.
bool ButtonController::TapsLocked() const {
    if (const Ref<IInputManager> input = AppController::Input(); input && !InSystemWindow()) {
        if (!input->CanvasUIEnabled() || !input->CanClick())
            return true;
    }
    // A held mouse button is one touch.
    return !_allowMultiTouch && Input::Get().TouchCount() >= FewestTouchesRefused;
}

void ButtonController::ClickDisabled(bool byHotKey) {
    if (!WarningDisabledText.empty())
        WarningWindow::Show(LocalizedOrKey(WarningDisabledText), byHotKey);
    RunCalls(DisabledClickEvent);
    DisabledClicked();
}

// Reads the provider without a check, so it may be called only after ServerRefuses has returned
// true. A window still open from an earlier click is closed first, so the button has one at most.
void ButtonController::ShowTechWorkWindow() {
    CloseTechWorks();
    _techWin =
        TechWorksWindow::Show(AppController::ServerStatus()->Status(), {this, &ButtonController::CloseTechWorks});
}

void ButtonController::CloseTechWorks() {
    // The member is emptied before the window is destroyed, so a call that comes back here during
    // the destruction finds nothing to close. The window gets this same method as its callback.
    if (const Ref<TechWorksWindow> window = std::exchange(_techWin, nullptr))
        window->Node().Destroy();
}

void ButtonController::SetEnabled(bool value, bool needVisualDisable, bool needTextDisable) {
    ClickEnabled = value;
    SetEnabledVisual(value, needVisualDisable, needTextDisable);
}

void ButtonController::SetEnabledVisual(bool value, bool needVisualDisable, bool needTextDisable) {
    // No material means the graphic's default one. Enabling sets that too, whatever
    // needVisualDisable says, so a material of the template's own on a gathered image does not
    // survive this call.
    const Ptr<Material> material = !value && needVisualDisable ? _disabledImageMaterial : nullptr;
    for (const Ref<Image>& image : _childrenImages) {
        // The button's own picture is left out, as SetState shows its look by changing the sprite.
        if (image && image != ButtonSprite) {
            image->Material = material;
            image->MarkMesh();
        }
    }
    for (const Ref<RawImage>& image : _childrenRawImages) {
        if (image) {
            image->Material = material;
            image->MarkMesh();
        }
    }
    // Shadows follow the texts and not the images: with needTextDisable off, a disabled button
    // keeps both its text colors and its shadows.
    const bool dim = !value && needTextDisable;
    for (const Ref<corvane::Label>& text : _childrenTexts) {
        if (text)
            text->SetColor(dim ? _disabledTextColor : _normalTextColor);
    }
    for (const Ref<Shadow>& shadow : _childrenShadows) {
        if (shadow)
            shadow->SetEnabled(!dim);
    }
}

// Called by each method that needs the table, so SetState and SetSprite work before OnCreate. It
// fills once, which keeps the sprites given to SetSprite; changing a field such as
// NormalButtonSprite afterwards has no effect.
void ButtonController::FillStates() {
    if (!_buttonStates.empty())
        return;
    _buttonStates = {{ButtonState::Normal, NormalButtonSprite},     {ButtonState::Disabled, DisabledButtonSprite},
                     {ButtonState::CallToAction, CallButtonSprite}, {ButtonState::Cancel, CancelButtonSprite},
                     {ButtonState::Social, SocialButtonSprite},     {ButtonState::GlowEffect, GlowButtonSprite}};
}

void ButtonController::SetState(ButtonState state) {
    _state = state;
    FillStates();
    if (ButtonSprite) {
        for (const auto& [each, sprite] : _buttonStates) {
            if (each == state)
                ButtonSprite->SetSprite(sprite);
        }
    }
    if (ButtonGlow)
        ButtonGlow->SetActive(state == ButtonState::GlowEffect);
}

void ButtonController::SetSprite(Ptr<Sprite> sprite, ButtonState state) {
    // On an empty table the loop below would find no entry and the sprite would be lost.
    FillStates();
    for (auto& [each, shown] : _buttonStates) {
        if (each == state)
            shown = sprite;
    }
}

// MeshLabel gets the text only where there is no Label, while hiding covers both. An empty label
// without autoToggle leaves the object active with an empty text.
void ButtonController::SetLabel(std::string_view label, bool autoToggle) {
    if (label.empty() && autoToggle) {
        for (const Ref<corvane::Label>& each : {Label, MeshLabel}) {
            if (each)
                each->Node().SetActive(false);
        }
        return;
    }
    if (const Ref<corvane::Label> shown = Label ? Label : MeshLabel) {
        shown->Node().SetActive(true);
        shown->SetText(label);
    }
}

void ButtonController::SetPrice(Ptr<Sprite> currencyIcon, std::optional<int64_t> price, bool autoToggle) {
    // A price of 0 is still a price and is shown. Only a missing price or icon leads to hiding,
    // and then only with autoToggle.
    if (currencyIcon && price) {
        if (Price && autoToggle && !Price->IsActive())
            Price->SetActive(true);
        if (Icon) {
            Icon->SetSprite(std::move(currencyIcon));
            Icon->SetColor(Color::White);
        }
        if (Value)
            Value->SetText(ToText(*price));
    } else if (autoToggle && Price && Price->IsActiveInHierarchy()) {
        Price->SetActive(false);
    }
}

void ButtonController::SetText(std::string_view label, float fontSize) {
    if (!Text) {
        Log::Warning("[ButtonController] Text is null!");
        return;
    }
    if (label.empty()) {
        Text->Node().SetActive(false);
        Text->SetFontSize(fontSize);
        return;
    }
    Text->Node().SetActive(true);
    Text->SetText(label);
}

void ButtonController::SetText(ConfigId<CurrencyConfig> currency, int64_t price, float fontSize,
                               float currencyFontSize) {
    if (!Text) {
        Log::Warning("[ButtonController] Text is null!");
        return;
    }
    const Ptr<CurrencyConfig> config = currency.Load();
    if (!config) {
        if (Text->Node().IsActiveInHierarchy())
            Text->Node().SetActive(false);
        return;
    }
    Text->Node().SetActive(true);
    Text->SetFontSize(fontSize);
    std::string& text = PriceTextBuffer();
    AppendPrice(text, currencyFontSize, config->TextIconId, price);
    Text->ReserveText(PriceTextRoom);
    Text->SetText(text);
    // Only a text that draws inline icons has any to scale.
    const Ptr<Font>& font = Text->Style().Font ? Text->Style().Font : Font::Default();
    if (font && font->Icons)
        Text->SetIconScale(TextIconMultiplier);
}

// With the label "x3", icon 2, a price of 250 and the default icon size, the text is "x3
// <size=17><sprite=2></size> 250". The label must not point into the shared price buffer, which is
// emptied before the label is copied.
void ButtonController::SetText(std::string_view label, const Ptr<CurrencyConfig>& currencyConfig, int64_t price,
                               float fontSize, float currencyFontSize) {
    if (!Text) {
        Log::Warning("[ButtonController] Text is null!");
        return;
    }
    if (!currencyConfig || label.empty()) {
        if (Text->Node().IsActiveInHierarchy())
            Text->Node().SetActive(false);
        return;
    }
    Text->Node().SetActive(true);
    Text->SetFontSize(fontSize);
    std::string& text = PriceTextBuffer();
    text += label;
    text += ' ';
    AppendPrice(text, currencyFontSize, currencyConfig->TextIconId, price);
    Text->ReserveText(PriceTextRoom);
    Text->SetText(text);
}

void ButtonController::OnPointerDown(PointerEvent& event) {
    PointerDownEvent();
    if (ButtonEffect)
        _press.Press(Target(), true);
}

void ButtonController::OnPointerUp(PointerEvent& event) {
    PointerUpEvent();
    // Does not ask for ButtonEffect, so a button whose effect is switched off while it is held
    // still gets its size back.
    _press.Release(Target());
}

Ref<SceneObject> ButtonController::Target() const {
    return TargetRect ? Ref<SceneObject>(&TargetRect->Node()) : nullptr;
}

void ButtonController::ResetTarget() {
    _press.Reset(Target());
}

Routine ButtonController::WatchHotKey() {
    while (true) {
        // The wait comes first, so the key is not read until the frame after the watch has begun.
        // The loop has no end of its own and runs until OnDisable stops it.
        co_yield NextFrame();
        if (Input::Get().WasPressed(_hotKey) && IsHotKeyAddressed())
            Click(true);
    }
}

// The key belongs to one window at a time: the owner that the window manager names, or with none the current
// screen. A button of a system window, outside every window, hears it whenever its handler is there.
bool ButtonController::IsHotKeyAddressed() const {
    const bool unlockable = InSystemWindow();
    // Either lock silences the key for a button outside a system window. A manager that is not
    // there locks nothing.
    if (const Ref<IInputManager> input = AppController::Input(); input && !input->CanvasUIEnabled() && !unlockable)
        return false;
    const Ref<IWindowManager> windows = AppController::Window();
    if (windows && windows->IsInputLocked() && !unlockable)
        return false;
    IHotkeyHandler* const owner = windows ? windows->HotKeysUsedLast() : nullptr;
    const Ref<IHotkeyHandler> handler = Node().GetComponentInParent<IHotkeyHandler>(Inactive::Include);
    // Compares the nearest handler above the button with the owner, so buttons under another
    // handler stay silent here.
    if (owner && handler && owner == &*handler)
        return true;
    const Ref<ScreenBehaviour> screen = Node().GetComponentInParent<ScreenBehaviour>(Inactive::Include);
    // The current screen counts only while no owner is named, so an open window that owns the keys
    // keeps them from the screen behind it.
    if (!owner && windows && screen && windows->CurrentScreen() == screen)
        return true;
    // What is left is a handler outside every window, which hears the key even while another owner
    // is named. A button without any handler above it does not.
    return handler && !Node().GetComponentInParent<WindowBase>(Inactive::Include);
}

} // namespace corvane
