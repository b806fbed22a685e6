/*
 * Spawns ships, stage objects and death-triggered weapon shots on behalf of battle effects. The
 * ship and prefab effects pick a random row in OnStart, turn it into the kind of entry a stage
 * script uses, and hand it to the StageController if that admits it. The weapon effect instead
 * keeps one hidden weapon per rank under its holder; the three death handlers work out rank,
 * place, layer and strength and all end in SpawnWeapon, which moves and fires the kept copy. The
 * preload routines work from the configs alone, before or apart from any effect.
 */
#include "game/model/battle/effects/spawning/spawning_effects.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/missions/stage_controller.h"

namespace corvane {
namespace {

// The place along the stage that the entries of these effects carry, as the stage script writes it.
constexpr float EntryY = SpawnPrefabConfig::OnExitShift;

// Turns a margin from the field's edge into the largest distance from its centre. For a half width
// of 10, a margin of 3 gives 7, a negative one still gives 10, and one of 12 gives 0, which puts
// the spawn on the centre line.
float Inner(float offset) {
    return Math::Clamp(SpawnFieldHalfWidth - offset, 0.0f, SpawnFieldHalfWidth);
}

// Null when the context, its stage system or that system's controller is missing, so callers test
// once.
Ref<StageController> StageOf(IGameplayContext* context) {
    const Ref<IGameplayStageSystem> stage = context ? context->Stage() : nullptr;
    return stage ? stage->Controller() : nullptr;
}

// The preload routines belong to configs, which have no Context of their own, so they reach the
// battle through the application.
Ref<GameplayContext> RunningContext() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay ? gameplay->Context() : nullptr;
}

// The entry's object part, as the stage script would write it for this battle.
SpawnPrefabConfig EntryAt(Vector3 position, Vector3 scale, SpawnPointLayer layer, IGameplayContext* context) {
    SpawnPrefabConfig entry;
    entry.Position = position;
    entry.Scale = scale;
    entry.Layer = layer;
    // The entry carries the battle's own complexity, or 0 without a context, and this is what
    // Admitted later hands to the stage.
    entry.Complexity = context ? static_cast<int32_t>(context->Options().Complexity) : 0;
    return entry;
}

// EntryAt leaves both conditions at their defaults, so for these entries the stage judges the
// complexity and two unset conditions.
bool Admitted(const StageController& stage, const SpawnPrefabConfig& entry) {
    return stage.CheckComplexity(entry.Complexity, entry.PassCondition, entry.CoopCondition, std::nullopt);
}

} // namespace

void ShipSpawnInfo::Describe(Fields<ShipSpawnInfo>& f) {
    f("ShipConfig", &ShipSpawnInfo::ShipConfig);
    f("LevelOffset", &ShipSpawnInfo::LevelOffset);
    f("Layer", &ShipSpawnInfo::Layer);
    f("SpeedMultiplier", &ShipSpawnInfo::SpeedMultiplier);
    f("Tag", &ShipSpawnInfo::Tag);
    f("OffsetLeftX", &ShipSpawnInfo::OffsetLeftX);
    f("OffsetRightX", &ShipSpawnInfo::OffsetRightX);
    f("OffsetY", &ShipSpawnInfo::OffsetY);
    f("Z", &ShipSpawnInfo::Z);
}

void SpawnShipEffectConfig::Describe(Fields<SpawnShipEffectConfig>& f) {
    f.With(ConfigTypeId{247});
    f.Base<EffectConfig>();
    f("Ships", &SpawnShipEffectConfig::Ships);
    f("PreloadCount", &SpawnShipEffectConfig::PreloadCount);
}

Ptr<IEffect> SpawnShipEffectConfig::MakeEffect() const {
    return MakeEffectOf<SpawnShipEffect>(*this);
}

namespace {

// The list is taken by value so that it lives in the coroutine's frame; info refers into it across
// every co_yield. Outside a battle there is no stage level to preload for, so the routine ends at
// once.
Routine PreloadShips(std::vector<ShipSpawnInfo> ships, int count) {
    const Ref<GameplayContext> context = RunningContext();
    if (!context)
        co_return;
    for (const ShipSpawnInfo& info : ships) {
        const Ptr<ShipConfig> config = info.ShipConfig.Config();
        const Ref<SceneObject> prefab = config->ShipPrefab.Config();
        // Rows whose prefab is missing or has no Ship component are skipped. The level is the
        // row's offset on top of the stage level: offset 2 at stage level 5 preloads level 7.
        if (const Ref<Ship> ship = prefab ? prefab->GetComponent<Ship>() : nullptr)
            co_yield ship->PreloadEnumerator(static_cast<int>(Rank::C),
                                             info.LevelOffset + context->Options().MissionStageLevel(), false, count);
    }
}

} // namespace

