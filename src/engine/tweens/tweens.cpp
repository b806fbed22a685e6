/*
 * Makes the tweens that game code asks for and acts on all those of one owner. Moves and scales
 * become value tweens through Property, while rotations and waypoint paths have their own classes
 * here. A shake is a waypoint path of random offsets. Each new tween is handed to the current
 * world's TweenSystem, and the functions for a whole owner walk that same list, so they see
 * sequences but not the entries inside them.
 */
#include "engine/tweens/tweens.h"

#include "base/math/random.h"
#include "engine/scene/world.h"
#include "engine/tweens/tween_system.h"

namespace corvane {
namespace {

// Turns an object in local or world space. Added angles are scaled before they become a rotation,
// because a rotation alone cannot hold more than a turn: 720 degrees at a quarter of the way is
// 180, where a slerp would see no turn at all.
class RotationTween : public Tween {
public:
    RotationTween(const Ref<SceneObject>& object, Vector3 degrees, float seconds, RotateMode mode, bool isLocal)
        : Tween(object, seconds), _object(*object), _degrees(degrees), _mode(mode), _isLocal(isLocal) {}

private:
    bool Adds() const { return _mode == RotateMode::Add || _relative; }

    void Begin() override {
        _from = _isLocal ? _object.LocalRotation() : _object.Rotation();
        _to = Quaternion::Euler(_degrees);
    }

    // Flips the time instead of the ends, since the adding mode works from the angles and never
    // uses _to.
    void SwapEnds() override { _reversed = true; }

    void Show(float seconds, int loopsBefore, InnerCallbacks) override {
        // Whole loops count as further progress: adding 90 degrees, the middle of loop 2 is 2.5,
        // or 225 degrees.
        const float progress = Progress(seconds) + static_cast<float>(loopsBefore);
        const float t = _reversed ? 1 - progress : progress;
        const Quaternion rotation =
            Adds() ? _from * Quaternion::Euler(_degrees * t) : Quaternion::SlerpUnclamped(_from, _to, t);
        if (_isLocal)
            _object.SetLocalRotation(rotation);
        else
            _object.SetRotation(rotation);
    }

    SceneObject& _object; // The owner.
    Vector3 _degrees;
    Quaternion _from;
    Quaternion _to;
    RotateMode _mode;
    bool _isLocal;
    bool _reversed = false;
};

// Follows a list of points, with the ease applied to each leg by itself. The duration is the sum
// of the legs, a negative one counting as none.
class WaypointTween : public Tween {
public:
    WaypointTween(Owner owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                  std::vector<Waypoint> waypoints)
        : Tween(std::move(owner), 0), _get(std::move(get)), _set(std::move(set)), _waypoints(std::move(waypoints)) {
        for (const Waypoint& waypoint : _waypoints)
            _duration += std::max(0.0f, waypoint.Seconds);
    }

private:
    void Begin() override { _from = _get(); }

    void Show(float seconds, int, InnerCallbacks) override {
        // Infinity passes every leg, so the end lands exactly on the last point whatever the
        // rounding.
        float left = seconds >= _duration ? Math::Infinity : seconds;
        Vector3 last = _from;
        for (const Waypoint& waypoint : _waypoints) {
            // Relative points are offsets from the start, not from the point before.
            const Vector3 next = _relative ? _from + waypoint.Value : waypoint.Value;
            // With legs of 0.2 and 0.3 s, 0.35 s leaves 0.15, half of the second leg. A leg of no
            // length never gets here, so there is no division by zero; its point is simply jumped
            // to.
            if (left < waypoint.Seconds)
                return _set(Vector3::LerpUnclamped(last, next, Shaped(left / waypoint.Seconds)));
            left -= std::max(0.0f, waypoint.Seconds);
            last = next;
        }
        _set(last);
    }

