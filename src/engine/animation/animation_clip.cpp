/*
 * Evaluates the tracks of a clip at a time and delivers its events to components. The key searches
 * and the end times depend on lists in ascending order of time, which OnLoaded brings about by
 * sorting; code that fills a list later has to keep that order itself. Sample poses an object
 * through a temporary Pose, with the clip at full weight.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/pose.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {

template <class T>
void ClipKey<T>::Describe(Fields<ClipKey>& f) {
    f.Positional();
    f("Time", &ClipKey::Time);
    f("Value", &ClipKey::Value);
    f("Ease", &ClipKey::Ease);
}

void ClipTrack::Describe(Fields<ClipTrack>& f) {
    f("Field", &ClipTrack::Field).Required();
    f("Path", &ClipTrack::Path);
    f("Ease", &ClipTrack::Ease);
    f("Keys", &ClipTrack::Keys);
    f("Curve", &ClipTrack::Curve);
    f("Vectors", &ClipTrack::Vectors);
    f("Colors", &ClipTrack::Colors);
    f("Assets", &ClipTrack::Assets);
}

void AnimationEvent::Describe(Fields<AnimationEvent>& f) {
    f.Positional();
    f("Time", &AnimationEvent::Time);
    f("Name", &AnimationEvent::Name).Required();
    f("Text", &AnimationEvent::Text);
    f("Int", &AnimationEvent::Int);
    f("Float", &AnimationEvent::Float);
    f("Reference", &AnimationEvent::Reference);
    f("RequiresReceiver", &AnimationEvent::RequiresReceiver);
}

void AnimationClip::Describe(Fields<AnimationClip>& f) {
    f("Length", &AnimationClip::_length);
    f("Wrap", &AnimationClip::Wrap);
    f("Tracks", &AnimationClip::Tracks);
    f("Events", &AnimationClip::Events);
}

namespace {

const Registered<AnimationClip> registered;

Vector4 Widen(float value) {
    return {value, value, value, value};
}
Vector4 Widen(Vector3 value) {
    return {value, 0};
}
Vector4 Widen(Color value) {
    return {value.r, value.g, value.b, value.a};
}

// The list must not be empty, since the first key is read when none is at or before the time.
// Outside the keys the nearest one holds. With keys [0, 0.8] and [0.2, 1], time 0.1 is halfway, so
// a linear ease gives 0.9.
template <class T>
Vector4 Interpolate(const std::vector<ClipKey<T>>& keys, float time, Ease trackEase, bool stepped) {
    // Finds the first key later than the time. Of several keys at one time the last in the list
    // therefore wins, and the two keys blended below are never at the same time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &ClipKey<T>::Time);
    if (next == keys.begin())
        return Widen(next->Value);
    const ClipKey<T>& last = *std::prev(next);
    if (next == keys.end() || stepped)
        return Widen(last.Value);
    const Ease ease = next->Ease == Ease::Unset ? trackEase : next->Ease;
    // Unclamped, so that an ease that overshoots can go past the key's value.
    return Vector4::LerpUnclamped(Widen(last.Value), Widen(next->Value),
                                  Eased(ease, Math::InverseLerp(last.Time, next->Time, time)));
}

template <class Timed>
float EndOf(const std::vector<Timed>& list) {
    return list.empty() ? 0 : list.back().Time;
}

template <class Timed>
void SortByTime(std::vector<Timed>& list) {
    // Stable, because the order of keys at the same time decides which of them holds from there
    // on.
    std::ranges::stable_sort(list, {}, &Timed::Time);
}

// Picks the argument by the parameter: the event itself, then the text, then the number or
// reference that fits. A method without a parameter goes the way of the text, even an empty one.
void Invoke(const MethodInfo& method, Component& target, const AnimationEvent& event) {
    const ValueType* parameter = method.Parameter;
    if (parameter == &TypeOf<AnimationEvent>()) {
        method.Invoke(target, &event);
    } else if (!parameter || !event.Text.empty()) {
        method.InvokeWithText(target, event.Text);
    } else if (parameter->Kind == ValueKind::Float) {
        method.Invoke(target, &event.Float);
    } else {
        // A type that neither branch below fills is passed as the box was made.
        const BoxedValue argument(*parameter);
        if (parameter->Kind == ValueKind::Reference)
            parameter->As<ReferenceType>().Set(argument.Get(), event.Reference.Get());
        else if (parameter->IsInteger() || parameter->Kind == ValueKind::Enum || parameter->Kind == ValueKind::Bool)
            WriteInteger(*parameter, argument.Get(), event.Int);
        method.Invoke(target, argument.Get());
    }
}

} // namespace

float ClipTrack::EndTime() const {
    return std::max({EndOf(Keys), Curve.EndTime(), EndOf(Vectors), EndOf(Colors), EndOf(Assets)});
}

Vector4 ClipTrack::Evaluate(float time, bool stepped) const {
    // The first list with keys wins, in this order; the curve answers when all three are empty.
    if (!Keys.empty())
        return Interpolate(Keys, time, Ease, stepped);
    if (!Vectors.empty())
        return Interpolate(Vectors, time, Ease, stepped);
    if (!Colors.empty())
        return Interpolate(Colors, time, Ease, stepped);
    return Widen(Curve.Evaluate(time));
}

Ptr<Asset> ClipTrack::AssetAt(float time) const {
    if (Assets.empty())
        return nullptr;
    const auto next = std::ranges::upper_bound(Assets, time, {}, &ClipKey<Ptr<Asset>>::Time);
    // Before the first key its asset is used already. With keys at 0.1 and 0.2, times 0 and 0.15
    // give the first asset and 0.2 the second.
    return (next == Assets.begin() ? next : std::prev(next))->Value;
}

void AnimationEvent::DeliverTo(SceneObject& object) const {
    // A receiver may destroy the object or change its components, so the object is held, and the
    // loop goes by index and tests both again on each round.
    const Ptr<SceneObject> held = &object;
    bool received = false;
    for (size_t i = 0; !object.IsDestroyed() && i < object.Components().size(); ++i) {
        const Ptr<Component> component = object.Components()[i];
        if (const MethodInfo* method = component->Class().FindMethod(Name)) {
            // Set before the call, so a receiver that fails still counts as one.
            received = true;
            Guarded([&] { Invoke(*method, *component, *this); }, [&] { return component->Location(); });
        }
    }
    if (!received && RequiresReceiver)
        Log::Error("The animation event {0} has no receiver on {1}", Name, object.Path());
}

float AnimationClip::Length() const {
    if (_length)
        return std::max(0.0f, *_length);
    float length = EndOf(Events);
    for (const ClipTrack& track : Tracks)
        length = std::max(length, track.EndTime());
    return length;
}

void AnimationClip::Sample(SceneObject& object, float time) {
    Pose pose;
    pose.Add(pose.Bind(object, this), time, 1);
    pose.EndLayer(1);
    pose.Apply();
}

void AnimationClip::OnLoaded() {
    for (ClipTrack& track : Tracks) {
        SortByTime(track.Keys);
        SortByTime(track.Vectors);
        SortByTime(track.Colors);
        SortByTime(track.Assets);
    }
    SortByTime(Events);
    // Has to follow the sorting, as the end of a list is read from its last entry. From here on
    // the length is fixed: tracks or events changed later do not alter it.
    _length = Length();
}

} // namespace corvane
