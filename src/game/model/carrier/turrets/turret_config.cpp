/*
 * Computes a turret's hit points, fire rate, damage and damage per second from its config tables,
 * and describes the fields of the turret config types. Figures that grow with the core level take
 * a value from a progress table and multiply it by the turret manager's factor for that level, or
 * by 1 when there is no manager. Per-gun tables may be shorter than the number of guns, since
 * indices wrap around. The slot data and the turret box also ask the manager what the player has.
 */
#include "game/model/carrier/turrets/turret_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Gun indices are never negative, so the remainder has the sign of a positive number.
size_t Wrap(int32_t index, size_t count) {
    // Index 5 in a table of 3 gives entry 2. The count must not be 0, so callers deal with empty
    // tables first.
    return static_cast<size_t>(index) % count;
}

// The result can be null, so each caller tests it before use.
Ref<ITurretManager> Turrets() {
    return AppContainerHolder::GetOptional<ITurretManager>();
}

float DamageMultAt(int32_t level) {
    const Ref<ITurretManager> turrets = Turrets();
    return turrets ? turrets->GetDamageMult(level) : 1.0f;
}

float HpMult(int32_t level) {
    const Ref<ITurretManager> turrets = Turrets();
    return turrets ? turrets->GetHpMult(level) : 1.0f;
}

} // namespace

float TurretFireMode::CalcFireRate() const {
    // The burst's length plus the pause divides the shots. With 3 shots at 6 a second and a pause
    // of 1 second, that is 3 / (0.5 + 1) = 2 shots a second.
    const float rate = MaxShootsAtOnce / (MaxShootsAtOnce / FireRate + FireInterval);
    // Zero shots at a zero rate make 0 / 0, which is not a number and would spread into the damage
    // per second.
    return std::isfinite(rate) ? rate : 0.0f;
}

void TurretFireMode::Describe(Fields<TurretFireMode>& f) {
    f("MaxShootsAtOnce", &TurretFireMode::MaxShootsAtOnce);
    f("FireRate", &TurretFireMode::FireRate);
    f("FireInterval", &TurretFireMode::FireInterval);
    f("StartDelay", &TurretFireMode::StartDelay);
}

void TurretBulletsInfo::Describe(Fields<TurretBulletsInfo>& f) {
    f("Level", &TurretBulletsInfo::Level);
    f("BulletPrefabs", &TurretBulletsInfo::BulletPrefabs);
}

// An empty table means a state that does not fire and gives 0, while an absent table or a null
// entry counts as a config error and throws.
float TurretStateMode::CalcFireRate(int32_t index) const {
    if (!FireModeTable)
        throw NullError("The state has no fire mode table");
    if (FireModeTable->empty())
        return 0;
    const std::optional<TurretFireMode>& mode = (*FireModeTable)[Wrap(index, FireModeTable->size())];
    if (!mode)
        throw NullError("The state's fire mode is empty");
    return mode->CalcFireRate();
}

// The order matters: the table value is scaled for the level, then changed by the stats, then
// multiplied by the state's factor. Without stats, a value of 100, a multiplier of 1.2 and a
// factor of 0.5 give 60.
float TurretStateMode::CalcDamage(const std::optional<std::vector<std::optional<TurretStatProgress>>>& damageTable,
                                  const TurretStats* stats, int32_t index, int32_t level) const {
    if (!damageTable || damageTable->empty())
        throw RangeError("The weapon has no damage table");
    if (!DamageMult)
        throw NullError("The state has no damage factors");
    // A null entry is allowed and stands for 0 damage, unlike an absent or empty table.
    const std::optional<TurretStatProgress>& entry = (*damageTable)[Wrap(index, damageTable->size())];
    float damage = entry ? entry->Value(level) * DamageMultAt(level) : 0.0f;
    if (stats)
        damage = stats->Damage(damage);
    // An empty factor list leaves the damage as it is; only an absent one throws.
    const float factor = DamageMult->empty() ? 1.0f : (*DamageMult)[Wrap(index, DamageMult->size())];
    return std::max(0.0f, damage * factor);
}

const std::vector<BulletLinkSafe>& TurretStateMode::GetBulletPrefabs(int32_t level) const {
    if (!Bullets)
        throw NullError("The state has no bullets");
    // With sets for levels 1, 5 and 10, core level 7 takes the set of level 5. The list need not
    // be sorted, since the whole of it is searched.
    const TurretBulletsInfo* best = nullptr;
    // The highest Level at or below the core level; of equal levels the later entry, as a stable sort would leave it.
    for (const std::optional<TurretBulletsInfo>& entry : *Bullets)
        if (entry && entry->Level <= level && (!best || entry->Level >= best->Level))
            best = &*entry;
    if (!best)
        throw RangeError(Args("The state has no bullets for core level {0}", level));
    // Static because the method returns a reference, which must outlive the call when the chosen
    // set has no prefab list.
    static const std::vector<BulletLinkSafe> none;
    return best->BulletPrefabs ? *best->BulletPrefabs : none;
}

