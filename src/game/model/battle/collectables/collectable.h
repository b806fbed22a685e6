#pragma once

#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <vector>

namespace corvane {

class Body;
class IRewardObject;
class KinematicBody;

// Loot on the stage: coins, crates and power-ups that a ship collects by touch. Each fixed step it checks that the
// object it homes on is still there, then moves by its kind.
class Collectable : public GameplayBehaviour, public IFixedUpdateListener {
public:
    // Every enabled collectable, in order of enabling.
    static inline std::vector<Ref<Collectable>> ActiveCollectables;

    SoundEventsChainLink CollectSound;
    // Recorded as the battle's collectable tags when collected.
    std::vector<TagConfigLink> Tags;
    // Given to the collecting body: the effects as one bonus, and each bonus.
    std::vector<EffectConfigLink> Effects;
    std::vector<BonusConfigLink> Bonuses;
    int32_t Coins = 0;
    int32_t TechCoins = 0;
    float MagnetSpeed = 10;
    // Speed gained per second while homing.
    float MagnetAcceleration = 0.5f;
    // Set when spawned from a loot line with a reward; none otherwise.
    Ptr<IRewardObject> Reward;
    Ref<SceneObject> CurrentTarget;

    static void Describe(Fields<Collectable>& f);

    static int ActiveCollectableCount() { return static_cast<int>(ActiveCollectables.size()); }
    // Removes every active collectable, last enabled first.
    static void ClearAll();

    // Gives the contents to `target` (which may be none). False when it was collected already since enabled.
    bool Apply(const Ref<Body>& target);
    // Starts homing on `target`, unless it homes on something already.
    void StartMagnet(const Ref<SceneObject>& target);

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnLostTarget() {}
    virtual void DoFixedUpdate(float deltaTime) {}
    virtual void OnStartMagnet(const Ref<SceneObject>& target) {}

private:
    bool _canApply = true;
    // A target that was destroyed reads null, which counts as lost as well.
    bool _hadTarget = false;
};

// Loot that flies under the physics engine: free flight for a while, then drag and fall, until the magnet draws it in.
// The collide system collects it when a ship touches it.
class CollectableDynamic final : public Collectable {
public:
    // Seconds of free flight before drag and fall apply.
    float MoveDelay = 2;
    // Downward acceleration, and horizontal drag per second.
    float MoveAcceleration = 1;
    float MoveDrag = 0.5f;

    static void Describe(Fields<CollectableDynamic>& f);

    bool IsAutonome() const { return _isAutonome; }
    Vector2 Velocity() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnLostTarget() override;
    void DoFixedUpdate(float deltaTime) override;
    void OnStartMagnet(const Ref<SceneObject>& target) override;

private:
    Ref<KinematicBody> _rigidbody;
    bool _isAutonome = false;
    bool _lostTarget = false;
    float _magnetSpeed = 0;
    float _moveDelayTimer = 0;
};

// Loot placed on the stage that measures its own distance to the player's magnet and ship, and bobs while it waits.
class CollectableStatic final : public Collectable {
public:
    static constexpr float MagnetCheckInterval = 0.05f;

    // Authored but unused: the magnet check runs at MagnetCheckInterval.
    float CollisionCheckInterval = 0;
    float ColliderRadius = 0.7f;
    Ref<SceneObject> AnimationTransform;
    bool PingPong = false;
    float PingPongSpeed = 0.56f;
    float PingPongLength = 0.28f;

    static void Describe(Fields<CollectableStatic>& f);

    void OnEnable() override;

protected:
    void OnLostTarget() override;
    void DoFixedUpdate(float deltaTime) override;
    void OnStartMagnet(const Ref<SceneObject>& target) override;

private:
    void Bob();

    float _collisionCheckTimer = 0;
    float _magnetSpeed = 0;
};

} // namespace corvane
