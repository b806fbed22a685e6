/*
 * Ties a placement's override to its spawner and binds the stored fields of the three kinds of
 * override. SetOverload is reached from the spawn action or, for a copy that already exists, from
 * OnStart.
 */
#include "game/model/missions/phases/override_behaviour.h"

#include "base/fields/fields.h"

namespace corvane {

void OverrideBehaviour::Describe(Fields<OverrideBehaviour>& f) {
    f("Spawner", &OverrideBehaviour::_spawner);
    f("OverridePosition", &OverrideBehaviour::OverridePosition);
}

void OverrideBehaviour::OnCreate() {
    if (_spawner)
        _spawned = _spawner->OnSpawnAction.Subscribe(this, [this] { SetOverload(); });
}

// The subscription hears only of spawns that come after it, so a copy made earlier is picked up
// here.
void OverrideBehaviour::OnStart() {
    if (_spawner && _spawner->Created())
        SetOverload();
}

void EndlessRotatingOverride::Describe(Fields<EndlessRotatingOverride>& f) {
    f.Base<OverrideBehaviour>();
    f("Stats", &EndlessRotatingOverride::_stats);
    f("HideStats", &EndlessRotatingOverride::_hideStats);
}

void SimpleSummonerOverride::Describe(Fields<SimpleSummonerOverride>& f) {
    f.Base<OverrideBehaviour>();
    f("Stats", &SimpleSummonerOverride::_stats);
    f("HideStats", &SimpleSummonerOverride::_hideStats);
}

void PathOverride::Describe(Fields<PathOverride>& f) {
    f.Base<OverrideBehaviour>();
    f("Stats", &PathOverride::_stats);
    f("HideStats", &PathOverride::_hideStats);
    f("RegistryOverride", &PathOverride::_registryOverride);
}

// Added points go behind the rail's own, whose indexes stay valid: after 4 own points, the first
// added one has index 4.
void PathOverride::OnBeforeOverload(RailSlot& rail) {
    std::vector<Ref<SceneObject>>& points = rail.PointRegistry();
    points.insert(points.end(), _registryOverride.begin(), _registryOverride.end());
}

const Registered<EndlessRotatingOverride> registered;
const Registered<PathOverride> pathRegistered;
const Registered<SimpleSummonerOverride> summonerRegistered;

} // namespace corvane
