/*
 * Keeps hit points, shield, layer, contact damage and target registration in step over a tree of
 * bodies. OnPrepare gathers the tree and OnBodyStart resets and registers it, after which the
 * root's OnFixedUpdate steps its direct parts. Commands run down from the root, while hit point
 * reports climb through ReportChildHpChange to the root's animator, and part damage and deaths
 * climb through events. SetHitpoints and Heal only mark a change, and a later step raises one
 * HitpointsChangedEvent for it. OnBodyStop takes the registrations back and may raise the death of
 * a body stopped alive.
 */
#include "game/model/battle/combat/body.h"

#include "base/fields/fields.h"
#include "base/prefetch.h"
#include "engine/animation/animator.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/camera_effects.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/combat/appearance_changers.h"
#include "game/model/battle/combat/body_damage_filter.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/controller/battle_clock.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/battle/targeting/target_selector.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/battle/visuals/sprite_flash.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/coop/network_id.h"

#include <algorithm>

namespace corvane {

namespace {

// Set for the body that owns the animator; its parts use their own _animatorHitPointsId instead.
const AnimatorId MainHitpointsId("main_hitpoints");
// Hit visuals that a body carries at once, before its list of them grows: a boss under fire carries a few.
constexpr size_t HitsOnBodyRoom = 16;

} // namespace

void BodyList::Describe(Fields<BodyList>& f) {
    f("List", &BodyList::List);
}

// Each string is paired with a member but need not match its name, so a member can be renamed
// without touching the string.
void Body::Describe(Fields<Body>& f) {
    f("HitpointsMax", &Body::_hitpointsMax);
    f("ShieldMax", &Body::_shieldMax);
    f("HitpointsScale", &Body::_hitpointsScale);
    f("HitpointsFromChildren", &Body::_hitpointsFromChildren);
    f("ForceImmortal", &Body::ForceImmortal);
    f("BodyTag", &Body::_bodyTag);
    f("CollisionType", &Body::_collisionType);
    f("Collectables", &Body::_collectables);
    f("CollectablesSlot", &Body::_collectablesSlot);
    f("DestroyVisualDelay", &Body::_destroyVisualDelay);
    f("AllowOffscreenDamage", &Body::_allowOffscreenDamage);
    f("IsTargetable", &Body::IsTargetable);
    f("DamageEffect", &Body::DamageEffect);
    f("DamageHit", &Body::_damageHit);
    f("DamageQuakePower", &Body::DamageQuakePower);
    f("DestroyEffect", &Body::DestroyEffect);
    f("DestroyHit", &Body::_destroyHit);
    f("DestroyEffects", &Body::DestroyEffects);
    f("DestroyHits", &Body::_destroyHits);
    f("DestroyAtRandom", &Body::DestroyAtRandom);
    f("ScreenEffects", &Body::ScreenEffects);
    f("HideAfterDestroy", &Body::HideAfterDestroy);
    f("ShowAfterDestroy", &Body::ShowAfterDestroy);
    f("CreateAfterDestroy", &Body::CreateAfterDestroy);
    f("OnDieSound", &Body::OnDieSound);
    f("OnHitSound", &Body::OnHitSound);
    f("OnFakeHitSound", &Body::OnFakeHitSound);
    f("OnIdleSound", &Body::OnIdleSound);
    f("Tag", &Body::Tag);
    f("ReportDeathToParent", &Body::ReportDeathToParent);
    f("ReportKillCount", &Body::ReportKillCount);
    f("ReportCustomCount", &Body::ReportCustomCount);
    f("ReportHpToAnimator", &Body::ReportHpToAnimator);
    f("AutoDestroyTimeout", &Body::AutoDestroyTimeout);
    f("AutoDestroyReason", &Body::AutoDestroyReason);
    f("DisallowHitpointsSync", &Body::DisallowHitpointsSync);
    f("KillByBodyDamageReason", &Body::KillByBodyDamageReason);
    f("KillByBodySet", &Body::KillByBodySet);
    f("ShowEffectsOnTimeout", &Body::_showEffectsOnTimeout);
    f("AnimatorHitPointsId", &Body::_animatorHitPointsId);
    f("ParentBody", &Body::_parentBody);
    f("Childs", &Body::_childs);
    f("Animator", &Body::_animator);
    // Gathered by OnPrepare; listed so that copies of the template keep them.
    f("NetworkId", &Body::_networkId);
    f("Bullet", &Body::_bullet);
    f("Ship", &Body::_ship);
    f("EffectHolder", &Body::_effectHolder);
    f("BonusHolder", &Body::_bonusHolder);
    f("FlashController", &Body::_flashController);
    f("Renders", &Body::_renders);
    f("DamageFilters", &Body::_damageFilters);
    f("CollideItems", &Body::_collideItems);
}

const std::vector<BodyLayer>& Body::Layers() {
    // Built once, at the first call, from the enum's own entries, so a layer added to the enum
    // appears here with no change.
    static const std::vector<BodyLayer> layers = [] {
        std::vector<BodyLayer> all;
        for (const EnumInfo::Entry& entry : EnumInfoOf(BodyLayer()).Entries())
            all.push_back(static_cast<BodyLayer>(entry.Value));
        return all;
    }();
    return layers;
}

namespace {

// The last id handed out, shared by all bodies.
uint32_t BodyIdCounter = 0;

} // namespace

// Fills only what is still null or empty, so values set in the template survive and a second run,
// from OnCreate, does no harm.
void Body::OnPrepare() {
    SceneObject& node = Node();
    if (!_parentBody && node.Parent())
        _parentBody = node.Parent()->GetComponentInParent<Body>(Inactive::Include);
    // Takes only parts whose nearest body above is this one. With A over B over C, A gathers B,
    // and C goes to B.
    if (_childs.empty())
        for (const Ref<Body>& part : node.GetComponentsInChildren<Body>(Inactive::Include))
            if (part.Get() != this && part->Node().Parent() &&
                part->Node().Parent()->GetComponentInParent<Body>(Inactive::Include).Get() == this)
                _childs.push_back(part);
    if (!_ship)
        _ship = node.GetComponent<corvane::Ship>();
    if (!_bullet)
        _bullet = node.GetComponent<corvane::Bullet>();
    if (!_effectHolder)
        _effectHolder = node.GetComponent<corvane::EffectHolder>();
    if (!_bonusHolder)
        _bonusHolder = node.GetComponent<corvane::BonusHolder>();
    if (!_networkId)
        _networkId = node.GetComponent<corvane::NetworkId>();
    if (!_animator)
        _animator = node.GetComponent<Animator>();
    // The target selector and the alpha, material and visual changers are not listed in Describe,
    // so a copy relies on the OnPrepare call in OnCreate to find them.
    if (!_targetSelector)
        _targetSelector = node.GetComponent<TargetSelectorBase>();
    if (_damageFilters.empty())
        _damageFilters = node.GetComponents<BodyDamageFilter>();
    if (!_flashController)
        _flashController = node.GetComponent<SpriteFlashController>();
    if (_alphaChangers.empty())
        _alphaChangers = node.GetComponents<AlphaChanger>();
    if (_materialChangers.empty())
        _materialChangers = node.GetComponents<MaterialChanger>();
    if (_visualChangers.empty())
        _visualChangers = node.GetComponents<VisualChanger>();
    // A collider under a part belongs to that part: an item is kept only when the nearest body at
    // or above it is this one.
    if (_collideItems.empty())
        for (const Ref<CollideItem>& item : node.GetComponentsInChildren<CollideItem>(Inactive::Include))
            if (item->Node().GetComponentInParent<Body>(Inactive::Include).Get() == this)
                _collideItems.push_back(item);
}

void Body::OnCreate() {
    // A body added at run time has no template to have gathered from.
    OnPrepare();
    // The list of hit visuals gets its room as the body is made, not at its first hit in play. A bullet's body is
    // never struck by a visual's bullet.
    if (!_bullet)
        _hitsOnBody.reserve(HitsOnBodyRoom);
    // Remembers the value set up at creation, because IsTargetable may be changed in play and
    // OnBodyStart has to restore it.
    _defaultIsTargetable = IsTargetable;
    // A summing body makes itself the proxy of its parts, so ReportChildHpChange reaches it by
    // that link as well as through _parentBody.
    if (_hitpointsFromChildren)
        ForEachPart([&](Body& part) { part.AnimatorProxyBody = this; });
}

void Body::OnEnable() {
    OnBodyStart();
}

void Body::OnDisable() {
    StopRoutine(_destroyRoutine);
    OnBodyStop();
}

// Hit points and shield

void Body::SetHitpointsMax(float value) {
    const float previous = _hitpointsMax;
    _hitpointsMax = value;
    MaxHitpointsChangedEvent(*this, previous);
}

void Body::ChangeHitpoints(float value) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. Nothing is marked here, so this change alone raises no HitpointsChangedEvent;
    // SetHitpoints adds that.
    _hitpoints = std::clamp(value, 0.0f, std::max(0.0f, _hitpointsMax));
    ReportChildHpChange(*this);
}

