/*
 * Adds feedback to a canvas button through its Clicked signal: ButtonShake runs a scale tween on a
 * chosen rect, and ButtonSound plays one of two clips. The shake listens only between OnEnable and
 * OnDisable, while the sound starts listening once, in OnCreate.
 */
#include "game/presentation/kit/widgets/buttons/button_shake.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<ButtonShake> shake;
const Registered<ButtonSound> sound;

} // namespace

void ButtonShake::Describe(Fields<ButtonShake>& f) {
    f("TargetRect", &ButtonShake::TargetRect);
    f("ShakeDuration", &ButtonShake::ShakeDuration);
    f("ShakeVibrato", &ButtonShake::ShakeVibrato);
    f("ShakeRandomness", &ButtonShake::ShakeRandomness);
    f("ShakeStrength", &ButtonShake::ShakeStrength);
    f.Method("StartShake", &ButtonShake::StartShake);
}

void ButtonShake::OnEnable() {
    _btn = Node().GetComponent<Button>();
    // The template's rect goes first, then the button's target graphic, then the button itself.
    // With neither a rect nor a button there is nothing to shake, and StartShake returns at once.
    _rectTr = TargetRect;
    if (!_rectTr && _btn) {
        const Ref<Graphic> picture = _btn->TargetGraphic();
        _rectTr = picture ? picture->Node().GetComponent<RectTransform>() : _btn->Node().GetComponent<RectTransform>();
    }
    if (_btn)
        _btn->Clicked.Add(this, &ButtonShake::StartShake);
}

void ButtonShake::OnDisable() {
    if (_btn)
        _btn->Clicked.Remove(this, &ButtonShake::StartShake);
    // Dropping both makes the next OnEnable search again, and a StartShake called in between does
    // nothing.
    _btn = nullptr;
    _rectTr = nullptr;
}

void ButtonShake::StartShake() {
    // A click during a running tween is ignored, so a second shake does not start from a scale
    // that is already off.
    if (!_rectTr || !Node().IsActiveInHierarchy() || Tweens::IsTweening(&_rectTr->Node()))
        return;
    const ShakeSettings settings{
        .Strength = ShakeStrength, .Vibrato = ShakeVibrato, .Randomness = ShakeRandomness, .FadeOut = true};
    Tweens::ShakeScale(Ref<SceneObject>(&_rectTr->Node()), ShakeDuration, settings);
}

void ButtonShake::ShowWarning(std::string_view text) {
    WarningWindow::Show(text, true);
}

void ButtonSound::Describe(Fields<ButtonSound>& f) {
    f("PlaySoundOnClick", &ButtonSound::_playSoundOnClick);
    f("SoundEnabled", &ButtonSound::SoundEnabled);
    f("Sound", &ButtonSound::_sound);
    f("DisabledSound", &ButtonSound::_disabledSound);
    f("SoundGroup", &ButtonSound::_soundGroup);
}

void ButtonSound::OnCreate() {
    _button = Node().GetComponent<Button>();
    // _playSoundOnClick is read only here, so changing it later has no effect. SoundEnabled is
    // read at each click and can change at any time.
    if (_button && _playSoundOnClick)
        _button->Clicked.Add(this, &ButtonSound::Play);
}

void ButtonSound::Play() const {
    Control::PlayClip(SoundEnabled ? _sound : _disabledSound, _soundGroup);
}

} // namespace corvane