Routine SpawnShipEffectConfig::PreloadEnumerator() const {
    return PreloadShips(Ships.value_or(std::vector<ShipSpawnInfo>{}), PreloadCount);
}

// Builds the stage entry for one row and draws the random x. The caller passes OffsetY to the
// stage itself, because the entry's y is the fixed EntryY.
SpawnShipConfig SpawnShipEffect::MakeSpawnData(const ShipSpawnInfo& info) const {
    // The two margins work apart from each other. For a half width of 10, a left margin of 4 and a
    // right one of 7, x falls between -6 and 3.
    const float x = Random::Current().Range(-Inner(info.OffsetLeftX), Inner(info.OffsetRightX));
    SpawnShipConfig entry;
    entry.Data = EntryAt({x, EntryY, info.Z}, Vector3::Zero, info.Layer, Context);
    entry.Tag = info.Tag.value_or(std::string());
    entry.LevelOffset = info.LevelOffset;
    entry.SpeedMultiplier = info.SpeedMultiplier;
    entry.ShipSpawnType = SpawnShipConfig::ShipType::Enemy;
    return entry;
}

void SpawnShipEffect::OnStart() {
    const auto& ships = KindConfig().Ships;
    if (!ships || ships->empty())
        return;
    // The index is valid only because the integer Range leaves out its upper end: three ships must
    // give 0, 1 or 2. The empty list was turned away above for the same reason.
    const ShipSpawnInfo& info =
        (*ships)[static_cast<size_t>(Random::Current().Range(0, static_cast<int>(ships->size())))];
    // The row and its x are drawn before the stage is asked, so a refused ship still uses up
    // random numbers.
    const SpawnShipConfig entry = MakeSpawnData(info);
    const Ref<StageController> stage = StageOf(Context);
    if (!stage || !Admitted(*stage, entry.Data))
        return;
    const Ptr<ShipConfig> config = info.ShipConfig.Config();
    // Without a link to a prefab there is nothing to hand to the stage, and the effect ends
    // without a ship.
    const std::optional<SceneObjectLinkSafe> prefab = config->ShipPrefab.TrySafe();
    if (!prefab)
        return;
    stage->SpawnShip(entry, *prefab, info.OffsetY);
}

void SpawnInfo::Describe(Fields<SpawnInfo>& f) {
    f("Prefab", &SpawnInfo::Prefab);
    f("Layer", &SpawnInfo::Layer);
    f("OffsetY", &SpawnInfo::OffsetY);
    f("OffsetX", &SpawnInfo::OffsetX);
}

void SpawnPrefabEffectConfig::Describe(Fields<SpawnPrefabEffectConfig>& f) {
    f.With(ConfigTypeId{246});
    f.Base<EffectConfig>();
    f("Items", &SpawnPrefabEffectConfig::Items);
    f("PreloadCount", &SpawnPrefabEffectConfig::PreloadCount);
}

Ptr<IEffect> SpawnPrefabEffectConfig::MakeEffect() const {
    return MakeEffectOf<SpawnPrefabEffect>(*this);
}

namespace {

// Fills all pools in one go, with no pause between items. The co_return is also what makes this
// function a coroutine; without it there would be no Routine to return.
Routine PreloadPrefabs(std::vector<SpawnInfo> items, int count) {
    if (!RunningContext())
        co_return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->StageObjectsPool() : nullptr;
    if (pool)
        for (const SpawnInfo& item : items)
            pool->EnsurePrefabPool(item.Prefab.Config(), count);
}

} // namespace

Routine SpawnPrefabEffectConfig::PreloadEnumerator() const {
    return PreloadPrefabs(Items.value_or(std::vector<SpawnInfo>{}), PreloadCount);
}

SpawnPrefabConfig SpawnPrefabEffect::MakeSpawnData(const SpawnInfo& info) const {
    // One margin serves both sides here: for a half width of 10 and an OffsetX of 4, x falls
    // between -6 and 6.
    const float range = Inner(info.OffsetX);
    return EntryAt({Random::Current().Range(-range, range), EntryY, 0}, Vector3::One, info.Layer, Context);
}

void SpawnPrefabEffect::OnStart() {
    const auto& items = KindConfig().Items;
    if (!items || items->empty())
        return;
    const SpawnInfo& info = (*items)[static_cast<size_t>(Random::Current().Range(0, static_cast<int>(items->size())))];
    const SpawnPrefabConfig entry = MakeSpawnData(info);
    const Ref<StageController> stage = StageOf(Context);
    if (!stage || !Admitted(*stage, entry))
        return;
    // The stage may return nothing; only an object that was really made joins those it shifts.
    if (const Ref<SceneObject> spawned = stage->SpawnLocal(info.Prefab, entry, info.OffsetY))
        stage->AddToShiftableObjects(spawned);
}

