#pragma once

#include "base/math/vector.h"
#include "base/routine_runner.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/sound/remembered_chain.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane {

class Animator;
class BodyDamageFilter;
class BonusHolder;
class Bullet;
class CollideItem;
class EffectHolder;
class HitBase;
class AlphaChanger;
class MaterialChanger;
class VisualChanger;
class NetworkId;
class OutgoingDamageScaler;
class Renderer;
class ScreenEffect;
class Ship;
class SpriteFlashController;
class TargetSelectorBase;
class TurretConfig;
class SceneObject;

// What comes with each damage that a body takes.
struct BodyDamageInfo {
    // The amount applied, with the incoming type.
    DamageValue Damage;
    DamageReason Reason = DamageReason::Damage;
    // Decided on this device.
    bool Local = true;
    // Who dealt it; may be absent.
    Ref<Object> Dealer;
};

// One kill set: the body dies once all of these have (see KillByBodySet).
struct BodyList {
    std::vector<Ref<class Body>> List;

    static void Describe(Fields<BodyList>& f);
};

// What makes a battle object hittable: ships, bosses and their parts, turrets, drones, bullets, walls and obstacles.
// It owns hit points, shield and contact damage, the object's side (its layer), whether it can be targeted, and what
// happens when it is hit or dies. Nothing else changes hit points, and everything learns of changes from its events.
//
// A body may be a part of a bigger one. The root drives its parts (layer, reset, step, death, contact damage); parts
// report hit points, damage and death upward. The owner (ship, bullet, wall, carrier slot) steps the body once a
// physics step; a body on a plain object starts and stops with it.
class Body : public GameplayBehaviour {
public:
    // A body counts as dead below this.
    static constexpr float DeadHitpoints = 0.01f;

    static void Describe(Fields<Body>& f);

    // Once a physics step after any change, with the first reason since the last one.
    Signal<Body&, DamageReason> HitpointsChangedEvent;
    // With the previous maximum.
    Signal<Body&, float> MaxHitpointsChangedEvent;
    // With the reason and whether it was decided here.
    Signal<Body&, DamageReason, bool> DeathEvent;
    Signal<Body&, const BodyDamageInfo&> DamageEvent;
    // A blocked hit.
    Signal<Body&, DamageType> FakeDamageEvent;
    // Each damage of this body and, at the root, of its parts.
    Signal<Body&, const DamageValue&, DamageReason, bool> AllDamageEvent;
    Signal<Body&, float, DamageReason> HealEvent;

    // Damage, death and removal.
    // `position` zero stands for the spawn slot.
    void ApplyDamage(const DamageValue& damage, Vector2 position, bool isLocal, DamageReason reason,
                     const Ref<Object>& damageDealer);
    void ApplyFakeDamage(const DamageValue& damage, Vector2 position, const Ref<Object>& damageDealer);
    void Kill(DamageReason reason);
    void BeforeNetworkDestroy(DamageReason reason);
    void DestroyBody(DamageReason reason);
    void MakeCollectables(DamageReason reason);
    Routine PreloadEnumerator(int count);
    // A change that the co-op partner reports: the negated damage.
    void HitpointsChangedMessage(float value);

    // Hit points and shield.
    float Hitpoints() const { return _hitpoints; }
    float HitpointsMax() const { return _hitpointsMax; }
    // Only stores and raises MaxHitpointsChangedEvent.
    void SetHitpointsMax(float value);
    float ShieldMax() const { return _shieldMax; }
    void Heal(float value, DamageReason reason);
    void ChangeHitpoints(float value);
    void SetHitpoints(float value, DamageReason reason);
    // Hit points rise with the maximum, and never fall with it.
    void ChangeMaxHitpoints(float value);
    void ChangeMaxShield(float value);
    void SetHealMuliplier(float value) { HealMultiplier = value; }
    void SetImmortal(bool value) { ForceImmortal = value; }
    void SetAllowOffscreenDamage(bool value) { _allowOffscreenDamage = value; }
    void ResetState();
    void ResetChildHitpoints(float max);

    // Contact damage, on this body and all its parts.
    void SetDamage(const DamageValue& value, bool once);
    // The root's contact damage.
    const DamageValue& Damage() const;
    void SetEthereal(bool value);

    // Layers.
    void SetBodyLayerDefault(BodyLayer layer, bool useCollideType);
    void SetBodyLayer(BodyLayer layer, bool useCollideType);
    void ResetBodyLayer() { SetBodyLayer(BodyLayerDefault, true); }
    static const std::vector<BodyLayer>& Layers();

    // Damage chains.
    DamageValue FilterDamage(const DamageValue& damage) const;
    DamageValue ScaleOutgoingDamage(const DamageValue& damage, const Body& target) const;
    void AddOutgoingDamageItem(IDamageScaler* item);
    void RemoveOutgoingDamageItem(IDamageScaler* item);
    void ClearOutgoingDamageItems();
    const std::vector<IDamageScaler*>& OutgoingDamageItems() const;

