/*
 * Turns a body's lost hit points into loot drops. While enabled it listens to the body's damage
 * event, works out how many drops the total loss has earned, and asks the battle's collectable
 * system for those not yet made. The table comes from the provider component if that is in use,
 * otherwise from the spawner's own link, and preloading makes the same choice.
 */
#include "game/model/battle/collectables/collectable_spawner.h"

#include "base/fields/fields.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/modes/mode_point_config.h"

#include <cmath>
#include <limits>

namespace corvane {

void CollectableSpawner::Describe(Fields<CollectableSpawner>& f) {
    f("_body", &CollectableSpawner::_body);
    f("_useProvider", &CollectableSpawner::_useProvider);
    f("_provider", &CollectableSpawner::_provider);
    f("_collectables", &CollectableSpawner::_collectables);
    f("_damageProgressDelta", &CollectableSpawner::_damageProgressDelta);
}

const Registered<CollectableSpawner> registered;

void CollectableSpawner::Setup(Ref<corvane::Body> body, CollectableMakerLink collectables, float damageProgressDelta) {
    // Must come before the new body is stored, as it unsubscribes from the one in _body. On an
    // inactive object the new values are only stored, and OnEnable subscribes later.
    OnDisable();
    _body = std::move(body);
    _collectables = collectables;
    _damageProgressDelta = damageProgressDelta;
    if (Enabled() && Node().IsActiveInHierarchy())
        OnEnable();
}

bool CollectableSpawner::IsValid() const {
    // OnDamage divides by the delta, so a spawner with a delta of zero or less is never
    // subscribed.
    return _body && _damageProgressDelta > 0;
}

void CollectableSpawner::OnFieldsChanged() {
    if (_provider && !dynamic_cast<ICollectableProvider*>(_provider.Get()))
        _provider = nullptr;
    // Runs after the check above, so a component rejected there also switches the provider off.
    if (!_provider)
        _useProvider = false;
}

void CollectableSpawner::OnEnable() {
    _damageItemsSpawned = 0;
    // Setup may already have subscribed; a second subscription would handle one hit twice.
    if (!IsValid() || _subscribed)
        return;
    _body->DamageEvent.Add(this, &CollectableSpawner::OnDamage);
    _subscribed = true;
}

void CollectableSpawner::OnDisable() {
    if (_subscribed && _body)
        _body->DamageEvent.Remove(this, &CollectableSpawner::OnDamage);
    _subscribed = false;
}

CollectableMakerLink CollectableSpawner::Maker() const {
    if (_useProvider)
        if (const auto* provider = dynamic_cast<const ICollectableProvider*>(_provider.Get()))
            return provider->Collectables();
    return _collectables;
}

void CollectableSpawner::OnDamage(corvane::Body& body, const BodyDamageInfo& info) {
    // These removals drop nothing and leave the count of drops as it was.
    switch (info.Reason) {
    case DamageReason::Destroy:
    case DamageReason::CheatRespawn:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return;
    default: break;
    }
    // No hit points left counts as a full loss, and so does a maximum of zero, which could not be
    // divided by.
    const float progress = body.Hitpoints() < std::numeric_limits<float>::denorm_min() || body.HitpointsMax() <= 0
                               ? 1.0f
                               : 1 - body.Hitpoints() / body.HitpointsMax();
    // With a delta of 0.25 and 40 of 100 hit points left, 0.6 / 0.25 = 2.4 gives two drops earned;
    // if one was made, one is due. After healing the result may be negative, and shares already
    // paid for do not drop again.
    const int due = static_cast<int>(std::trunc(progress / _damageProgressDelta)) - _damageItemsSpawned;
    if (due <= 0)
        return;
    const Ptr<CollectableSpawner> held(this);
    const Ptr<CollectableMaker> maker = Maker().Load();
    IGameplayContext* context = ContextNullable();
    const Ref<IGameplayCollectableSystem> system = context ? context->Collectable() : nullptr;
    const Vector3 position = MathUtils::ProjectToCamera(body.Position(), 0);
    for (int i = 0; i < due; ++i) {
        // A table that does not resolve drops nothing, but the drop still counts.
        ++_damageItemsSpawned;
        if (maker && system)
            system->GenerateAndSpawn(position, *maker, CollectableReason::Damage);
    }
}

Routine CollectableSpawner::PreloadEnumerator(int count) {
    if (_useProvider)
        if (auto* provider = dynamic_cast<ICollectableProvider*>(_provider.Get())) {
            // A drop for each share of the hit points: the provider's table drops that many times in a life.
            const float drops = _damageProgressDelta > 0 ? static_cast<float>(count) / _damageProgressDelta : 0.0f;
            // A count of 2 with a delta of 0.25 asks for 8 drops.
            co_yield provider->PreloadEnumerator(static_cast<int>(std::nearbyint(drops)));
            co_return;
        }
    if (const Ptr<CollectableMaker> maker = _collectables.Load())
        co_yield maker->PreloadEnumerator(count);
}

} // namespace corvane