void SpawnWeaponData::Describe(Fields<SpawnWeaponData>& f) {
    f("Rank", &SpawnWeaponData::Rank);
    f("WeaponPrefab", &SpawnWeaponData::WeaponPrefab);
    f("Probability", &SpawnWeaponData::Probability);
}

void SpawnWeaponOnEnemyDeathEffectConfig::Describe(Fields<SpawnWeaponOnEnemyDeathEffectConfig>& f) {
    f.With(ConfigTypeId{248});
    f.Base<EffectConfig>();
    f("WeaponTable", &SpawnWeaponOnEnemyDeathEffectConfig::WeaponTable);
}

Ptr<IEffect> SpawnWeaponOnEnemyDeathEffectConfig::MakeEffect() const {
    return MakeEffectOf<SpawnWeaponOnEnemyDeathEffect>(*this);
}

namespace {

// Prefabs without a WeaponBase are skipped quietly here, whereas OnStart logs an error for them.
Routine PreloadWeapons(std::vector<SceneObjectLinkSafe> prefabs) {
    for (const SceneObjectLinkSafe& prefab : prefabs)
        if (const Ref<WeaponBase> weapon = prefab.Config()->GetComponent<WeaponBase>())
            co_yield weapon->PreloadEnumerator(false);
}

} // namespace

// Collects the links before the coroutine is made, so the routine does not depend on the config's
// table afterwards. Empty rows are dropped, and no table gives a routine that yields nothing.
Routine SpawnWeaponOnEnemyDeathEffectConfig::PreloadEnumerator() const {
    std::vector<SceneObjectLinkSafe> prefabs;
    if (WeaponTable)
        for (const std::optional<SpawnWeaponData>& row : *WeaponTable)
            if (row)
                prefabs.push_back(row->WeaponPrefab);
    return PreloadWeapons(std::move(prefabs));
}

void SpawnWeaponOnEnemyDeathEffect::OnStart() {
    if (KindConfig().WeaponTable)
        for (const std::optional<SpawnWeaponData>& row : *KindConfig().WeaponTable) {
            if (!row)
                continue;
            const Ref<SceneObject> copy = Instantiate(row->WeaponPrefab.Config(), Target);
            const Ref<WeaponBase> weapon = copy ? copy->GetComponent<WeaponBase>() : nullptr;
            // Runs before the map is touched, so a broken row does not displace a good weapon of
            // the same rank. The copy is destroyed because nothing else would keep track of it.
            if (!weapon) {
                Log::Error("[SpawnWeaponOnEnemyDeathEffect] Not found component WeaponBase in prefab {0}",
                           row->WeaponPrefab.ToString());
                if (copy)
                    copy->Destroy();
                continue;
            }
            // It fires only when an enemy dies, never by itself while it hangs under the holder.
            weapon->AutoFire = false;
            // When two rows share a rank the later one wins. The earlier copy must be destroyed
            // here, since overwriting its map entry would leave it under the holder beyond the
            // reach of OnDestroy.
            if (const auto replaced = _weapons.find(row->Rank); replaced != _weapons.end() && replaced->second.Weapon)
                replaced->second.Weapon->Node().Destroy();
            _weapons[row->Rank] = {row->WeaponPrefab.Id(), weapon, row->Probability};
        }
    // It listens even if the table gave no weapon; SpawnWeapon then finds no row and returns.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->EnemyShipDeadEvent.Add(this, &SpawnWeaponOnEnemyDeathEffect::OnShipDeath);
        gameplay->TurretDeadEvent.Add(this, &SpawnWeaponOnEnemyDeathEffect::OnTurretDeath);
        gameplay->BossBodyDeadEvent.Add(this, &SpawnWeaponOnEnemyDeathEffect::OnBossBodyDeath);
        _subscribed = true;
    }
}

// Deaths by anything but common damage fire nothing, a rule that the other two handlers share. A
// ship without data counts as Rank::None and goes straight to the fallback row.
void SpawnWeaponOnEnemyDeathEffect::OnShipDeath(const Ref<Ship>& ship, DamageReason reason) {
    if (!IsCommonDamage(reason) || !ship || !ship->Body())
        return;
    const Ref<Body> body = ship->Body();
    SpawnWeapon(ship->Data() ? ship->Data()->Rank() : Rank::None, body->SpawnSlot(), body->CurrentLayer,
                ship->MakeWeaponData(SlotPointType::BaseWeapon));
}