void Body::SetHitpoints(float value, DamageReason reason) {
    ChangeHitpoints(value);
    MarkHitpointsChanged(reason);
}

// A raised maximum adds the difference: 30 of 100 raised to 150 becomes 80 of 150. A lowered one
// only cuts off the excess: 30 of 100 lowered to 50 stays 30, while 80 becomes 50.
void Body::ChangeMaxHitpoints(float value) {
    const float previous = _hitpointsMax;
    _hitpointsMax = value;
    if (value > previous)
        _hitpoints += value - previous;
    _hitpoints = std::clamp(_hitpoints, 0.0f, std::max(0.0f, _hitpointsMax));
    ReportChildHpChange(*this);
    MaxHitpointsChangedEvent(*this, previous);
}

// Shield moves only when the maximum rises: 10 of 20 raised to 50 becomes 40 of 50.
void Body::ChangeMaxShield(float value) {
    const float previous = _shieldMax;
    _shieldMax = value;
    if (value > previous)
        Shield = std::clamp(Shield + (value - previous), 0.0f, std::max(0.0f, value));
}

// A multiplier of zero or less counts as none, so the plain value is healed; it cannot be used to
// switch healing off.
void Body::Heal(float value, DamageReason reason) {
    // Also on a dead body: whether it dies is decided after the damage events.
    const float amount = HealMultiplier > 0 ? value * HealMultiplier : value;
    _hitpoints = std::clamp(_hitpoints + amount, 0.0f, std::max(0.0f, _hitpointsMax));
    ReportChildHpChange(*this);
    MarkHitpointsChanged(reason);
    // Listeners get the scaled amount, not the gain: 20 at a multiplier of 1.5 on a body with 90
    // of 100 ends at 100 and reports 30.
    HealEvent(*this, amount, reason);
}

