#pragma once

#include "game/ground/app/loop/profiler_samplers.h"
#include "game/ground/foundation/registry.h"
#include "game/model/battle/weapons/bullet.h"

#include <map>
#include <memory>
#include <vector>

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

    // The flight kept in a slot, for a slot that has been used.
    const BulletFlight* FlightIn(int slot) const;

protected:
    void OnPop(Bullet& instance) override;
    void OnPush(Bullet& instance) override;
    void DoAwake() override;
    void DoDestroy() override;

private:
    // Flights are kept in blocks that never move, so that a bullet's way to its own stays good while others are shot.
    // One block is some 30 kB, so that a battle that outgrows the blocks taken ahead takes little more in that frame.
    static constexpr int FlightsInABlock = 256;
    // Bullets in flight at once that the pool has room for from the start, before any shot.
    static constexpr int SlotsAhead = 2048;

    BulletFlight& FlightAt(int slot);
    void Prefetch(int slot) const;

    Registry<Ref<Bullet>> _activeBullets{SlotsAhead, SlotsAhead};
    // The flights of the bullets in the slots of `_activeBullets`, by slot.
    std::vector<std::unique_ptr<BulletFlight[]>> _flights;
    std::map<const Bullet*, int> _positions;
    int _counter = 0;
};

} // namespace corvane