    // Ids from a battle-wide counter, so that a bullet remembers whom it hit without holding them.
    uint32_t GetBodyId() const { return _bodyId; }
    void SetBodyId();
    static void ResetBodyIdCounter();

    // Driven by the owner, or by the object's enabling. Starting twice registers once.
    void OnFixedUpdate();
    // Asks for what the step reads of the body, ahead of its turn in a loop over many.
    void PrefetchStep() const;
    void OnBodyStart();
    void OnBodyStop();
    // Gathers the parts, holders, filters and colliders from the template's hierarchy, where they are not set.
    void OnPrepare() override;

    // State.
    bool IsDead() const { return _hitpoints < DeadHitpoints; }
    bool IsKilled() const { return IsDead() && _hitpointsMax > 0; }
    bool AllowTargetSelection() const { return IsTargetable && !IsDead(); }
    bool Enabled() const { return _enabled; }
    // Its network id has an object id.
    bool IsNetworkItem() const;
    bool IsImmortal() const { return ForceImmortal && BodyLayerDefault != BodyLayer::LocalPlayer && !IsDead(); }
    bool Active() const;
    const CollectableMakerLink& Collectables() const;
    SceneObject& SpawnSlot() const;
    Vector3 Velocity() const;
    Vector3 Position() const;
    const std::string& BodyTag() const { return _bodyTag; }
    void SetBodyTag(std::string tag) { _bodyTag = std::move(tag); }
    CollisionType GetCollisionType() const { return _collisionType; }
    const Ref<Body>& ParentBody() const { return _parentBody; }
    bool IsRoot() const { return !_parentBody; }
    // Stands as a root of its own: for a body that was gathered into the body above it in the scene, but is placed
    // there at run time and is none of its parts. A started body starts as a root would.
    void Detach();
    const std::vector<Ref<Body>>& Childs() const { return _childs; }
    const Ref<corvane::Ship>& Ship() const { return _ship; }
    const Ref<corvane::Bullet>& Bullet() const { return _bullet; }
    const Ref<corvane::EffectHolder>& EffectHolder() const { return _effectHolder; }
    const Ref<corvane::BonusHolder>& BonusHolder() const { return _bonusHolder; }
    const Ref<corvane::NetworkId>& NetworkId() const { return _networkId; }
    const Ref<corvane::TargetSelectorBase>& TargetSelector() const { return _targetSelector; }
    const std::vector<Ref<CollideItem>>& CollideItems() const { return _collideItems; }
    const std::vector<Ref<BodyDamageFilter>>& DamageFilters() const { return _damageFilters; }
    const std::vector<Ref<HitBase>>& HitsOnBody() const { return _hitsOnBody; }
    // A hit visual that sticks to this body, and one that leaves it; false when it was not on it.
    void AddHitOnBody(const Ref<HitBase>& hit) { _hitsOnBody.push_back(hit); }
    bool RemoveHitOnBody(const Ref<HitBase>& hit) { return std::erase(_hitsOnBody, hit) > 0; }

    int BodyIndex() const { return _bodyIndex; }
    void SetBodyIndex(int index) { _bodyIndex = index; }
    int TargetIndex() const { return _targetIndex; }
    void SetTargetIndex(int index) { _targetIndex = index; }
    int Version() const { return _version; }

    // What every step reads of a body, together at the front of its own fields, so that the step of a body with nothing
    // to do reads a single line of it.
    bool IsTargetable = true;
    float AutoDestroyTimeout = 0;

private:
    bool _isTargetableOld = false;
    bool _enabled = false;
    bool _hitpointsChangeHandler = false;
    int _version = 0;
    float _hitpoints = 0;
    float _startTime = 0;
    Ref<Body> _parentBody;
    std::vector<Ref<Body>> _childs; // May hold the body itself, which every loop skips.

public:
    // Authored.
    bool ForceImmortal = false;
    SceneObjectLink DamageEffect;
    float DamageQuakePower = 0;
    SceneObjectLink DestroyEffect;
    std::vector<SceneObjectLink> DestroyEffects;
    bool DestroyAtRandom = true;
    std::vector<Ref<ScreenEffect>> ScreenEffects;
    std::vector<Ref<SceneObject>> HideAfterDestroy;
    std::vector<Ref<SceneObject>> ShowAfterDestroy;
    std::vector<SceneObjectLink> CreateAfterDestroy;
    SoundEventsChainLink OnDieSound;
    SoundEventsChainLink OnHitSound;
    SoundEventsChainLink OnFakeHitSound;
    SoundEventsChainLink OnIdleSound;
    TagConfigLink Tag;
    bool ReportDeathToParent = false;
    int32_t ReportKillCount = 1;
    int32_t ReportCustomCount = 0;
    bool ReportHpToAnimator = true;
    DamageReason AutoDestroyReason = DamageReason::Destroy;
    bool DisallowHitpointsSync = false;
    DamageReason KillByBodyDamageReason = DamageReason::Damage;
    std::vector<BodyList> KillByBodySet;