void SpawnWeaponOnEnemyDeathEffect::OnTurretDeath(Body& body, DamageReason reason) {
    if (!IsCommonDamage(reason))
        return;
    // Inactive objects are searched as well, so the slot is found even if its object is already
    // switched off when the event arrives.
    const Ref<TurretSlot> turret = body.Node().GetComponentInParent<TurretSlot>(Inactive::Include);
    if (!turret || !turret->Config)
        return;
    // The turret's strength: its current state's damage at its level, with its stats.
    WeaponData data;
    data.Level = turret->Level;
    // Without a weapon, params or a current state, the damage keeps the default of WeaponData and
    // only the level is set. CalcDamage gets a null pointer when the params carry no stats.
    const Ref<CarrierWeaponBehaviour> weapon = turret->Weapon();
    if (const WeaponParams* params = weapon ? weapon->Params() : nullptr)
        if (const TurretStateMode* mode = weapon->GetCurrentStateMode(*params))
            data.DamageMultipier =
                mode->CalcDamage(params->DamageTable, params->Stats ? &*params->Stats : nullptr, 0, turret->Level);
    SpawnWeapon(turret->Config->Rank, body.SpawnSlot(), body.CurrentLayer, data);
}

// A boss part has no rank or weapon data of its own here: both come from the ship of its parent
// body, and a part without such a ship fires nothing. The shot still starts at the part's own
// slot.
void SpawnWeaponOnEnemyDeathEffect::OnBossBodyDeath(Body& body, DamageReason reason) {
    if (!IsCommonDamage(reason))
        return;
    const Ref<Body> parent = body.ParentBody();
    const Ref<Ship> ship = parent ? parent->Ship() : nullptr;
    if (!ship)
        return;
    const Ref<Body> shipBody = ship->Body();
    // The layer is that of the ship's main body, and the part's own serves only when the ship has
    // none.
    SpawnWeapon(ship->Data() ? ship->Data()->Rank() : Rank::None, body.SpawnSlot(),
                shipBody ? shipBody->CurrentLayer : body.CurrentLayer, ship->MakeWeaponData(SlotPointType::BaseWeapon));
}

// Fires the kept weapon for one death. The same copy serves every death of its rank, so place,
// layer and data must all be set again each time.
void SpawnWeaponOnEnemyDeathEffect::SpawnWeapon(corvane::Rank rank, const SceneObject& place, BodyLayer layer,
                                                const WeaponData& data) {
    auto found = _weapons.find(rank);
    // Rank::None is the fallback for ranks without a row. It is not a second chance: if rank C has
    // a row and its draw fails, nothing fires, even with a Rank::None row present.
    if (found == _weapons.end())
        found = _weapons.find(Rank::None);
    if (found == _weapons.end())
        return;
    const Ref<WeaponBase> weapon = found->second.Weapon;
    // A draw above the probability cancels the shot: with 0.25, a draw of 0.4 fires nothing and
    // one of 0.2 fires. A missing weapon returns before any number is drawn.
    if (!weapon || Random::Current().Value() > found->second.Probability)
        return;
    // Position, layer and data come before the trigger; fired earlier, the weapon would still
    // carry those of the previous death.
    weapon->Node().SetPositionAndRotation(place.Position(), place.Rotation());
    weapon->AutoFire = false;
    weapon->Init(nullptr, layer);
    weapon->SetWeaponData(data);
    weapon->OnLastFixedUpdate(Time::FixedDelta);
    // The trigger is pressed and let go within the same call, so the weapon is not left firing
    // between deaths.
    weapon->TriggerFire(false, false);
    weapon->TriggerEndFire();
}

void SpawnWeaponOnEnemyDeathEffect::OnDestroy() {
    // The map is emptied before the first weapon is destroyed, so a death reported in the meantime
    // finds no row, and a second call has nothing to destroy.
    for (auto& [rank, info] : std::exchange(_weapons, {}))
        if (const Ref<WeaponBase> weapon = info.Weapon)
            weapon->Node().Destroy();
    // Handlers are removed only if OnStart added them, and only once.
    if (!std::exchange(_subscribed, false))
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->EnemyShipDeadEvent.Remove(this, &SpawnWeaponOnEnemyDeathEffect::OnShipDeath);
        gameplay->TurretDeadEvent.Remove(this, &SpawnWeaponOnEnemyDeathEffect::OnTurretDeath);
        gameplay->BossBodyDeadEvent.Remove(this, &SpawnWeaponOnEnemyDeathEffect::OnBossBodyDeath);
    }
}

const Registered<SpawnShipEffectConfig, SpawnPrefabEffectConfig, SpawnWeaponOnEnemyDeathEffectConfig> registered;

} // namespace corvane
