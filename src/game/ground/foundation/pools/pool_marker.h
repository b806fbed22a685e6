#pragma once

#include "base/signal.h"
#include "engine/scene/scene_object.h"

namespace corvane {

class PrefabPool;

// Sits on every pooled instance, so that anybody can send the instance back without knowing where it came from. An
// instance that was spawned under another pooled one goes back with it.
class PoolMarker final : public Component {
public:
    // Raised once when this use of the instance ends, also by its destruction. Its listeners are then dropped.
    Signal<Ref<SceneObject>> BeforeDespawnEvent;
    // Its slot in the sub-pool while it is handed out.
    int Index = -1;

    // Null while it is parked.
    const Ref<PrefabPool>& Pool() const { return _pool; }

    // Does nothing unless the instance is handed out.
    void Despawn();

    void OnSpawn(Ref<PrefabPool> pool, int index);
    void OnBeforeDespawn();

private:
    void OnDestroy() override;
    void OnParentDespawn(Ref<SceneObject>) { Despawn(); }
    // Ends this use. Gives the sub-pool, unless that or its pool has gone.
    Ptr<PrefabPool> Leave();

    Ref<PrefabPool> _pool;
    Ref<PoolMarker> _parentMarker;
};

} // namespace corvane
