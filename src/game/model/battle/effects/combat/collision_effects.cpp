/*
 * Implements three battle effects: friendly decoys of the holder's ship, a body that leaves
 * collisions, and switched contacts between pairs of physics layers. A decoy starts as a network
 * spawn request that carries its ship data as bytes; one callback sets the decoy up before the
 * spawn and another corrects its look afterwards. Decoys are not taken back when their effect
 * ends, whereas the other two effects remember at the start what they touched and undo it at the
 * end. The layer matrix is shared by the whole battle, so a change there reaches well beyond the
 * holder.
 */
#include "game/model/battle/effects/combat/collision_effects.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/physics/physics.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"

namespace corvane {
namespace {

// Inactive children are searched too, so a renderer that is switched off is still found. A null
// object gives null, which lets callers pass unchecked references.
Ref<MeshRenderer> MeshOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponentInChildren<MeshRenderer>(Inactive::Include) : nullptr;
}

} // namespace

void SpecialCase::Describe(Fields<SpecialCase>& f) {
    f("Ship", &SpecialCase::Ship);
    f("Rotation", &SpecialCase::Rotation);
    f("Scale", &SpecialCase::Scale);
}

void HoloShieldEffectConfig::Describe(Fields<HoloShieldEffectConfig>& f) {
    f.With(ConfigTypeId{203});
    f.Base<EffectConfig>();
    f("PoolName", &HoloShieldEffectConfig::PoolName);
    f("ShieldObject", &HoloShieldEffectConfig::ShieldObject);
    f("Splines", &HoloShieldEffectConfig::Splines);
    f("HitpointsMultiplier", &HoloShieldEffectConfig::HitpointsMultiplier);
    f("SpecialCases", &HoloShieldEffectConfig::SpecialCases);
}

Ptr<IEffect> HoloShieldEffectConfig::MakeEffect() const {
    return MakeEffectOf<HoloShieldEffect>(*this);
}

// Gives null when there is no pool manager. Preloading and spawning both choose through here, so
// the decoys are taken from the same pool that was filled for them.
Ref<Pool> HoloShieldEffectConfig::ChoosePool() const {
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!pools)
        return nullptr;
    if (PoolName && !PoolName->empty())
        return (*pools)[*PoolName];
    return pools->PlayerShipsPool();
}

namespace {

// The coroutine keeps the bare pointer, so the config has to outlive the routine.
Routine PreloadShields(const HoloShieldEffectConfig* config) {
    const Ref<SceneObject> prefab = config->ShieldObject.Config();
    // Two objects per spline: 3 splines ask for 6, and absent splines for 0.
    const int count = 2 * static_cast<int>(config->Splines ? config->Splines->size() : 0);
    if (const Ref<Pool> pool = config->ChoosePool())
        pool->EnsurePrefabPool(prefab, count);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    // The ship's own assets are preloaded only if the prefab carries a Ship and a battle context
    // has a preset with ship data. Rank, level and skin come from that preset, because the decoy
    // copies the player's ship.
    if (const Ref<Ship> ship = prefab ? prefab->GetComponent<Ship>() : nullptr; ship && context) {
        const Ptr<ShipPreset>& preset = context->Options().Preset;
        const Ptr<ShipData> data = preset ? preset->Ship() : nullptr;
        if (data)
            co_yield ship->PreloadEnumerator(static_cast<int>(data->Rank()), data->EffectiveLevel(), data->IsAceSkin(),
                                             count);
    }
    if (config->Splines)
        for (const SplineDataLink& spline : *config->Splines)
            spline.Preload();
}

} // namespace

Routine HoloShieldEffectConfig::PreloadEnumerator() const {
    return PreloadShields(this);
}

// Pool, ship and position are read once, so the decoys of one start share the same origin and
// differ only by spline. A target without a Ship, or a config without splines, spawns nothing.
void HoloShieldEffect::OnStart() {
    const HoloShieldEffectConfig& config = KindConfig();
    const Ref<Pool> pool = config.ChoosePool();
    const Ref<Ship> target = Target ? Target->GetComponent<Ship>() : nullptr;
    if (!target || !config.Splines)
        return;
    const Vector3 at = Target->Position();
    for (const SplineDataLink& spline : *config.Splines)
        CreateShield(config.ShieldObject, at, config.HitpointsMultiplier, spline, pool, target);
}

