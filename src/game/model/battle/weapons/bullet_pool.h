#pragma once

#include "game/ground/app/loop/profiler_samplers.h"
#include "game/ground/foundation/registry.h"
#include "game/model/battle/weapons/bullet.h"

#include <map>

namespace corvane {

// Every bullet template's instances, parked below the play area, and the one loop that steps the bullets in flight.
class BulletPool final : public PrefabPoolBase<Bullet, BulletPool> {
public:
    // The time of the step below while profiling is on, under a name of its own.
    static ProfilerSampler Sampler;

    // The main loop calls it in each physics step, after the weapons have fired.
    void OnFixedUpdate(float deltaTime);
    // The place where instances of the template are parked.
    Vector3 ParkingPlace(const Ref<Bullet>& prefab);

protected:
    void OnPop(Bullet& instance) override;
    void OnPush(Bullet& instance) override;

private:
    friend class Bullet;

    // A bullet in flight, in the slot that fixes the order of its step. For a bullet that flies plain (see
    // Bullet::FliesPlain) it also holds all that the step reads of the bullet itself, so that the step of such a
    // bullet reads this record, its bodies and its object's heading, and not the bullet: copied when the bullet is
    // armed, and again whenever one of those fields changes.
    struct Flight {
        Ref<Bullet> Shot;
        Ref<corvane::Body> Body;
        Ref<KinematicBody> Moving;
        // Where those two and the bullet's object lie, only ever asked for ahead of the step, so that all of them come
        // in at once rather than each through the one before it. Never read through: the lives above say whether they
        // are still there.
        const corvane::Body* BodyAhead = nullptr;
        const KinematicBody* MovingAhead = nullptr;
        const SceneObject* NodeAhead = nullptr;
        float StartTime = 0;
        float Lifetime = 0;
        float MaxSpeed = 0;
        float SpeedMultiplier = 1;
        float ExtraSpeedMultiplier = 1;
        float Spin = 0;
        Vector2 AdditionalSpeed;
        Vector2 FromAnimation;
        bool AddsSpeed = false;
        bool Plain = false;

        bool operator==(std::nullptr_t) const { return Shot == nullptr; }
    };

    // Copies what the step reads of a bullet in flight into its record, or marks the record for the whole step.
    void Settle(const Bullet& bullet);
    // The plain flight's step; false if the bullet needs the whole step after all.
    static bool StepPlain(const Flight& flight);

    Registry<Flight> _activeBullets{2048, 2048};
    std::map<const Bullet*, int> _positions;
    int _counter = 0;
};

} // namespace corvane