    // Run time.
    float Shield = 0;
    float HealMultiplier = 1;
    bool DamageOnce = false;
    // A part that the root's reset leaves alone.
    bool InTouchable = false;
    BodyLayer BodyLayerDefault = BodyLayer::None;
    BodyLayer CurrentLayer = BodyLayer::None;
    bool SkipRestoreVisualAutoResetFlag = false;
    // Also receives this body's reports: the body that sums its parts.
    Ref<Body> AnimatorProxyBody;
    // The carrier turret that this body belongs to.
    Ptr<TurretConfig> Turret;
    CollectableMakerLink CollectablesOverride;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReportChildHpChange(Body& from);
    void DieFromDamage(DamageReason reason, bool isLocal);
    void DispatchDeath(DamageReason reason, bool local);
    void RealDestroyBody(DamageReason reason);
    void ShowDestroyEffect(DamageReason reason);
    Routine DestroyAfter(float delay, int version, DamageReason reason);
    void ReturnHitsOnBody();
    void SubscribeParts();
    void UnsubscribeParts();
    void OnPartDamage(Body& part, const BodyDamageInfo& info);
    void OnPartDeath(Body& part, DamageReason reason, bool local);
    void SubscribeKillSets();
    void UnsubscribeKillSets();
    void OnKillSetDeath(Body& body, DamageReason reason, bool local);
    void SendHitpoints(const DamageValue& damage);
    void PlaySound(const SoundEventsChainLink& sound) const;
    void PlaySound(const SoundEventsChainLink& sound, RememberedChain& chain) const;
    template <class Visit>
    void ForEachPart(Visit visit) const;
    void MarkHitpointsChanged(DamageReason reason);
    // A body that sums its parts takes their hit points and maxima; false for any other.
    bool SumParts();
    void ShowDamageEffect(DamageReason reason, Vector2 position);
    void ShowHit(DamageReason reason, const Ref<Object>& damageDealer);
    void ApplyLayer(bool useCollideType);
    void UpdateIsTargetable();
    bool IsForeignHitOnPlayerShip(bool isLocal) const;

    // Authored.
    float _hitpointsMax = 0;
    float _shieldMax = 0;
    float _hitpointsScale = 1;
    bool _hitpointsFromChildren = false;
    std::string _bodyTag;
    CollisionType _collisionType = CollisionType::Player;
    CollectableMakerLink _collectables;
    Ref<SceneObject> _collectablesSlot;
    float _destroyVisualDelay = 0;
    bool _allowOffscreenDamage = false;
    HitLink _damageHit;
    HitLink _destroyHit;
    std::vector<HitLink> _destroyHits;
    bool _showEffectsOnTimeout = false;
    int32_t _animatorHitPointsId = 0;

    // Gathered from the template's hierarchy.
    Ref<corvane::NetworkId> _networkId;
    Ref<corvane::Bullet> _bullet;
    Ref<corvane::Ship> _ship;
    Ref<corvane::EffectHolder> _effectHolder;
    Ref<corvane::BonusHolder> _bonusHolder;
    Ref<SpriteFlashController> _flashController;
    std::vector<Ref<AlphaChanger>> _alphaChangers;
    std::vector<Ref<MaterialChanger>> _materialChangers;
    std::vector<Ref<VisualChanger>> _visualChangers;
    std::vector<Ref<Renderer>> _renders;
    std::vector<Ref<BodyDamageFilter>> _damageFilters;
    std::vector<Ref<CollideItem>> _collideItems;
    Ref<Animator> _animator;
    Ref<corvane::TargetSelectorBase> _targetSelector;

    // Run time.
    DamageValue _damage;
    uint32_t _bodyId = 0;
    // Raised by each dispatched death, so that a hit can tell whether its listeners have already killed the body.
    uint32_t _deaths = 0;
    int _bodyIndex = -1;
    int _targetIndex = -1;
    bool _defaultIsTargetable = true;
    DamageReason _hitpointsChangeReason = DamageReason::Damage;
    RoutineHandle _destroyRoutine;
    std::vector<Ref<HitBase>> _hitsOnBody;
    std::unique_ptr<OutgoingDamageScaler> _outgoingDamageScaler;
    // The chains of the sounds that every hit and every death play.
    mutable RememberedChain _hitChain;
    mutable RememberedChain _fakeHitChain;
    mutable RememberedChain _dieChain;
};

template <class Visit>
void Body::ForEachPart(Visit visit) const {
    // By index and by value: a part's handlers may change the list.
    for (size_t index = 0; index < _childs.size(); ++index)
        if (const Ref<Body> part = _childs[index]; part && part.Get() != this)
            visit(*part);
}

} // namespace corvane