void HoloShieldEffect::CreateShield(const SceneObjectLinkSafe& prefab, Vector3 position, float multiplier,
                                    const SplineDataLink& spline, const Ref<Pool>& pool, const Ref<Ship>& target) {
    const Ptr<ShipPreset>& preset = target->Preset();
    const Ptr<ShipData> data = preset ? preset->Ship() : nullptr;
    const Ref<INetworkManager> network = AppController::Network();
    if (!network) {
        Log::Error("Shield wasn't spawned...");
        return;
    }
    // Without ship data the decoy falls back to level 0, rank C and the normal skin.
    const int32_t level = data ? data->EffectiveLevel() : 0;
    const ShipSpawnData spawn(level, data ? data->Rank() : Rank::C, BodyLayer::PlayerFriendlyShip, {}, {}, {}, {}, 1, 0,
                              spline, std::nullopt, nullptr, {}, PlayerType::Local, StageLayer::Player, {},
                              data && data->IsAceSkin(), SpawnType::Normal, true, level, 0, 0, 0, -1);
    SpawnData request;
    request.Prefab = prefab;
    request.Position = position;
    request.Rotation = Quaternion::Identity;
    request.SetOwner = true;
    request.Pool = pool;
    request.CustomData = spawn.ToArray();
    // A separate copy for the callback, since the request itself is moved into Spawn below.
    const Bytes bytes = *request.CustomData;
    // Owner::None ties the callback to no object. That works because InitShield is static and
    // everything it needs is captured by value, so it never touches the effect.
    request.PreSpawnCallback = {Owner::None(), [bytes, multiplier, target](Ref<SceneObject> shield) {
                                    InitShield(shield, bytes, multiplier, target);
                                }};
    // The spawn is queued and may complete after the effect has ended; the decoy's look is fixed all the same.
    request.SpawnCallback = {Owner::None(), [keep = Ptr<HoloShieldEffect>(this), target](
                                                bool, Ref<SceneObject> shield) { keep->CheckSpecial(shield, target); }};
    network->Objects().Spawn(std::move(request), true);
}

// Dresses the spawned object as the target's ship and enters it in the battle as an additional
// target. If the battle, the object or the target is gone by then, a body that did spawn is
// destroyed at once instead of staying behind without data.
void HoloShieldEffect::InitShield(const Ref<SceneObject>& shield, const Bytes& spawnData, float multiplier,
                                  const Ref<Ship>& target) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> battle = gameplay ? gameplay->Data() : nullptr;
    if (!battle || !shield || !target) {
        Log::Error("Shield wasn't spawned...");
        if (const Ref<Body> body = shield ? shield->GetComponent<Body>() : nullptr)
            body->DestroyBody(DamageReason::Damage);
        return;
    }
    const Ptr<ShipConfig> config = target->Config();
    // The decoy borrows the mesh of the ship's LOD object. If any link of this chain is missing,
    // it keeps the mesh of its own prefab.
    if (config && config->LOD)
        if (const Ref<SceneObject> lighter = config->LOD.Config())
            if (const Ref<MeshRenderer> mine = MeshOf(shield))
                if (const Ref<MeshRenderer> theirs = MeshOf(lighter))
                    mine->Mesh = theirs->Mesh;
    const Ref<Ship> ship = shield->GetComponent<Ship>();
    const Ptr<ShipPreset>& preset = target->Preset();
    if (ship) {
        // The spawn data is rebuilt from the bytes that also travel in the request. The stats
        // combiner is passed as a pointer, null when the target has none.
        ship->SetData(preset ? preset->Ship() : nullptr, ShipSpawnData(spawnData), preset,
                      target->AbilityStatsCombiner ? &*target->AbilityStatsCombiner : nullptr);
        ship->SetNormalization(multiplier);
    }
    if (const Ref<Body> body = shield->GetComponent<Body>())
        battle->AddAdditionalTarget(body);
}

