#pragma once

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/ribbons.h"
#include "game/ground/foundation/pools/pool_marker.h"

// Components that make a reused instance look new. Each looks after every component of one kind in its subtree.

namespace corvane {

template <class Kind>
class PoolComponentController : public Component {
protected:
    void OnCreate() override { _components = Node().template GetComponentsInChildren<Kind>(Inactive::Include); }

    // Only those that still exist.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Ref<Kind>& component : _components) {
            if (component)
                visit(*component);
        }
    }

    // The marker drops its listeners after each use, so this is asked again at every enabling.
    void BeforeDespawn(Callback<void(Ref<SceneObject>)> listener) {
        _marker = Node().template GetComponent<PoolMarker>();
        if (_marker)
            _marker->BeforeDespawnEvent.Add(std::move(listener));
    }

private:
    // By owner, since a token would cost an allocation at every spawn.
    void OnDisable() override {
        if (_marker)
            _marker->BeforeDespawnEvent.RemoveAll(this);
    }

    std::vector<Ref<Kind>> _components;
    Ref<PoolMarker> _marker;
};

class PoolAnimationController final : public PoolComponentController<AnimationPlayer> {
    void OnEnable() override;
};

class PoolAnimatorController final : public PoolComponentController<Animator> {
    void OnCreate() override;
    void OnEnable() override;
};

// Also sends the instance back when the emitter on its own object has stopped.
class PoolParticleSystemController final : public PoolComponentController<ParticleEmitter> {
    void OnCreate() override;
    void OnEnable() override;
    void OnParticleSystemStopped();
};

class PoolTrailRendererController final : public PoolComponentController<TrailRenderer> {
    void OnEnable() override;
};

} // namespace corvane
