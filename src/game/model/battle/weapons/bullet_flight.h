#pragma once

#include "base/math/vector.h"
#include "base/object.h"

#include <cstdint>
#include <optional>

namespace corvane {

class Affector;
class Body;
class KinematicBody;

// A bullet in flight as its step reads and writes it once a physics step, and the one place where that is kept. The
// pool keeps these in the order of its slots, so that its step walks them one after another instead of bullets that
// lie all over the heap; a bullet without a slot keeps its own, and the pool moves it in at the shot and out again at
// the parking. A shot starts from the values that the template authored, which the bullet itself keeps.
struct BulletFlight {
    // The bullet's body and moving body, which every step reads, taken from the bullet at the shot; they are its own
    // components and never change.
    Ref<corvane::Body> Body;
    Ref<KinematicBody> Motion;
    // The field that bends and pushes it while it flies through; it holds one at a time, the first it entered.
    Ref<Affector> Field;
    // The shooter's own velocity that the shot carries.
    Vector2 AdditionalSpeed;
    Vector2 VelocityFromAnimation;
    // Battle seconds of the shot, and how long it may fly.
    float StartTime = 0;
    float Lifetime = 0;
    float MaxSpeed = 0;
    float SpeedMultiplier = 1;
    float ExtraSpeedMultiplier = 1;
    // Degrees a second.
    float RotationSpeed = 0;
    float AngularVelocityFromAnimation = 0;
    float MaxTargetingVelocityFromAnimation = 0;
    // A point-seeker's distance to its point at the step before, or below 0 before its first.
    float CachedDistance = -1;
    int32_t WallCollisions = 0;
    int32_t MaxWallCollisions = 0;
    // The owner's life that the bullet ends with, for a bullet that dies with its owner.
    std::optional<int> OwnerVersion;
    // Between the shot and the parking: the speed and the homing then come from here and not from the template's.
    bool Armed = false;
    bool FollowTarget = false;
    bool FollowPoint = false;
    bool ApplyAdditionalSpeed = true;
    // Has animations of its own to run in each step.
    bool Animated = false;
    bool NeedRestartTrail = false;
    bool NeedResetInterpolation = false;
};

// Where a bullet's flight is kept: in the bullet itself, or in its slot in the pool, whose records never move. A copy
// of a bullet starts with a flight of its own.
class BulletFlightPlace {
public:
    BulletFlightPlace() = default;
    BulletFlightPlace(const BulletFlightPlace&) {}
    BulletFlightPlace& operator=(const BulletFlightPlace&) { return *this; }

    BulletFlight& operator*() { return *_at; }
    const BulletFlight& operator*() const { return *_at; }
    BulletFlight* operator->() { return _at; }
    const BulletFlight* operator->() const { return _at; }
    bool IsOwn() const { return _at == &_own; }

    // Into a slot, which then holds it alone.
    void MoveTo(BulletFlight& slot) {
        slot = std::move(*_at);
        *_at = {};
        _at = &slot;
    }
    // Back into the bullet, leaving the slot empty.
    void MoveHome() {
        if (IsOwn())
            return;
        _own = std::move(*_at);
        *_at = {};
        _at = &_own;
    }

private:
    BulletFlight _own;
    BulletFlight* _at = &_own;
};

} // namespace corvane
