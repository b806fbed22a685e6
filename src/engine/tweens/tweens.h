#pragma once

#include "engine/tweens/value_tween.h"

namespace corvane {

class SceneObject;

enum class RotateMode : uint8_t {
    Shortest, // To the given angles.
    Add,      // By the given angles, which may be more than a turn, about the object's own axes.
};

// A point of a tween's way, and the seconds that it takes to get there from the one before.
struct Waypoint {
    Vector3 Value;
    float Seconds = 0;
};

struct ShakeSettings {
    Vector3 Strength = Vector3::One;
    int Vibrato = 10;      // Swings a second.
    float Randomness = 90; // Degrees by which a swing may miss the opposite of the last.
    bool FadeOut = true;
};

// Where tweens are made. The owner of one that changes an object or a component is that object or component.
namespace Tweens {

void Start(Ptr<Tween> tween);

// From what the getter gives when the tween starts.
template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get>>>
Ref<Tween> To(Owner owner, Get get, Set set, std::type_identity_t<T> to, float seconds) {
    const Ptr<Tween> tween = Make<ValueTween<T>>(std::move(owner), std::move(get), std::move(set), to, seconds);
    Start(tween);
    return tween;
}

template <class T, class Set>
Ref<Tween> Between(Owner owner, T from, std::type_identity_t<T> to, float seconds, Set set) {
    return To(std::move(owner), [from] { return from; }, std::move(set), to, seconds);
}

// Tweens::Property(_rect, &RectTransform::Size, &RectTransform::SetSize, {120, 48}, 0.2f)
template <class Target, class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get, Target*>>>
Ref<Tween> Property(const Ref<Target>& target, Get get, Set set, std::type_identity_t<T> to, float seconds) {
    Target* object = &*target;
    return To(
        target, [=] { return std::invoke(get, object); }, [=](T value) { std::invoke(set, object, value); }, to,
        seconds);
}

// A plain field: Tweens::Field(_source, &AudioSource::Volume, 0, 1.5f)
template <class Target, class T, class Holder>
Ref<Tween> Field(const Ref<Target>& target, T Holder::* field, std::type_identity_t<T> to, float seconds) {
    return Property(target, field, [field](Target* object, T value) { object->*field = value; }, to, seconds);
}

template <class Target>
void WriteColor(Target* target, Color color) {
    if constexpr (requires { target->SetColor(color); })
        target->SetColor(color);
    else
        target->Color = color;
}

// For whatever has a Color, as a field or with a setter.
template <class Target>
Ref<Tween> Tint(const Ref<Target>& target, Color to, float seconds) {
    return Property(target, &Target::Color, &WriteColor<Target>, to, seconds);
}

// For whatever has an Alpha or a Color.
template <class Target>
Ref<Tween> Fade(const Ref<Target>& target, float alpha, float seconds) {
    if constexpr (requires { target->SetAlpha(target->Alpha()); }) {
        return Property(target, &Target::Alpha, &Target::SetAlpha, alpha, seconds);
    } else if constexpr (requires { target->Alpha = alpha; }) {
        return Field(target, &Target::Alpha, alpha, seconds);
    } else {
        return Property(
            target, [](Target* object) { return std::invoke(&Target::Color, object).a; },
            [](Target* object, float value) {
                WriteColor(object, std::invoke(&Target::Color, object).WithAlpha(value));
            },
            alpha, seconds);
    }
}

Ref<Tween> Move(const Ref<SceneObject>& object, Vector3 to, float seconds);
Ref<Tween> LocalMove(const Ref<SceneObject>& object, Vector3 to, float seconds);
Ref<Tween> Scale(const Ref<SceneObject>& object, Vector3 to, float seconds);
Ref<Tween> Scale(const Ref<SceneObject>& object, float to, float seconds);
Ref<Tween> Rotate(const Ref<SceneObject>& object, Vector3 degrees, float seconds,
                  RotateMode mode = RotateMode::Shortest);
Ref<Tween> LocalRotate(const Ref<SceneObject>& object, Vector3 degrees, float seconds,
                       RotateMode mode = RotateMode::Shortest);

// From the present value through each waypoint. The ease shapes each leg.
Ref<Tween> Through(Owner owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                   std::vector<Waypoint> waypoints);

// About the local value, and back to it.
Ref<Tween> ShakeScale(const Ref<SceneObject>& object, float seconds, const ShakeSettings& shake);

Ref<TweenSequence> Sequence(Owner owner);

// Kills it if it is still there, and empties the Ref.
template <std::derived_from<Tween> T>
void Kill(Ref<T>& tween, bool complete = false) {
    if (const Ptr<T> running = std::exchange(tween, nullptr).Lock())
        running->Kill(complete);
}

// All of one owner. A tween inside a sequence is not found: the sequence is, under its own owner.
bool IsTweening(const Owner& owner);
void KillAll(const Owner& owner, bool complete = false);
void CompleteAll(const Owner& owner);
void PauseAll(const Owner& owner, bool paused = true);

// Kills every tween there is.
void Reset();

} // namespace Tweens
} // namespace corvane
