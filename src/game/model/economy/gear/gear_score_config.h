#pragma once

#include "base/math/color.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// How a PvP fight against a carrier's platform compares with the player's ship.
enum class PvPComplexity : int32_t { None = 0, Easy = 1, Normal = 2, Hard = 3, Nightmare = 4 };
CORVANE_ENUM(PvPComplexity, None, Easy, Normal, Hard, Nightmare)

struct ShipDpsItem {
    int32_t Level = 0;
    float Dps = 0;

    static void Describe(Fields<ShipDpsItem>& f);
};

// The ratio of the enemy's score to the player's at which each complexity starts, for a range of mode progress.
struct PlatformNormalComplexityInfo {
    float MinProgress = 0;
    float MaxProgress = 0;
    float NormalStart = 0;
    float HardStart = 0;
    float NightmareStart = 0;

    PvPComplexity GetComplexity(float ratio) const;

    static void Describe(Fields<PlatformNormalComplexityInfo>& f);
};

struct TurretDpsMultiplierItem {
    TurretConfigLink Turret;
    float DpsMultiplier = 0;

    static void Describe(Fields<TurretDpsMultiplierItem>& f);
};

// Both bounds included.
struct TurretEnergyDpsMultiplierItem {
    int32_t MinEnergy = 0;
    int32_t MaxEnergy = 0;
    float DpsMultiplier = 0;

    static void Describe(Fields<TurretEnergyDpsMultiplierItem>& f);
};

struct PvPComplexityInfo {
    PvPComplexity Complexity = PvPComplexity::None;
    corvane::Color Color;
    int32_t Cost = 0;
    int32_t additionalGoldRaward = 0;
    // A localisation key.
    std::string Title;

    static void Describe(Fields<PvPComplexityInfo>& f);
};

// The tables of the gear score: one number for the strength of a ship preset, one for a carrier base.
class GearScoreConfig final : public ManagerConfig<GearScoreConfig> {
public:
    template <class T>
    using Table = std::optional<std::vector<std::optional<T>>>;

    Table<ShipDpsItem> ShipDpsTable;
    Table<PlatformNormalComplexityInfo> PlatformNormalComplexityTable;
    Table<TurretDpsMultiplierItem> TurretDpsMultiplierTable;
    Table<TurretEnergyDpsMultiplierItem> TurretEnergyDpsMultiplierTable;
    Table<PvPComplexityInfo> ComplexityInfoTable;
    bool UseTurretDps = false;

    static void Describe(Fields<GearScoreConfig>& f);
};

} // namespace corvane