// Only notes the change for OnFixedUpdate to raise. Damage followed by a heal before the next step
// gives one event, with the damage's reason.
void Body::MarkHitpointsChanged(DamageReason reason) {
    // The first reason since the last raise is the one that the step reports.
    if (_hitpointsChangeHandler)
        return;
    _hitpointsChangeHandler = true;
    _hitpointsChangeReason = reason;
}

// Fills hit points and shield without marking a change, so a reset raises no
// HitpointsChangedEvent. A part stops after itself; only a root goes on to its parts.
void Body::ResetState() {
    _hitpoints = std::max(0.0f, _hitpointsMax);
    ReportChildHpChange(*this);
    Shield = _shieldMax;
    if (_parentBody)
        return;
    ForEachPart([&](Body& part) {
        if (part.InTouchable)
            return;
        part.ResetChildHitpoints(_hitpointsMax);
        // Comes after the reset, because activating the object can run the part's OnBodyStart,
        // which fills hit points up to the maximum that has just been set.
        part.Node().SetActive(true);
    });
}

// The part's maximum is a share of the one passed in: a scale of 0.25 under a root with 400 gives
// 100, whatever the part held before.
void Body::ResetChildHitpoints(float max) {
    _hitpointsMax = _hitpointsScale * max;
    ResetState();
}

// A dead part adds nothing to the hit points but still counts in the maximum: parts at 40 of 50
// and 0 of 50 sum to 40 of 100.
bool Body::SumParts() {
    if (!_hitpointsFromChildren || _childs.empty())
        return false;
    float hitpoints = 0;
    float maximum = 0;
    for (const Ref<Body>& part : _childs) {
        if (!part || part.Get() == this)
            continue;
        if (part->_hitpoints >= DeadHitpoints)
            hitpoints += part->_hitpoints;
        maximum += part->_hitpointsMax;
    }
    _hitpoints = hitpoints;
    _hitpointsMax = maximum;
    return true;
}

