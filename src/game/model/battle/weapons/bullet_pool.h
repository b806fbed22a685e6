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
    Registry<Ref<Bullet>> _activeBullets{2048, 2048};
    std::map<const Bullet*, int> _positions;
    int _counter = 0;
};

} // namespace corvane
