#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/missions/spawn_configs.h"
#include "game/model/missions/stage_triggers.h"

namespace corvane {

class Condition;
class Random;

// One weighted background.
struct BackgroundStatItem {
    StageBackgroundParamsConfigLink Background;
    int32_t Weight = 0;

    static void Describe(Fields<BackgroundStatItem>& f);
};

// Backgrounds to draw from while a condition holds. One without a condition never takes part.
struct BackgroundStat {
    Ptr<corvane::Condition> Condition;
    std::optional<std::vector<BackgroundStatItem>> Items;

    static void Describe(Fields<BackgroundStat>& f);
};

// The script of a scrolling stage: its background and fog, its length, the templates it needs, and its entries
// keyed by their place along the stage, which the interpreter sorts into one list of commands.
class MissionStageConfig final : public ConfigBase {
public:
    std::string Title;
    std::string Description;
    bool EnableParallax = true;                       // The ground follows the player's ship sideways.
    StageBackgroundParamsConfigLink BackgroundParams; // When no weighted choice applies.
    FogConfigLink FogConfig;
    bool UseFogFromBackgroundParams = false; // The background's fog wins when both name one.
    std::optional<std::vector<BackgroundStat>> BackgroundStats;
    float Length = 0; // The most the stage can be long, or its exact length when forced.
    bool ForceLength = false;
    std::optional<std::vector<SceneObjectLink>> ShipPrefabs;
    std::optional<std::vector<SceneObjectLink>> ObjectPrefabs;
    std::optional<std::vector<SpawnShipConfig>> Ships;
    std::optional<std::vector<SpawnPrefabConfig>> Objects;
    std::optional<std::vector<WayPointConfig>> WayPoints;
    std::optional<std::vector<TriggerCustomEventConfig>> TriggersCustomEvent;
    std::optional<std::vector<TriggerBossVersusConfig>> TriggersBossVersus;
    std::optional<std::vector<TriggerBossFightConfig>> TriggersBossFight;
    std::optional<std::vector<TriggerCustomZoneConfig>> TriggersCustomZone;
    std::optional<std::vector<TriggerTutorialZoneConfig>> TriggersTutorialZone;
    std::optional<std::vector<SceneObjectLink>> PreloadPrefabs;
    int32_t ShipCount = 0;        // Of a generated stage; the battle does not read it.
    float DebugStartPosition = 0; // For authors; the battle does not read it.

    static void Describe(Fields<MissionStageConfig>& f);

    // Empties the absent lists that the interpreter reads. Backgrounds, way points and preloads stay as they are.
    void CheckArrays();
    // A background drawn by weight from the stats whose condition holds, or an empty link.
    StageBackgroundParamsConfigLink GetRandomBackground(Random& random) const;
    // The background that a draw from 0 to the sum of the weights picks, walking the items in order.
    StageBackgroundParamsConfigLink BackgroundAt(int64_t draw) const;

    template <class T>
    static void CheckArray(std::optional<std::vector<T>>& list) {
        if (!list)
            list.emplace();
    }

private:
    // The items of positive weight of the stats whose condition holds now, in order.
    std::vector<const BackgroundStatItem*> WeightedBackgrounds() const;
};

// A platform of a carrier that a mission builds for itself.
struct MissionPlatformConfig {
    PlatformConfigLinkSafe Geometry;
    PlatformStatsConfigLinkSafe Stats;
    std::optional<std::vector<TurretConfigLink>> Turrets;

    static void Describe(Fields<MissionPlatformConfig>& f);
};

// A carrier of the mission's own making. Not stored by itself: it only becomes a descriptor.
struct MissionCarrierConfig {
    std::optional<std::vector<MissionPlatformConfig>> Platforms;
    int32_t TurretsLevel = 0;

    static void Describe(Fields<MissionCarrierConfig>& f);

    // Nothing without platforms.
    std::optional<CarrierDescriptor> CreateDescriptor() const;
};

} // namespace corvane
