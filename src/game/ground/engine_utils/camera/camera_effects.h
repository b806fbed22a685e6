#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tweens.h"

namespace corvane {

class CameraProjection;

// An effect on the whole picture that an effect object carries and plays when asked.
class ScreenEffect : public Component {
public:
    enum class EffectDirection { Full, Horizontal, Vertical };

    virtual void PlayEffect() {}
};
CORVANE_ENUM(ScreenEffect::EffectDirection, Full, Horizontal, Vertical)

// A quake of the picture with authored settings.
class CameraQuake final : public ScreenEffect {
public:
    float Power = 0; // Clip-space units on each axis.
    Ease TypeEase = Ease::InOutSine;
    float Duration = 0; // Seconds; 0 or less takes the power as the length.
    EffectDirection Direction = EffectDirection::Full;
    int Vibrato = 0;       // Swings a second; below 1 it follows from the power.
    float Randomness = 90; // Degrees.
    bool FadeOut = true;
    bool Forced = false; // Also while another quake runs.

    static void Describe(Fields<CameraQuake>& f);

    void PlayEffect() override;

    // Random swings that reverse at every leg, come to rest at zero and take `duration` in all.
    static Ref<Tween> Shake(Owner owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                            float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
    static Vector3 Vector3FromAngle(float degrees, float magnitude);
};

// Shakes the battle camera by moving the projection's clip-space offset, and counts the quakes that run.
class CameraEffectHolder final : public Component {
public:
    Ref<CameraProjection> Projection;

    static void Describe(Fields<CameraEffectHolder>& f);

    // The enabled one.
    static Ref<CameraEffectHolder> Instance() { return _instance; }

    // A quake is ignored while another runs, unless it is forced, and when its power is about 0.
    void QuakeEffect(float power, Ease typeEase, float duration, ScreenEffect::EffectDirection direction, int vibrato,
                     float randomness, bool fadeOut, bool forced);
    int QuakeEffectsCount() const { return _quakeEffectsCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static Ref<CameraEffectHolder> _instance;

    int _quakeEffectsCount = 0;
};

} // namespace corvane