const TurretFireMode& TurretStateMode::LazerFireMode() const {
    if (!FireModeTable || FireModeTable->empty() || !FireModeTable->front())
        throw RangeError("The laser has no fire mode");
    // Only the first mode counts for a laser; later entries are ignored.
    return *FireModeTable->front();
}

void TurretStateMode::Describe(Fields<TurretStateMode>& f) {
    f("Bullets", &TurretStateMode::Bullets);
    f("BulletSpeedMultipler", &TurretStateMode::BulletSpeedMultipler);
    f("DamageTable", &TurretStateMode::DamageTable);
    f("DamageMult", &TurretStateMode::DamageMult);
    f("FireModeTable", &TurretStateMode::FireModeTable);
}

void WeaponParams::Describe(Fields<WeaponParams>& f) {
    f("DamageTable", &WeaponParams::DamageTable);
    f("ModeTable", &WeaponParams::ModeTable);
    f("GunTypeClass", &WeaponParams::GunTypeClass);
    f("Stats", &WeaponParams::Stats);
}

void TurretClassConfig::Describe(Fields<TurretClassConfig>& f) {
    f.With(ConfigTypeId{125});
    f("Title", &TurretClassConfig::Title);
    f("Description", &TurretClassConfig::Description);
    f("Icon", &TurretClassConfig::Icon);
}

void TurretTagConfig::Describe(Fields<TurretTagConfig>& f) {
    f.With(ConfigTypeId{127});
}

const std::vector<Ptr<TurretConfig>> TurretConfig::Empty;

// A turret without a hit point table has 0. A table value of 200 and a multiplier of 1.5 give 300.
float TurretConfig::CurrentHitPoints(int32_t level) const {
    return Hitpoints ? Hitpoints->Value(level) * HpMult(level) : 0.0f;
}

// The damage of one gun before any stats or state factor. A missing weapon throws, but a weapon
// without a damage table gives 0, whereas TurretStateMode::CalcDamage throws for it.
float TurretConfig::CurrentDamage(int32_t index, int32_t level) const {
    if (!WeaponParams)
        throw NullError(Args("The turret {0} has no weapon", ToString()));
    const auto& table = WeaponParams->DamageTable;
    if (!table || table->empty())
        return 0;
    const std::optional<TurretStatProgress>& entry = (*table)[Wrap(index, table->size())];
    return entry ? entry->Value(level) * DamageMultAt(level) : 0.0f;
}

float TurretConfig::CurrentDps(const TurretStats* stats, int32_t level, int32_t stateIndex) const {
    if (!WeaponParams)
        throw NullError(Args("The turret {0} has no weapon", ToString()));
    const auto& modes = WeaponParams->ModeTable;
    // The bounds are tested before the entry is read, and the sign before the cast, which would
    // turn a negative index into a huge one.
    if (!modes || stateIndex < 0 || static_cast<size_t>(stateIndex) >= modes->size() || !(*modes)[stateIndex])
        throw RangeError(Args("The turret {0} has no weapon state {1}", ToString(), stateIndex));
    // Leaves before the state's tables are read, so a turret with no counted guns needs none of
    // them.
    if (GearScoreGunCount < 1)
        return 0;
    const TurretStateMode& mode = *(*modes)[stateIndex];
    const float rate = mode.CalcFireRate(0);
    float dps = 0;
    // Damage is taken gun by gun because the tables can differ between guns. At a rate of 2, guns
    // of 10 and 5 damage give 20 + 10 = 30. Four guns on a table of two entries use entries 0, 1,
    // 0, 1.
    for (int32_t gun = 0; gun < GearScoreGunCount; ++gun)
        dps += rate * mode.CalcDamage(WeaponParams->DamageTable, stats, gun, level);
    return dps;
}

Ptr<UnislotData> TurretConfig::GetSlotData() const {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(Icon);
    slot->Rank = Rank;
    slot->EnergyCount = EnergyCost;
    slot->IsGainedItem = true;
    const Ref<ITurretManager> turrets = Turrets();
    // The popup data and the manager take a pointer to a non-const config, hence the cast; nothing
    // here writes through it.
    const Ptr<TurretConfig> self(const_cast<TurretConfig*>(this));
    // Available but not held means unlocked and still to be bought. An owned or free turret fails
    // the second test, a locked one the first, and without a manager nothing is a shop item.
    slot->IsShopItem = turrets && turrets->TurretAvailable(self) && !turrets->HasTurret(self);
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PopupTurretInfo;
    const auto info = Make<PopupTurretInfoData>();
    info->Config = self;
    // The popup shows the turret at the player's current core level, or at level 0 without a
    // manager.
    info->Level = turrets ? turrets->CoreLevel() : 0;
    slot->InfoData = info;
    return slot;
}