// Climbs parent by parent, handing on the body that changed, until the root passes its share to
// the animator. Sums are refreshed on the way, so a summing body's hit points are overwritten by
// those of its parts at each report.
void Body::ReportChildHpChange(Body& from) {
    if (_parentBody) {
        _parentBody->ReportChildHpChange(from);
        if (AnimatorProxyBody)
            AnimatorProxyBody->ReportChildHpChange(from);
        // A part that sums its own parts tells its parent of its new sum.
        if (SumParts())
            _parentBody->ReportChildHpChange(*this);
        return;
    }
    if (AnimatorProxyBody)
        AnimatorProxyBody->ReportChildHpChange(from);
    SumParts();
    if (!from.ReportHpToAnimator || !_animator || !_animator->Controller())
        return;
    // The animator gets a fraction, so 25 of 100 is sent as 0.25; a maximum of zero gives 0
    // instead of a division by zero.
    const float share = from._hitpointsMax > 0 ? from._hitpoints / from._hitpointsMax : 0.0f;
    _animator->SetFloat(&from == this ? MainHitpointsId : AnimatorId(from._animatorHitPointsId), share);
}

// Contact damage, layers and scalers

const DamageValue& Body::Damage() const {
    const Body* root = this;
    while (root->_parentBody)
        root = root->_parentBody.Get();
    return root->_damage;
}

// Writes the value at every level below, yet Damage() reads only the root's copy. Calling this on
// a part therefore leaves what Damage() returns unchanged, though the part's DamageOnce does
// change.
void Body::SetDamage(const DamageValue& value, bool once) {
    _damage = value;
    DamageOnce = once;
    ForEachPart([&](Body& part) { part.SetDamage(value, once); });
}

void Body::SetEthereal(bool value) {
    for (const Ref<CollideItem>& item : _collideItems)
        if (item && item->Collider)
            item->Collider->SetTrigger(value);
}

// The body leaves the target manager before its layer changes and registers again afterwards, so
// it is never registered across the change. A stopped or untargetable body stays out.
void Body::SetBodyLayerDefault(BodyLayer layer, bool useCollideType) {
    if (const Ref<TargetManager> targets = TargetManager::GetOptional())
        targets->Unregister(*this);
    BodyLayerDefault = layer;
    CurrentLayer = layer;
    if (IsTargetable && _enabled)
        TargetManager::Instance().Register(*this);
    ApplyLayer(useCollideType);
    if (!_parentBody)
        ForEachPart([&](Body& part) { part.SetBodyLayerDefault(layer, useCollideType); });
}

// Changes only the current layer and keeps BodyLayerDefault, which is what lets ResetBodyLayer
// return to it.
void Body::SetBodyLayer(BodyLayer layer, bool useCollideType) {
    CurrentLayer = layer;
    ApplyLayer(useCollideType);
    if (!_parentBody)
        ForEachPart([&](Body& part) { part.SetBodyLayer(layer, useCollideType); });
}

void Body::ApplyLayer(bool useCollideType) {
    for (const Ref<CollideItem>& item : _collideItems)
        if (item)
            item->Apply(CurrentLayer, useCollideType);
    if (_flashController)
        _flashController->Apply(CurrentLayer);
    for (const Ref<AlphaChanger>& changer : _alphaChangers)
        if (changer)
            changer->Apply(CurrentLayer);
    for (const Ref<MaterialChanger>& changer : _materialChangers)
        if (changer)
            changer->Apply(CurrentLayer);
    for (const Ref<VisualChanger>& changer : _visualChangers)
        if (changer)
            changer->Apply(CurrentLayer);
    // Only a renderer still on layer 0 is moved; one that already has another layer keeps it.
    for (const Ref<Renderer>& renderer : _renders)
        if (renderer && renderer->Node().Layer() == 0)
            renderer->Node().SetLayer(static_cast<int>(CurrentLayer));
}

// Filters run from the struck body up to the root, each taking the result of the one before, and
// the root's effect holder comes last. Where filters are not commutative, moving one to another
// level changes the damage.
DamageValue Body::FilterDamage(const DamageValue& damage) const {
    DamageValue filtered = damage;
    const Body* root = this;
    for (const Body* body = this; body; body = body->_parentBody.Get()) {
        root = body;
        if (body->_damageFilters.empty())
            continue;
        // The list of one body is short and fixed; this asks nothing of the heap once warm.
        thread_local std::vector<IDamageFilter*> filters;
        filters.clear();
        for (const Ref<BodyDamageFilter>& filter : body->_damageFilters)
            if (filter)
                filters.push_back(filter.Get());
        filtered = DamageUtils::ApplyFilters(filtered, filters);
    }
    if (root->_effectHolder)
        filtered = root->_effectHolder->DamageFilter(filtered);
    return filtered;
}

