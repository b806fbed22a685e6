#pragma once

#include "engine/canvas/controls/button.h"

namespace corvane {

// Shakes a button whenever it is clicked, as a no.
class ButtonShake final : public Component {
public:
    Ref<RectTransform> TargetRect; // None is the button's picture, or the button itself.
    float ShakeDuration = 0.5f;
    int ShakeVibrato = 10;
    float ShakeRandomness = 0;
    Vector3 ShakeStrength{0.1f, 0.3f, 0};

    static void Describe(Fields<ButtonShake>& f);

    void StartShake();
    // Queued behind any other warning.
    void ShowWarning(std::string_view text);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<RectTransform> _rectTr;
    Ref<Button> _btn;
};

// Plays a sound on a canvas button that has no ButtonController: the disabled one while SoundEnabled is off.
class ButtonSound final : public Component {
public:
    bool SoundEnabled = true;

    static void Describe(Fields<ButtonSound>& f);

    void OnCreate() override;

private:
    void Play() const;

    bool _playSoundOnClick = true;
    Ptr<AudioClip> _sound;
    Ptr<AudioClip> _disabledSound;
    Ptr<AudioMixerGroup> _soundGroup;
    Ref<Button> _button;
};

} // namespace corvane