int32_t TurretConfig::CountTurretsByClass(const std::vector<Ptr<TurretConfig>>& turrets,
                                          const Ptr<TurretClassConfig>& turretClass) {
    // Null turrets are skipped, repeated ones count each time, and a null class matches nothing,
    // so the result is then 0.
    int32_t count = 0;
    for (const Ptr<TurretConfig>& turret : turrets)
        if (turret && turretClass && turret->TurretClass.Config()->ConfigId() == turretClass->ConfigId())
            ++count;
    return count;
}

std::vector<Ptr<TurretConfig>> TurretConfig::LoadTurrets(const std::vector<ResourceId>& turrets) {
    std::vector<Ptr<TurretConfig>> configs;
    configs.reserve(turrets.size());
    // Null entries are kept so that positions in the result match those of the ids.
    for (const ResourceId id : turrets)
        configs.push_back(id.Valid() ? corvane::ConfigId<TurretConfig>(id.Id).Load() : nullptr);
    return configs;
}

void TurretConfig::Describe(Fields<TurretConfig>& f) {
    f.With(ConfigTypeId{113});
    f("Title", &TurretConfig::Title);
    f("Description", &TurretConfig::Description);
    f("Icon", &TurretConfig::Icon);
    f("GearScoreGunCount", &TurretConfig::GearScoreGunCount);
    f("Rank", &TurretConfig::Rank);
    f("TurretClass", &TurretConfig::TurretClass);
    f("Tags", &TurretConfig::Tags);
    f("EnemyTags", &TurretConfig::EnemyTags);
    f("Prefab", &TurretConfig::Prefab);
    f("EnergyCost", &TurretConfig::EnergyCost);
    f("Hitpoints", &TurretConfig::Hitpoints);
    f("WeaponParams", &TurretConfig::WeaponParams);
    f("GearScoreHitpointsByLevel", &TurretConfig::GearScoreHitpointsByLevel);
}

// Only the turret and its level are described; the platform, slot index, unlock flag and click
// callback are left out.
void PopupTurretInfoData::Describe(Fields<PopupTurretInfoData>& f) {
    f("Config", &PopupTurretInfoData::Config);
    f("Level", &PopupTurretInfoData::Level);
}

void TurretsInfo::Describe(Fields<TurretsInfo>& f) {
    f("Level", &TurretsInfo::Level);
    f("NoPrice", &TurretsInfo::NoPrice);
    f("Price", &TurretsInfo::Price);
    f("Turret", &TurretsInfo::Turret);
    f("UsedOnlyForBot", &TurretsInfo::UsedOnlyForBot);
    f("Weight", &TurretsInfo::Weight);
}

void TurretsByLevelEntry::Describe(Fields<TurretsByLevelEntry>& f) {
    f("MaxCoreLevel", &TurretsByLevelEntry::MaxCoreLevel);
    f("MinCoreLevel", &TurretsByLevelEntry::MinCoreLevel);
    f("Turrets", &TurretsByLevelEntry::Turrets);
}

std::vector<TurretConfigLink> TurretProvider::GetCheckedTurrets(corvane::Rank rank, int32_t coreLevel) const {
    std::vector<TurretConfigLink> missing;
    const Ref<ITurretManager> turrets = Turrets();
    for (const std::optional<TurretsByLevelEntry>& range : OrEmpty(TurretsByLevel)) {
        // Both bounds belong to the range, so ranges of 1 to 5 and 5 to 9 both apply at level 5,
        // and a turret named in both is returned twice.
        if (!range || coreLevel < range->MinCoreLevel || coreLevel > range->MaxCoreLevel)
            continue;
        for (const TurretConfigLink& link : OrEmpty(range->Turrets)) {
            if (!link)
                continue;
            const Ptr<TurretConfig> turret = link.Config();
            // HasTurret also covers turrets that are free at the current level, so the box does
            // not offer those. Without a manager, each turret of the rank counts as missing.
            if (turret->Rank == rank && !(turrets && turrets->HasTurret(turret)))
                missing.push_back(link);
        }
    }
    return missing;
}

void TurretProvider::Describe(Fields<TurretProvider>& f) {
    f.With(ConfigTypeId{126});
    f("AlternativeReward", &TurretProvider::AlternativeReward);
    f("TurretsByLevel", &TurretProvider::TurretsByLevel);
}

namespace {
// The list names each type whose Describe is defined above; a type added here needs its own entry.
const Registered<TurretFireMode, TurretBulletsInfo, TurretStateMode, WeaponParams, TurretClassConfig, TurretTagConfig,
                 TurretConfig, PopupTurretInfoData, TurretsInfo, TurretsByLevelEntry, TurretProvider>
    registered;
}

} // namespace corvane