// The first entry for the target's ship wins, and later entries for the same ship are not reached.
// Empty entries are skipped, and a ship without an entry keeps the prefab's scale and rotation.
void HoloShieldEffect::CheckSpecial(const Ref<SceneObject>& shield, const Ref<Ship>& target) const {
    if (!shield || !target || !KindConfig().SpecialCases)
        return;
    for (const std::optional<corvane::SpecialCase>& special : *KindConfig().SpecialCases) {
        if (!special || !(target->ConfigLink() == ShipConfigLink(special->Ship.Id())))
            continue;
        if (const Ref<MeshRenderer> mesh = MeshOf(shield)) {
            mesh->Node().SetLocalScale(special->Scale);
            mesh->Node().SetRotation(Quaternion::Euler(special->Rotation));
        }
        return;
    }
}

void NoCollideEffectConfig::Describe(Fields<NoCollideEffectConfig>& f) {
    f.With(ConfigTypeId{221});
    f.Base<EffectConfig>();
}

Ptr<IEffect> NoCollideEffectConfig::MakeEffect() const {
    return MakeEffectOf<NoCollideEffect>(*this);
}

// The body is remembered so that the end of the effect resets the same one it changed here.
void NoCollideEffect::OnStart() {
    _body = Target ? Target->GetComponent<Body>() : nullptr;
    if (_body)
        _body->SetBodyLayer(BodyLayer::NoCollide, false);
}

void NoCollideEffect::OnDestroy() {
    const Ref<Body> body = std::exchange(_body, nullptr);
    if (!body)
        return;
    // The holder still lists this effect while it is destroyed.
    const Ref<EffectHolder> holder = Owner;
    // The count includes this effect. With two held, the first to end sees 2 and leaves the layer
    // alone; the last sees 1 and resets it. Without a holder there is nothing to count, so the
    // layer is reset right away.
    if (!holder || holder->EffectsCount<NoCollideEffect>() <= 1)
        body->ResetBodyLayer();
}

void CollisionInfo::Describe(Fields<CollisionInfo>& f) {
    f("Layer1", &CollisionInfo::Layer1);
    f("Layer2", &CollisionInfo::Layer2);
    f("IgnoreCollision", &CollisionInfo::IgnoreCollision);
}

void ChangeCollisionMatrixEffectConfig::Describe(Fields<ChangeCollisionMatrixEffectConfig>& f) {
    f.With(ConfigTypeId{174});
    f.Base<EffectConfig>();
    f("Items", &ChangeCollisionMatrixEffectConfig::Items);
}

Ptr<IEffect> ChangeCollisionMatrixEffectConfig::MakeEffect() const {
    return MakeEffectOf<ChangeCollisionMatrixEffect>(*this);
}

void ChangeCollisionMatrixEffect::OnStart() {
    if (!KindConfig().Items)
        return;
    LayerMatrix& layers = Physics::Current().Layers;
    for (const std::optional<CollisionInfo>& item : *KindConfig().Items) {
        if (!item)
            continue;
        const int first = static_cast<int>(item->Layer1);
        const int second = static_cast<int>(item->Layer2);
        // Skips a pair that is already as wanted. For IgnoreCollision true and layers that meet,
        // the left side is false, so the pair is switched and recorded; if the same item comes
        // again, the left side is true and it is not recorded twice.
        if (!layers.Meet(first, second) == item->IgnoreCollision)
            continue;
        layers.SetMeet(first, second, !item->IgnoreCollision);
        _changedCollisions.push_back(*item);
    }
}

// IgnoreCollision is passed as the new "meet" value on purpose: a recorded pair was in the
// opposite state before, so a pair that was told to ignore contacts goes back to meeting. The
// exchange empties the list, so a repeated call changes nothing.
void ChangeCollisionMatrixEffect::OnDestroy() {
    LayerMatrix& layers = Physics::Current().Layers;
    for (const CollisionInfo& item : std::exchange(_changedCollisions, {}))
        layers.SetMeet(static_cast<int>(item.Layer1), static_cast<int>(item.Layer2), item.IgnoreCollision);
}

// Lists the config kinds of this file; each gives its own type id in Describe.
const Registered<HoloShieldEffectConfig, NoCollideEffectConfig, ChangeCollisionMatrixEffectConfig> registered;

} // namespace corvane
