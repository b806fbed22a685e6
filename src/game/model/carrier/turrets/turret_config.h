#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/config_title.h"
#include "game/ground/windows/popup.h"
#include "game/model/battle/weapons/gun_type.h"
#include "game/model/carrier/turrets/turret_stats.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class IPlatformData;
class ShopItemConfigPrice;
class UnislotData;

// One fire mode of a weapon state: bursts of MaxShootsAtOnce shots at FireRate a second, FireInterval seconds apart.
// For a laser FireRate is the length of one beam.
struct TurretFireMode {
    float MaxShootsAtOnce = 0;
    float FireRate = 0;
    float FireInterval = 0;
    float StartDelay = 0;

    // Shots a second, averaged over a burst and its pause; 0 when that is not a finite number.
    float CalcFireRate() const;

    static void Describe(Fields<TurretFireMode>& f);
};

// The bullets of a weapon from core level Level on. Gun i fires entry i modulo the count.
struct TurretBulletsInfo {
    int32_t Level = 0;
    std::optional<std::vector<BulletLinkSafe>> BulletPrefabs;

    static void Describe(Fields<TurretBulletsInfo>& f);
};

// One state of a turret's weapon. Per-gun tables are taken modulo their length.
struct TurretStateMode {
    std::optional<std::vector<std::optional<TurretBulletsInfo>>> Bullets;
    float BulletSpeedMultipler = 0;
    // Carried only: damage comes from the table of the weapon that holds the state.
    std::optional<std::vector<std::optional<TurretStatProgress>>> DamageTable;
    std::optional<std::vector<float>> DamageMult;
    std::optional<std::vector<std::optional<TurretFireMode>>> FireModeTable;

    // 0 without fire modes; throws when the table is absent.
    float CalcFireRate(int32_t index) const;
    // The damage of one shot of a gun, never below 0. Needs a table with an entry and a present DamageMult.
    float CalcDamage(const std::optional<std::vector<std::optional<TurretStatProgress>>>& damageTable,
                     const TurretStats* stats, int32_t index, int32_t level) const;
    // The set with the highest Level not above the core level; of equal ones the later. Throws when there is none.
    const std::vector<BulletLinkSafe>& GetBulletPrefabs(int32_t level) const;
    const TurretFireMode& LazerFireMode() const;

    static void Describe(Fields<TurretStateMode>& f);
};

// The weapon of a turret or of a gun device.
struct WeaponParams {
    std::optional<std::vector<std::optional<TurretStatProgress>>> DamageTable;
    std::optional<std::vector<std::optional<TurretStateMode>>> ModeTable;
    GunType GunTypeClass = GunType::Gun;
    // A turret in battle keeps its current modifiers here.
    std::optional<TurretStats> Stats;

    static void Describe(Fields<WeaponParams>& f);
};

class TurretClassConfig final : public ConfigBase {
public:
    std::string Title;
    std::string Description;
    SpriteLink Icon;

    static void Describe(Fields<TurretClassConfig>& f);
};

class TurretTagConfig final : public ConfigBase {
public:
    static void Describe(Fields<TurretTagConfig>& f);
};

// One kind of turret. Its hit points and damage grow with the carrier's core level and are scaled by the turret
// manager's multipliers for that level.
class TurretConfig final : public ConfigBase, public IConfigTitle {
public:
    static const std::vector<Ptr<TurretConfig>> Empty;

    std::string Title;
    std::string Description;
    SpriteLink Icon;
    // The guns that CurrentDps counts.
    int32_t GearScoreGunCount = 1;
    corvane::Rank Rank = corvane::Rank::C;
    TurretClassConfigLinkSafe TurretClass;
    std::optional<std::vector<TurretTagConfigLink>> Tags;
    // Added to a mission's enemy tags when the turret is destroyed.
    std::optional<std::vector<TagConfigLink>> EnemyTags;
    SceneObjectLinkSafe Prefab;
    int32_t EnergyCost = 0;
    std::optional<TurretStatProgress> Hitpoints;
    std::optional<corvane::WeaponParams> WeaponParams;
    std::optional<std::vector<std::optional<TurretHitpointsByLevel>>> GearScoreHitpointsByLevel;

    const std::string& ConfigTitle() const override { return Title; }

    float CurrentHitPoints(int32_t level) const;
    float CurrentDamage(int32_t level) const { return CurrentDamage(0, level); }
    float CurrentDamage(int32_t index, int32_t level) const;
    // The damage a second of one weapon state over GearScoreGunCount guns, all at the rate of fire mode 0.
    float CurrentDps(const TurretStats* stats, int32_t level, int32_t stateIndex) const;
    Ptr<UnislotData> GetSlotData() const;

    static int32_t CountTurretsByClass(const std::vector<Ptr<TurretConfig>>& turrets,
                                       const Ptr<TurretClassConfig>& turretClass);
    // Entry for entry; an invalid id, 0 or an id that names no turret gives null.
    static std::vector<Ptr<TurretConfig>> LoadTurrets(const std::vector<ResourceId>& turrets);

    static void Describe(Fields<TurretConfig>& f);
};

// What the turret info popup shows: a turret at a core level, and on a platform's slot when one is named.
class PopupTurretInfoData final : public PopupContentData {
public:
    Ptr<TurretConfig> Config;
    int32_t Level = 0;
    Ptr<IPlatformData> PlatformdData;
    // -1: no slot of a platform.
    int32_t TurretIndex = -1;
    bool ShowUnlockLevel = false;
    Callback<void(const Ptr<TurretConfig>&)> ActionClick;

    static void Describe(Fields<PopupTurretInfoData>& f);
};

// One entry of the carrier's turret list.
struct TurretsInfo {
    // The core level that unlocks it.
    int32_t Level = 0;
    // Every player has it from Level on.
    bool NoPrice = false;
    // For one that is not free; its Value orders the turrets on sale.
    Ptr<ShopItemConfigPrice> Price;
    TurretConfigLink Turret;
    // Bots only: no rule about the player's turrets sees it.
    bool UsedOnlyForBot = false;
    int32_t Weight = 0;

    static void Describe(Fields<TurretsInfo>& f);
};

// The turrets a box can give between two core levels, both included.
struct TurretsByLevelEntry {
    int32_t MaxCoreLevel = 0;
    int32_t MinCoreLevel = 0;
    std::optional<std::vector<TurretConfigLink>> Turrets;

    static void Describe(Fields<TurretsByLevelEntry>& f);
};

// A turret box: the turrets a turret reward can give, and what it gives instead once the player has them all.
class TurretProvider final : public ConfigBase {
public:
    IRewardObjectLinkSafe AlternativeReward;
    std::optional<std::vector<std::optional<TurretsByLevelEntry>>> TurretsByLevel;

    // The turrets of that rank in the ranges that hold the core level which the player does not have yet, in
    // table order. Empty means the box gives AlternativeReward.
    std::vector<TurretConfigLink> GetCheckedTurrets(corvane::Rank rank, int32_t coreLevel) const;

    static void Describe(Fields<TurretProvider>& f);
};

} // namespace corvane