// Only the root's scaler counts, so items added to a part have no effect on what that part deals.
// Without a scaler the damage passes unchanged.
DamageValue Body::ScaleOutgoingDamage(const DamageValue& damage, const Body& target) const {
    const Body* root = this;
    while (root->_parentBody)
        root = root->_parentBody.Get();
    return root->_outgoingDamageScaler ? root->_outgoingDamageScaler->ScaleOutgoingDamage(damage, target) : damage;
}

void Body::AddOutgoingDamageItem(IDamageScaler* item) {
    if (!item)
        return;
    if (!_outgoingDamageScaler)
        _outgoingDamageScaler = std::make_unique<OutgoingDamageScaler>();
    _outgoingDamageScaler->AddItem(item);
}

void Body::RemoveOutgoingDamageItem(IDamageScaler* item) {
    if (item && _outgoingDamageScaler)
        _outgoingDamageScaler->RemoveItem(item);
}

void Body::ClearOutgoingDamageItems() {
    if (_outgoingDamageScaler)
        _outgoingDamageScaler->ClearItems();
}

const std::vector<IDamageScaler*>& Body::OutgoingDamageItems() const {
    // The method returns a reference, so a body without a scaler needs a lasting empty list to
    // refer to.
    static const std::vector<IDamageScaler*> none;
    return _outgoingDamageScaler ? _outgoingDamageScaler->Items() : none;
}

// Ids, state and lifecycle

void Body::SetBodyId() {
    // Raised before use, so the first id after a reset is 1 and 0 is left for a body that has
    // never been given one.
    _bodyId = ++BodyIdCounter;
}

// Bodies that already hold an id keep it, and new ones count from 1 again, so ids can repeat if
// bodies from before the reset are still in use.
void Body::ResetBodyIdCounter() {
    BodyIdCounter = 0;
}

bool Body::Active() const {
    return !IsBeingDestroyed() && Node().IsActiveInHierarchy();
}

const CollectableMakerLink& Body::Collectables() const {
    return CollectablesOverride ? CollectablesOverride : _collectables;
}

SceneObject& Body::SpawnSlot() const {
    return _collectablesSlot ? *_collectablesSlot : Node();
}

// Asks only the ship or bullet held by this body, the ship first. A part with neither reports zero
// even while its root moves.
Vector3 Body::Velocity() const {
    if (_ship)
        return _ship->Velocity();
    if (_bullet)
        return _bullet->Velocity();
    return {};
}

Vector3 Body::Position() const {
    return Node().Position();
}

// IsTargetable is a public field that can be written without a call, so the step compares it with
// the last seen value and touches the target manager only when they differ.
void Body::UpdateIsTargetable() {
    if (IsTargetable == _isTargetableOld)
        return;
    _isTargetableOld = IsTargetable;
    // A stopped body is no target, whatever it says.
    if (IsTargetable && _enabled)
        TargetManager::Instance().Register(*this);
    else if (const Ref<TargetManager> targets = TargetManager::GetOptional())
        targets->Unregister(*this);
}

void Body::PrefetchStep() const {
    // The fields are read from the first to the last, which may lie on two lines.
    const auto* first = reinterpret_cast<const char*>(&IsTargetable);
    // One past _childs, less one byte, is its last byte. A field that the idle step reads must
    // stay declared between IsTargetable and _childs to be covered.
    const auto* last = reinterpret_cast<const char*>(&_childs + 1) - 1;
    Prefetch(first);
    Prefetch(last);
}

void Body::OnFixedUpdate() {
    UpdateIsTargetable();
    if (!_enabled)
        return;
    // Most bodies, a bullet's among them, have nothing to do in a step, which the fields at the front of the body tell
    // without a share in it: that is taken only for the listeners that the rest may call.
    const bool drivesParts = !_parentBody && !_childs.empty();
    if (!drivesParts && !_hitpointsChangeHandler && (AutoDestroyTimeout <= 0 || IsDead()))
        return;
    // Listeners below may drop the last other reference to this body; the share keeps it alive
    // until the step returns.
    const Ptr<Body> held(this);
    if (drivesParts)
        ForEachPart([](Body& part) { part.OnFixedUpdate(); });
    // The mark is cleared before the event is raised, so a change made by a listener is marked
    // anew and reported in a later step rather than lost.
    if (std::exchange(_hitpointsChangeHandler, false))
        HitpointsChangedEvent(*this, _hitpointsChangeReason);
    // Asked again because a listener may have killed the body just now.
    if (IsDead())
        return;
    // The comparison is strict: started at 10 with a timeout of 3, the body dies in the first step
    // whose clock is past 13. A timeout of zero or less never expires.
    if (AutoDestroyTimeout > 0 && BattleClock::Fixed() - _startTime > AutoDestroyTimeout)
        Kill(AutoDestroyReason);
}

