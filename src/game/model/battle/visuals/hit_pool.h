#pragma once

#include "game/ground/foundation/pools/prefab_pool_base.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class Body;
class ParticleEmitter;
class ScriptableAnimationController;

// What a bullet shows where it strikes. It sticks to the body that it hit, and the hit pool steps it until it returns.
class HitBase : public Component, public IPrefabPoolItem<HitBase> {
public:
    // Slot in the pool's list of active visuals; -1 while pooled.
    int FixedUpdateToken = -1;
    // The body the visual sticks to.
    Ref<Body> Target;

    static void Describe(Fields<HitBase>& f);

    int PrespawnCount() const override { return _prespawnCount; }
    float SpawnThreshold() const override { return 0; }
    void OnPop() override;
    void OnPush() override;

    // Places the visual on the struck body, which it then follows. `owner` is the bullet's body.
    virtual void Init(const Ref<Body>& target, const Ref<Body>& owner, Vector3 position);
    virtual void OnFixedUpdate(float deltaTime) {}
    // Keeps the visual where it struck its target.
    void Follow();

    // Back to the hit pool; nothing for one that is there already.
    void MoveToPool();
    void Preload();

    void OnCreate() override;

protected:
    // Takes the visual off its target's list; true when it was on it.
    bool LeaveTarget();
    bool VisualsPlaying() const;

    std::vector<Ref<AnimationPlayer>> _animations;
    std::vector<Ref<ParticleEmitter>> _particles;
    Ref<ScriptableAnimationController> _scriptableAnimationController;
    int32_t _prespawnCount = 10;

private:
    void Gather();

    bool _gathered = false;
    bool _following = false;
    Vector3 _followOffset;
    Quaternion _followRotation;
};

// Sparks or a flash: returns itself once its particles and animations are done.
class Hit final : public HitBase {
public:
    static void Describe(Fields<Hit>& f);

    float SpawnThreshold() const override;
    void OnFixedUpdate(float deltaTime) override;

private:
    float _spawnThreshold = 0.6f;
};

// A burning mark that damages its target for a while, every period, by the bullet's damage per second.
class DamageHit final : public HitBase {
public:
    static void Describe(Fields<DamageHit>& f);

    const DamageValue& Damage() const { return _damage; }

    void OnPop() override;
    void OnPush() override;
    void Init(const Ref<Body>& target, const Ref<Body>& owner, Vector3 position) override;
    void OnFixedUpdate(float deltaTime) override;

private:
    void ApplyDamage();
    void OnTargetDeath(Body& body, DamageReason reason, bool local);
    void Unsubscribe();

    float _timeLimit = 0;
    float _damageMultiplier = 1;
    DamageReason _damageReason = DamageReason::Damage;
    float _period = 0;
    float _time = 0;
    float _periodTime = 0;
    DamageValue _damage;
    Ref<Body> _subscribed;
};

// The one pool of hit visuals. It steps the active ones at the end of each last physics step.
class HitPool final : public PrefabPoolBase<HitBase, HitPool> {
public:
    static constexpr Vector3 ParkingPlace{1000, 0, 0};

    // The main loop calls it in each physics step.
    void OnFixedUpdate(float deltaTime);
    int ActiveHitCount() const;

protected:
    void OnPop(HitBase& instance) override;
    void OnPush(HitBase& instance) override;

private:
    // Room for the active hits and for every one of their slots to come free, so that neither list grows in play.
    void KeepRoom();

    std::vector<Ref<HitBase>> _activeHits;
    std::vector<int> _freeSlots;
};

} // namespace corvane
