/*
 * Keeps a body's hit points within their maximum and carries each change up a tree of bodies.
 * ChangeHitpoints and ChangeMaxHitpoints clamp the value and then call ReportChildHpChange, which
 * climbs to the topmost body; that one may replace its own totals by the sum of its children, and
 * it passes the share of hit points left to its animator. SetHitpoints also records a reason for
 * the change. Damage is read from the same topmost body, so all parts of a tree share one value.
 */
#include "game/battle/combat/body.h"

#include "base/fields/fields.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {

namespace {

const AnimatorId MainHitpointsId("main_hitpoints");

} // namespace

void BodyList::Describe(Fields<BodyList>& f) {
    f("List", &BodyList::List);
}

// The strings are the names the field system knows, and several differ from the member behind
// them, as HitpointsMax does from _hitpointsMax. Renaming a member is harmless to them.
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
}

const std::vector<BodyLayer>& Body::Layers() {
    // Filled once, on the first call, in the order of the enum's entries; later calls return the
    // same vector.
    static const std::vector<BodyLayer> layers = [] {
        std::vector<BodyLayer> all;
        for (const EnumInfo::Entry& entry : EnumInfoOf(BodyLayer()).Entries())
            all.push_back(static_cast<BodyLayer>(entry.Value));
        return all;
    }();
    return layers;
}

// Leaves the current hit points alone and reports nothing to the parents, unlike
// ChangeMaxHitpoints. The event is raised even when the value is the same.
void Body::SetHitpointsMax(float value) {
    const float previous = _hitpointsMax;
    _hitpointsMax = value;
    MaxHitpointsChangedEvent(*this, previous);
}

void Body::ChangeHitpoints(float value) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. A maximum of -5 gives the range 0 to 0.
    _hitpoints = std::clamp(value, 0.0f, std::max(0.0f, _hitpointsMax));
    ReportChildHpChange(*this);
}

void Body::SetHitpoints(float value, DamageReason reason) {
    ChangeHitpoints(value);
    MarkHitpointsChanged(reason);
}

// A raise also grants the difference: 40 of 100 raised to 150 becomes 90 of 150. A lower maximum
// only cuts what exceeds it, so 40 of 100 lowered to 30 becomes 30 of 30.
void Body::ChangeMaxHitpoints(float value) {
    const float previous = _hitpointsMax;
    _hitpointsMax = value;
    if (value > previous)
        _hitpoints += value - previous;
    _hitpoints = std::clamp(_hitpoints, 0.0f, std::max(0.0f, _hitpointsMax));
    // Comes before the event because a topmost body that sums its children overwrites both values
    // here, and listeners then see the final ones.
    ReportChildHpChange(*this);
    MaxHitpointsChangedEvent(*this, previous);
}

void Body::ChangeMaxShield(float value) {
    const float previous = _shieldMax;
    _shieldMax = value;
    if (value > previous)
        Shield = std::clamp(Shield + (value - previous), 0.0f, std::max(0.0f, value));
}

void Body::MarkHitpointsChanged(DamageReason reason) {
    // The first reason since the last raise is the one that the step reports.
    if (_hitpointsChangeHandler)
        return;
    _hitpointsChangeHandler = true;
    _hitpointsChangeReason = reason;
}

// Climbs by recursion while from stays the body that changed. On the way back each level also
// tells its proxy, which climbs its own parents, so neither parents nor proxies may form a loop.
void Body::ReportChildHpChange(Body& from) {
    if (_parentBody) {
        _parentBody->ReportChildHpChange(from);
        if (AnimatorProxyBody)
            AnimatorProxyBody->ReportChildHpChange(from);
        // Only a body without a parent goes on to the sums and the animator.
        return;
    }
    if (AnimatorProxyBody)
        AnimatorProxyBody->ReportChildHpChange(from);
    if (_hitpointsFromChildren && !_childs.empty()) {
        float hitpoints = 0;
        float maximum = 0;
        for (const Ref<Body>& part : _childs) {
            // The list may name this body itself; counting it would add the old total into the new
            // one.
            if (!part || part.Get() == this)
                continue;
            if (part->_hitpoints >= DeadHitpoints)
                hitpoints += part->_hitpoints;
            // Dead parts still count towards the maximum. One part at 30 of 50 beside a dead one
            // of 50 gives 30 of 100, so the share falls as parts die.
            maximum += part->_hitpointsMax;
        }
        // Written directly, as ChangeHitpoints would call this method again without end. No
        // maximum event is raised for the new sum.
        _hitpoints = hitpoints;
        _hitpointsMax = maximum;
    }
    // The flag belongs to the body that changed but the animator to this one, so each part decides
    // for itself whether it is shown.
    if (!from.ReportHpToAnimator || !_animator || !_animator->Controller())
        return;
    const float share = from._hitpointsMax > 0 ? from._hitpoints / from._hitpointsMax : 0.0f;
    // This body's own change goes to main_hitpoints, a part's to the parameter that part names. A
    // maximum of 0 gives a share of 0 instead of a division by zero.
    _animator->SetFloat(&from == this ? MainHitpointsId : AnimatorId(from._animatorHitPointsId), share);
}

bool Body::Active() const {
    return !IsBeingDestroyed() && Node().IsActiveInHierarchy();
}

const DamageValue& Body::Damage() const {
    const Body* root = this;
    while (root->_parentBody)
        root = root->_parentBody.Get();
    return root->_damage;
}

const CollectableMakerLink& Body::Collectables() const {
    // The override, when set, wins over the link that came with the body's fields.
    return CollectablesOverride ? CollectablesOverride : _collectables;
}

SceneObject& Body::SpawnSlot() const {
    return _collectablesSlot ? *_collectablesSlot : Node();
}

Vector3 Body::Position() const {
    return Node().Position();
}

void Body::OnCreate() {
    NotBuilt("the body's life in battle, which the combat code brings");
}
void Body::OnEnable() {
    NotBuilt("the body's life in battle, which the combat code brings");
}
void Body::OnDisable() {
    NotBuilt("the body's life in battle, which the combat code brings");
}

const Registered<BodyList, Body> registered;

} // namespace corvane