    std::function<Vector3()> _get;
    std::function<void(Vector3)> _set;
    std::vector<Waypoint> _waypoints;
    Vector3 _from;
};

template <class T, class... A>
Ref<T> Started(A&&... arguments) {
    const Ptr<T> tween = Make<T>(std::forward<A>(arguments)...);
    Tweens::Start(tween);
    return tween;
}

std::vector<Waypoint> Swings(float seconds, const ShakeSettings& shake) {
    constexpr int maxSwings = 1000;
    // Half a second at 10 swings a second makes 5 legs of 0.1 s. At least two are needed, one out
    // and one back.
    const int count = Math::Clamp(TruncateToInt(seconds * static_cast<float>(shake.Vibrato)), 2, maxSwings);
    const float leg = seconds / static_cast<float>(count);
    // Shaking only decorates, so it must not draw from the game's source.
    Random random(static_cast<uint64_t>(Time::Frame()));

    std::vector<Waypoint> swings;
    // The seed is the frame number, so equal shakes started in one frame move alike.
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < count; ++i) {
        const Vector3 direction(Vector2::FromAngle(angle), i % 2 == 0 ? 1.0f : -1.0f);
        // With 5 legs the sizes fade as 1, 0.8, 0.6 and 0.4, and the last leg returns to rest.
        const float size = shake.FadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
        swings.push_back({Vector3::Scale(direction, shake.Strength) * size, leg});
        // Roughly the opposite direction, missed by up to Randomness degrees either way.
        angle += 180 + random.Range(-shake.Randomness, shake.Randomness);
    }
    // The path is relative, so zero is the value it started from.
    swings.push_back({Vector3::Zero, leg});
    return swings;
}

Ref<Tween> Shake(const Ref<SceneObject>& object, Vector3 (SceneObject::*get)() const, void (SceneObject::*set)(Vector3),
                 float seconds, const ShakeSettings& shake) {
    // The bound pointers are bare. They hold because the object is also the owner, and a tween
    // checks its owner before it reads or writes.
    return Tweens::Through(object, std::bind_front(get, &*object), std::bind_front(set, &*object),
                           Swings(seconds, shake))
        ->SetRelative()
        ->SetEase(Ease::InOutSine);
}

// Objects clean up their tweens as they are destroyed, which may be after the world has gone.
template <class Visit>
void ForEachTween(Visit visit) {
    if (TweenSystem* system = World::Find() ? World::Current().GetIfMade<TweenSystem>() : nullptr)
        system->ForEach(visit);
}

template <class Visit>
void ForEachOf(const Owner& owner, Visit visit) {
    ForEachTween([&](Tween& tween) {
        if (tween.GetOwner() == owner)
            visit(tween);
    });
}

} // namespace

namespace Tweens {

// A tween added during a pass waits for the next one, as ForEach fixes its count at the start.
void Start(Ptr<Tween> tween) {
    World::Current().Get<TweenSystem>().Add(std::move(tween));
}

// The present position is read when the tween begins, after its delay, not at this call.
Ref<Tween> Move(const Ref<SceneObject>& object, Vector3 to, float seconds) {
    return Property(object, &SceneObject::Position, &SceneObject::SetPosition, to, seconds);
}

Ref<Tween> LocalMove(const Ref<SceneObject>& object, Vector3 to, float seconds) {
    return Property(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, seconds);
}

Ref<Tween> Scale(const Ref<SceneObject>& object, Vector3 to, float seconds) {
    return Property(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, seconds);
}

Ref<Tween> Scale(const Ref<SceneObject>& object, float to, float seconds) {
    return Scale(object, Vector3::One * to, seconds);
}

Ref<Tween> Rotate(const Ref<SceneObject>& object, Vector3 degrees, float seconds, RotateMode mode) {
    return Started<RotationTween>(object, degrees, seconds, mode, false);
}

Ref<Tween> LocalRotate(const Ref<SceneObject>& object, Vector3 degrees, float seconds, RotateMode mode) {
    return Started<RotationTween>(object, degrees, seconds, mode, true);
}

Ref<Tween> Through(Owner owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                   std::vector<Waypoint> waypoints) {
    return Started<WaypointTween>(std::move(owner), std::move(get), std::move(set), std::move(waypoints));
}

Ref<Tween> ShakeScale(const Ref<SceneObject>& object, float seconds, const ShakeSettings& shake) {
    return Shake(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, seconds, shake);
}

// Fill it before the next tween phase: by then an empty one completes, and one that has started
// takes no more entries.
Ref<TweenSequence> Sequence(Owner owner) {
    return Started<TweenSequence>(std::move(owner));
}

// Paused tweens and those still in their delay count too.
bool IsTweening(const Owner& owner) {
    bool found = false;
    ForEachOf(owner, [&](Tween&) { found = true; });
    return found;
}

// Endless tweens have no end to jump to, so with `complete` they are just killed where they are.
void KillAll(const Owner& owner, bool complete) {
    ForEachOf(owner, [&](Tween& tween) { tween.Kill(complete); });
}

void CompleteAll(const Owner& owner) {
    ForEachOf(owner, [](Tween& tween) { tween.Complete(); });
}

void PauseAll(const Owner& owner, bool paused) {
    ForEachOf(owner, [&](Tween& tween) { paused ? tween.Pause() : tween.Resume(); });
}

// Values stay where they are, and OnKill callbacks still run.
void Reset() {
    ForEachTween([](Tween& tween) { tween.Kill(); });
}

} // namespace Tweens
} // namespace corvane
