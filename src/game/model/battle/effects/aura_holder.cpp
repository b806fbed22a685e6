/*
 * Turns trigger contacts around an object into calls on the aura effects registered there. Each
 * AuraCollider is a circle on its own child node; a contact fires the area's event first and then
 * goes to the area's holder. The holder picks the processors whose target side fits the layer in
 * the contact and calls them. AddAura and RemoveAura keep one list of processors per aura type and
 * derive the circle's radius and enabled state from it. Those lists hold raw pointers, so a
 * processor has to be removed before it dies.
 */
#include "game/model/battle/effects/aura_holder.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/combat/body_layer.h"

#include <algorithm>

namespace corvane {

Ref<AuraCollider> AuraCollider::MakeAuraCollider(const Ref<SceneObject>& parent, corvane::AuraType type,
                                                 const Ref<corvane::AuraHolder>& holder) {
    const Ref<SceneObject> node = SceneObject::Create("AuraCollider " + ToString(type), parent);
    node->SetLocalPosition(Vector3::Zero);
    node->SetLocalRotation(Quaternion::Identity);
    node->SetLocalScale(Vector3::One);
    const Ref<AuraCollider> area = node->AddComponent<AuraCollider>();
    area->AuraType = type;
    area->_auraHolder = holder;
    return area;
}

void AuraCollider::OnCreate() {
    // A second call keeps the circle that is already there instead of adding another.
    if (_collider)
        return;
    _collider = Node().AddComponent<CircleCollider>();
    _collider->SetTrigger(true);
    _collider->SetRadius(1);
    _collider->SetEnabled(true);
    // Overwrites any layer given through SetLayer before this runs, so an area that needs another
    // layer must set it afterwards.
    Node().SetLayer(static_cast<int>(BodyLayer::LocalPlayerAura));
}

float AuraCollider::Radius() const {
    return _collider ? _collider->Radius() : 0;
}

// Without a circle the value is dropped, not remembered: OnCreate starts from a radius of 1.
void AuraCollider::SetRadius(float radius) {
    if (_collider)
        _collider->SetRadius(radius);
}

void AuraCollider::SetLayer(int layer) {
    Node().SetLayer(layer);
}

void AuraCollider::OnTriggerEnter(const Contact& contact) {
    const Ref<SceneObject> other(&contact.Other.Node());
    AuraEnterEvent(*this, other);
    // Read only after the listeners have run. An area without a holder ends at its event, which
    // still fires.
    if (const Ref<corvane::AuraHolder> holder = _auraHolder)
        holder->OnAuraEnter(*this, other, contact.OtherLayer);
}

void AuraCollider::OnTriggerExit(const Contact& contact) {
    const Ref<SceneObject> other(&contact.Other.Node());
    AuraExitEvent(*this, other);
    // Tested against the layer that the other had when it entered.
    if (const Ref<corvane::AuraHolder> holder = _auraHolder)
        holder->OnAuraExit(*this, other, contact.OtherLayer);
}

void AuraHolder::Describe(Fields<AuraHolder>& f) {
    f("Placeholder", &AuraHolder::_placeholder);
}

void AuraHolder::OnCreate() {
    Ref<SceneObject> parent = _placeholder;
    // Falling back to the holder's own node keeps the four areas available even when no parent was
    // configured.
    if (!parent) {
        Log::Error("{0} AuraHolder::Placeholder is null", Node().Name());
        parent = Ref<SceneObject>(&Node());
    }
    // Covers Magnet to Big and matches the size of both arrays. A new type placed before Max needs
    // this bound and both arrays to grow with it.
    for (int type = 0; type < 4; ++type) {
        const Ref<AuraCollider> area =
            AuraCollider::MakeAuraCollider(parent, static_cast<AuraType>(type), Ref<AuraHolder>(this));
        _colliders[static_cast<size_t>(type)] = area;
        area->SetEnabled(false);
    }
}

Ref<AuraCollider> AuraHolder::GetAuraCollider(AuraType type) const {
    // A negative type becomes a huge index, so the one comparison turns it away just as it does
    // Max, where 4 < 4 fails. AddAura and RemoveAura rely on the null result to return before they
    // index _auras.
    const auto index = static_cast<size_t>(type);
    return index < _colliders.size() ? _colliders[index] : nullptr;
}

void AuraHolder::AddAura(IEffectAuraProcessor& processor) {
    const Ref<AuraCollider> area = GetAuraCollider(processor.AuraType());
    if (!area)
        return;
    auto& list = _auras[static_cast<size_t>(processor.AuraType())];
    // Duplicates are not filtered: a processor added twice is called twice for a contact and needs
    // two removals.
    list.push_back(&processor);
    RecomputeRadius(*area);
    area->SetEnabled(!list.empty());
}

void AuraHolder::RemoveAura(IEffectAuraProcessor& processor) {
    const Ref<AuraCollider> area = GetAuraCollider(processor.AuraType());
    if (!area)
        return;
    auto& list = _auras[static_cast<size_t>(processor.AuraType())];
    if (const auto found = std::find(list.begin(), list.end(), &processor); found != list.end())
        list.erase(found);
    // Runs even when the processor was not listed. Once the list is empty the radius comes out as
    // 0.
    RecomputeRadius(*area);
    area->SetEnabled(!list.empty());
}

// The largest radius and the largest multiplier are sought separately and may come from different
// processors: radii 3 and 5 with multipliers 0.5 and 0.2 give 5 * (1 + 0.5) = 7.5. All processors
// of the type share that circle. Both searches start at 0, so negative values count as 0. It runs
// when a processor is added or removed, so a radius that changes in between is not picked up until
// then.
void AuraHolder::RecomputeRadius(AuraCollider& area) {
    float radius = 0;
    float multiplier = 0;
    for (const IEffectAuraProcessor* processor : _auras[static_cast<size_t>(area.AuraType)]) {
        radius = std::max(radius, processor->Radius());
        multiplier = std::max(multiplier, processor->RadiusMultiplier());
    }
    area.SetRadius(radius * (1 + multiplier));
}

// Never yields All. Any layer not listed as an enemy one counts as the player's side, so a new
// enemy layer must be added here.
AuraTargetType AuraHolder::GetTargetType(int layer) {
    switch (static_cast<BodyLayer>(layer)) {
    case BodyLayer::LowerEnemy:
    case BodyLayer::NormalEnemy:
    case BodyLayer::EnemyBullets:
    case BodyLayer::FragileEnemyBullets:
    case BodyLayer::BodyToBodyEnemy: return AuraTargetType::Enemy;
    default: return AuraTargetType::Player;
    }
}

PoolList<AuraHolder::Called> AuraHolder::Collect(const AuraCollider& area, int layer) const {
    PoolList<Called> called = ListPool<Called>::Get();
    const AuraTargetType side = GetTargetType(layer);
    for (IEffectAuraProcessor* processor : _auras[static_cast<size_t>(area.AuraType)])
        if (processor->AuraTargetType() == AuraTargetType::All || processor->AuraTargetType() == side)
            called.emplace_back(processor, Ptr<Object>(dynamic_cast<Object*>(processor)));
    return called;
}

void AuraHolder::OnAuraEnter(AuraCollider& area, const Ref<SceneObject>& target, int layer) {
    if (_auras[static_cast<size_t>(area.AuraType)].empty())
        return;
    // A reference to the live list, not a copy, so that removals made during the loop are seen. A
    // processor added meanwhile is not in the collected list and misses this contact.
    const auto& registered = _auras[static_cast<size_t>(area.AuraType)];
    for (const auto& [processor, keep] : Collect(area, layer))
        // One that an earlier processor's work has removed meets nothing more.
        if (std::find(registered.begin(), registered.end(), processor) != registered.end())
            processor->EnterObject(target);
}

// AddAura does not replay earlier entries, so ExitObject can be called for a target that the
// processor never met. RemoveAura sends no exits either: a processor that leaves early must undo
// its own work.
void AuraHolder::OnAuraExit(AuraCollider& area, const Ref<SceneObject>& target, int layer) {
    if (_auras[static_cast<size_t>(area.AuraType)].empty())
        return;
    const auto& registered = _auras[static_cast<size_t>(area.AuraType)];
    for (const auto& [processor, keep] : Collect(area, layer))
        if (std::find(registered.begin(), registered.end(), processor) != registered.end())
            processor->ExitObject(target);
}

const Registered<AuraCollider, AuraHolder> registered;

} // namespace corvane