void Body::OnBodyStart() {
    SetBodyId();
    if (!_parentBody)
        BodyManager::Register(*this);
    IsTargetable = _defaultIsTargetable;
    ++_version;
    // The flag skips the restoring of visuals for one start only, since it is cleared right after.
    if (!SkipRestoreVisualAutoResetFlag) {
        for (const Ref<SceneObject>& object : ShowAfterDestroy)
            if (object)
                object->SetActive(false);
        for (const Ref<SceneObject>& object : HideAfterDestroy)
            if (object)
                object->SetActive(true);
    }
    SkipRestoreVisualAutoResetFlag = false;
    _startTime = BattleClock::Fixed();
    HealMultiplier = 1;
    _hitpointsChangeHandler = false;
    ResetState();
    if (IsTargetable)
        TargetManager::Instance().Register(*this);
    // Recorded together with the registration, so the next step does not see a difference and
    // register a second time.
    _isTargetableOld = IsTargetable;
    PlaySound(OnIdleSound);
    if (!_parentBody)
        SubscribeParts();
    SubscribeKillSets();
    // Set last: until here SetBodyLayerDefault and Detach treat the body as stopped and leave
    // registration to this method.
    _enabled = true;
}

void Body::OnBodyStop() {
    BodyManager::Unregister(*this);
    const Ptr<Body> held(this);
    const bool living = !IsDead();
    // A body already dead has had its death and gets no second one. A living part stopped under a
    // living parent goes silently, without a death event.
    if (living && (!_parentBody || _parentBody->IsDead())) {
        _hitpoints = 0;
        ReportChildHpChange(*this);
        DispatchDeath(DamageReason::Destroy, true);
    }
    // Cleared only after the death is dispatched, so its listeners still see the body as enabled.
    _enabled = false;
    UnsubscribeKillSets();
    ClearOutgoingDamageItems();
    _hitpointsChangeHandler = false;
    if (OnIdleSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            if (const Ptr<SoundEventsChain> chain = OnIdleSound.Config())
                sounds->Stop(Ref<Object>(this), *chain);
    // Unlike a start, a stop accepts that there may be no manager left, for which GetOptional is
    // checked.
    if (const Ref<TargetManager> targets = TargetManager::GetOptional())
        targets->Unregister(*this);
}

void Body::SubscribeParts() {
    // Stopping does not unsubscribe the parts, so a restarted body would otherwise hear each event
    // twice.
    UnsubscribeParts();
    ForEachPart([&](Body& part) {
        part.DamageEvent.Add(this, &Body::OnPartDamage);
        if (part.ReportDeathToParent)
            part.DeathEvent.Add(this, &Body::OnPartDeath);
    });
}

void Body::UnsubscribeParts() {
    ForEachPart([&](Body& part) {
        part.DamageEvent.Remove(this, &Body::OnPartDamage);
        part.DeathEvent.Remove(this, &Body::OnPartDeath);
    });
}

// Cuts both directions of the link: the parent's handlers and its list entry go along with
// _parentBody.
void Body::Detach() {
    const Ref<Body> parent = std::exchange(_parentBody, nullptr);
    if (!parent)
        return;
    DamageEvent.Remove(parent.Get(), &Body::OnPartDamage);
    DeathEvent.Remove(parent.Get(), &Body::OnPartDeath);
    std::erase_if(parent->_childs, [&](const Ref<Body>& part) { return part.Get() == this; });
    // A stopped body needs nothing more, as OnBodyStart will treat it as a root. A started one
    // skipped the root's steps while it was a part, so they are made up below.
    if (!_enabled)
        return;
    BodyManager::Register(*this);
    SubscribeParts();
}

// The first argument is the struck part, not this body, and the dealer is not passed on.
void Body::OnPartDamage(Body& part, const BodyDamageInfo& info) {
    AllDamageEvent(part, info.Damage, info.Reason, info.Local);
}

// Raises this body's own DeathEvent with the part as its first argument. A listener on a root must
// compare that body with the root before taking the event for the root's death.
void Body::OnPartDeath(Body& part, DamageReason reason, bool local) {
    DeathEvent(part, reason, local);
}

const Registered<BodyList, Body> registered;

} // namespace corvane
