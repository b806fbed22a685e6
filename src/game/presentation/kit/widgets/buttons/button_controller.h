#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/key_code.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/button_state.h"
#include "game/presentation/kit/widgets/buttons/press_animation.h"

namespace corvane {

class CurrencyConfig;
class Material;
class RawImage;
class Shadow;
class TechWorksWindow;

// The button of every screen. It sits beside the canvas button of its object and takes its click over: it plays the
// click sound of its state, refuses clicks while the server stops, while taps are locked or while two fingers are
// down, explains a disabled button with a warning, and only then raises ClickEvent, or DisabledClickEvent. Templates
// bind those; the canvas button's own calls are switched off. A press shrinks it to 0.9 and a release brings it back,
// after the press if that is still playing.
//
//     ButtonController: {ClickEvent: [Window.Close], WarningDisabledText: shop_locked_warning}
class ButtonController final : public Component, public IPressHandler {
public:
    static constexpr float PressedScale = PressAnimation::PressedScale;

    Signal<> PointerDownEvent;
    Signal<> PointerUpEvent;
    std::vector<MethodCall> ClickEvent;
    std::vector<MethodCall> DisabledClickEvent;
    // For the rare code that listens: after the template's calls.
    Signal<> Clicked;
    Signal<> DisabledClicked;

    // Not Enabled, which would hide the component's own switch: whether clicks are accepted.
    bool ClickEnabled = true;
    bool WorkOnServerStopping = true;
    bool ButtonEffect = true;
    std::string WarningDisabledText; // A key of the string table, or the text itself.

    Ref<Image> ButtonSprite; // None is the image of its own object.
    Ref<SceneObject> ButtonGlow;
    Ptr<Sprite> NormalButtonSprite;
    Ptr<Sprite> DisabledButtonSprite;
    Ptr<Sprite> CallButtonSprite;
    Ptr<Sprite> CancelButtonSprite;
    Ptr<Sprite> SocialButtonSprite;
    Ptr<Sprite> GlowButtonSprite;

    Ref<corvane::Label> Label;
    Ref<corvane::Label> MeshLabel;
    Ref<corvane::Label> Text;
    Ref<SceneObject> Price;
    Ref<Image> Icon;
    Ref<corvane::Label> Value;
    float TextIconMultiplier = 1;
    Ref<RectTransform> TargetRect; // None is its own.
    // Authoring only: these get the DontChangeMaterialFlag, and the list is emptied.
    std::vector<Ref<SceneObject>> NotDisabledList;

    static void Describe(Fields<ButtonController>& f);

    void SetEnabled(bool value, bool needVisualDisable = true, bool needTextDisable = true);
    void SetEnabledVisual(bool value, bool needVisualDisable = true, bool needTextDisable = true);
    ButtonState GetState() const { return _state; }
    void SetState(ButtonState state);
    // Shown from the next SetState.
    void SetSprite(Ptr<Sprite> sprite, ButtonState state);
    void SetNormalSound(Ptr<AudioClip> sound) { _normalSound = std::move(sound); }
    void SetLabel(std::string_view label, bool autoToggle = false);
    void SetPrice(Ptr<Sprite> currencyIcon, std::optional<int64_t> price = {}, bool autoToggle = true);
    // An empty label hides the text and sets the size for when it comes back; otherwise the size stays.
    void SetText(std::string_view label = {}, float fontSize = 25);
    // The currency's inline icon at `currencyFontSize`, then the price; a currency that is not there hides the text.
    void SetText(ConfigId<CurrencyConfig> currency, int64_t price, float fontSize = 25, float currencyFontSize = 17);
    // "x3", the icon and the price. Without a label or a currency the text hides.
    void SetText(std::string_view label, const Ptr<CurrencyConfig>& currencyConfig, int64_t price, float fontSize = 25,
                 float currencyFontSize = 17);
    bool ForceDisableSound() const { return _forceDisableSound; }
    void SetForceDisableSound(bool value) { _forceDisableSound = value; }

    // As a tap does, or a hotkey press with `byHotKey`, which no lock of taps holds back.
    void Click(bool byHotKey = false);

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void PlayClickSound() const;
    bool ServerRefuses();
    bool TapsLocked() const;
    // A system window's buttons answer whatever locks the interface, since they are the way out of it.
    bool InSystemWindow() const;
    void ClickDisabled(bool byHotKey);
    void ShowTechWorkWindow();
    void CloseTechWorks();
    void FillStates();
    void ResetTarget();
    Ref<SceneObject> Target() const;
    Routine WatchHotKey();
    bool IsHotKeyAddressed() const;

    bool _allowMultiTouch = false;
    Ptr<AudioClip> _normalSound;
    Ptr<AudioClip> _disabledSound;
    Ptr<AudioClip> _callToActionSound;
    Ptr<AudioClip> _specialSound;
    Ptr<AudioMixerGroup> _soundGroup;
    bool _playSoundOnClick = true;
    bool _forceDisableSound = false;
    ButtonState _state = ButtonState::Normal;
    bool _useHotKey = false;
    KeyCode _hotKey = KeyCode::None;

    Ptr<Material> _disabledImageMaterial;
    Color _disabledTextColor{245 / 255.0f, 239 / 255.0f, 236 / 255.0f};
    Color _normalTextColor{1, 254 / 255.0f, 249 / 255.0f};
    std::vector<Ref<Image>> _childrenImages;
    std::vector<Ref<RawImage>> _childrenRawImages;
    std::vector<Ref<Shadow>> _childrenShadows;
    std::vector<Ref<corvane::Label>> _childrenTexts;

    std::vector<std::pair<ButtonState, Ptr<Sprite>>> _buttonStates;
    Ref<Button> _button;
    PressAnimation _press{this};
    Ref<TechWorksWindow> _techWin;
    RoutineHandle _hotKeyWatch;
};

} // namespace corvane
