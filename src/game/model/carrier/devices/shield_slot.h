#pragma once

#include "base/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/battle/combat/body_layer.h"

#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Body;
class CommonSpawner;
class ShieldController;

// Keeps the bodies of a spawner's object out of reach while its generator stands. Destroying the generator, or any of
// the protected bodies, brings the shield down for good.
class ShieldSlot final : public StateBehaviour {
public:
    static void Describe(Fields<ShieldSlot>& f);

    void SetState(int) override {}
    // Paused, the bodies are exposed; resumed, protected again, while the generator lives.
    void SetPause(bool value) override;

    // True exposes the bodies on their layer, false puts them out of reach.
    void SetShield(bool active);
    // Gathers the generator and the protected bodies; also run when the spawner makes its object.
    void GetColliders();

    const std::vector<Ref<Body>>& Bodies() const { return _bodies; }
    const Ref<ShieldController>& Shield() const { return _shield; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBodyDeath(Body& body, DamageReason reason, bool local);

    Ref<CommonSpawner> _target;
    BodyLayer _layer = BodyLayer::NormalEnemy;
    Ref<ShieldController> _shield;
    std::vector<Ref<Body>> _bodies;
};

// The generator of a shield, with its own body. Its clips raise the shield through ActionShieldEnable.
class ShieldController final : public Component {
public:
    static void Describe(Fields<ShieldController>& f);

    void ActionShieldEnable(bool enable);
    void SetPause(bool value);
    // Its body has died, or one of the bodies it protects: the shield is down for good.
    void OnGeneratorDeath();

    const Ref<ShieldSlot>& Owner() const { return _owner; }
    void SetOwner(Ref<ShieldSlot> owner) { _owner = std::move(owner); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnDeath(Body& body, DamageReason reason, bool local);
    Routine Resume();

    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _startClip;
    Ref<SceneObject> _fx;
    Ref<SceneObject> _shield;
    Ref<Body> _body;
    Ref<SceneObject> _shieldCollider;
    Ptr<AnimationClip> _lastClip;
    Ref<ShieldSlot> _owner;
    RoutineHandle _resume;
};

} // namespace corvane
