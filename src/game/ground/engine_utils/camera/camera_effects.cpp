/*
 * Shakes the picture by building a list of random waypoints and letting a tween carry the
 * projection's clip-space offset through them. PlayEffect hands its authored settings to the
 * enabled holder, and QuakeEffect turns the power into a strength for each axis before it calls
 * Shake. The shared count goes up before the tween is built and down when it completes, which is
 * how an unforced quake knows that another is running.
 */
#include "game/ground/engine_utils/camera/camera_effects.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "base/numbers.h"
#include "engine/scene/time.h"
#include "game/ground/engine_utils/camera/camera_projection.h"

namespace corvane {
namespace {

constexpr int MinVibrato = 8;
constexpr float VibratoPerPower = 5;

const Registered<CameraQuake, CameraEffectHolder> registered;

Vector3 LimitedTo(Vector3 vector, float length) {
    return vector.Length() > length ? vector.Normalized() * length : vector;
}

// Each axis at most as long as that axis of the strength.
Vector3 LimitPerAxis(Vector3 v, Vector3 strength) {
    // The x axis is limited alone, but y and z are scaled by the length of what remains with the
    // axes already limited. For v (3, 4, 0) and strength (1, 1, 0), x becomes 1, then (1, 4, 0)
    // shrinks to length 1 and gives y 0.97. A strength of 0 silences its axis.
    const float x = LimitedTo(Vector3(v.x, 0, 0), strength.x).x;
    const float y = LimitedTo(Vector3(x, v.y, v.z), strength.y).y;
    const float z = LimitedTo(Vector3(x, y, v.z), strength.z).z;
    return {x, y, z};
}

} // namespace

Ref<CameraEffectHolder> CameraEffectHolder::_instance;

void CameraQuake::Describe(Fields<CameraQuake>& f) {
    f("Power", &CameraQuake::Power);
    f("TypeEase", &CameraQuake::TypeEase);
    f("Duration", &CameraQuake::Duration);
    f("Direction", &CameraQuake::Direction);
    f("Vibrato", &CameraQuake::Vibrato);
    f("Randomness", &CameraQuake::Randomness);
    f("FadeOut", &CameraQuake::FadeOut);
    f("Forced", &CameraQuake::Forced);
}

void CameraQuake::PlayEffect() {
    // With no holder enabled the request is dropped, not queued.
    if (const Ref<CameraEffectHolder> holder = CameraEffectHolder::Instance())
        holder->QuakeEffect(Power, TypeEase, Duration, Direction, Vibrato, Randomness, FadeOut, Forced);
}

Vector3 CameraQuake::Vector3FromAngle(float degrees, float magnitude) {
    const float radians = degrees * 0.017453292f;
    return {Math::Cos(radians) * magnitude, Math::Sin(radians) * magnitude, 0};
}

Ref<Tween> CameraQuake::Shake(Owner owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                              float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    float magnitude = strength.Length();
    // The product is truncated: 10 swings a second over 0.25 seconds give 2 legs. Two is the least
    // that holds one swing and the return to zero.
    const int legs = std::max(2, static_cast<int>(static_cast<double>(vibrato) * static_cast<double>(duration)));

    std::vector<float> seconds(static_cast<size_t>(legs), duration / static_cast<float>(legs));
    float sum = 0;
    for (const float leg : seconds)
        sum += leg;
    for (float& leg : seconds)
        leg *= duration / sum; // So that rounding loses no time.

    // Shaking only decorates, so it draws from a source of its own.
    Random random(static_cast<uint64_t>(Time::Frame()));
    float angle = random.Range(0.0f, 360.0f);
    // With fade-out, leg i swings at (1 - i / legs) of the full magnitude: 10 legs go 1, 0.9, 0.8
    // and so on.
    const float decay = magnitude / static_cast<float>(legs);
    std::vector<Waypoint> waypoints;
    waypoints.reserve(seconds.size());
    for (int i = 0; i < legs; ++i) {
        // The last leg leads back to zero, so no offset is left on the picture.
        if (i == legs - 1) {
            waypoints.push_back({Vector3::Zero, seconds.back()});
            break;
        }
        // From 30 degrees with a randomness of 90, the next angle falls between -240 and -60.
        if (i > 0)
            angle = angle - 180 + random.Range(-randomness, randomness);
        // Turning about the up axis moves part of the sideways swing into z, which LimitPerAxis
        // removes when the strength has no z.
        const Quaternion turn = Quaternion::AngleAxis(random.Range(-randomness, randomness), Vector3::Up);
        const Vector3 v = turn * Vector3FromAngle(angle, magnitude);
        waypoints.push_back({LimitPerAxis(v, strength), seconds[static_cast<size_t>(i)]});
        if (fadeOut)
            magnitude -= decay;
        strength = LimitedTo(strength, magnitude);
    }
    return Tweens::Through(std::move(owner), std::move(getter), std::move(setter), std::move(waypoints));
}

void CameraEffectHolder::Describe(Fields<CameraEffectHolder>& f) {
    f("Projection", &CameraEffectHolder::Projection);
}

void CameraEffectHolder::OnEnable() {
    _instance = this;
}

void CameraEffectHolder::OnDisable() {
    // A holder enabled later may have taken the place already, and must keep it.
    if (_instance == this)
        _instance = nullptr;
}

void CameraEffectHolder::QuakeEffect(float power, Ease typeEase, float duration,
                                     ScreenEffect::EffectDirection direction, int vibrato, float randomness,
                                     bool fadeOut, bool forced) {
    // Forcing gets past a running quake, but not past a missing projection or a power near 0.
    if (!Projection || (!forced && _quakeEffectsCount > 0) || Math::Approximately(power, 0))
        return;
    ++_quakeEffectsCount;
    using enum ScreenEffect::EffectDirection;
    const Vector3 strength(direction == Vertical ? 0 : power, direction == Horizontal ? 0 : power, 0);
    // A power of 1 would give 5 and is raised to 8; a power of 2 gives 10.
    if (vibrato < 1)
        vibrato = std::max(MinVibrato, static_cast<int>(power * VibratoPerPower));

    // The callbacks hold this copy, so assigning another Projection does not redirect a quake that
    // is running.
    const Ref<CameraProjection> projection = Projection;
    CameraQuake::Shake(
        projection, [projection] { return Vector3(projection->Offset()); },
        [projection](Vector3 value) { projection->SetOffset(value.XY()); }, duration > 0 ? duration : power, strength,
        vibrato, randomness, fadeOut)
        ->SetEase(typeEase)
        ->OnComplete({this, [this] { --_quakeEffectsCount; }});
}

} // namespace corvane
