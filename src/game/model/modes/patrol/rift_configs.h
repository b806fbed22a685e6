#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/missions/spawn_configs.h"
#include "game/model/missions/stage_triggers.h"

namespace corvane {

// The part of a patrol stage that a wave plays.
enum class WaveType : int32_t { Starting = 0, Normal = 1, Event = 2, Ending = 3 };
CORVANE_ENUM(WaveType, Starting, Normal, Event, Ending)

// One wave of a patrol stage's wave map.
class WaveSettings final : public Object {
public:
    WaveType Type = WaveType::Starting;
    // Added to the level offset of the group ships of this wave.
    int32_t LevelOffset = 0;

    static void Describe(Fields<WaveSettings>& f);
};

// The wave configs that waves of one type are drawn from.
struct WavesByType {
    corvane::WaveType WaveType = WaveType::Starting;
    std::optional<std::vector<WaveConfigLinkSafe>> Configs;

    static void Describe(Fields<WavesByType>& f);
};

// How the stage of one patrol point and league is put together: the waves in playing order, and for each wave type
// the pool its waves come from.
class RiftStageConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<WaveSettings>>> WaveMap;
    std::optional<std::vector<WavesByType>> Waves;

    static void Describe(Fields<RiftStageConfig>& f);
};

// A spawn point of a wave: one of its presets is placed there.
class WavePoint final : public Object {
public:
    std::optional<std::vector<RiftPresetConfigLink>> Presets;
    Vector3 Point; // From the wave's start; y runs along the stage.

    static void Describe(Fields<WavePoint>& f);
};

// One wave: its spawn points, how far on the next wave starts, and how many ships it counts.
class WaveConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<WavePoint>>> Points;
    Vector3 EndPoint;
    int32_t ShipCount = 0;

    static void Describe(Fields<WaveConfig>& f);
};

// The ready-made content of one spawn point. Entries refer to their templates by index into this preset's lists;
// group i is spawned as GroupConfigs[i] with a ship drawn from the group.
class RiftPresetConfig final : public ConfigBase {
public:
    std::optional<std::vector<ShipGroupConfigLinkSafe>> Groups;
    std::optional<std::vector<SpawnShipConfig>> GroupConfigs;
    std::optional<std::vector<SceneObjectLink>> ShipPrefabs;
    std::optional<std::vector<SceneObjectLink>> ObjectPrefabs;
    std::optional<std::vector<SpawnShipConfig>> Ships;
    std::optional<std::vector<SpawnPrefabConfig>> Objects;
    std::optional<std::vector<TriggerCustomEventConfig>> TriggersCustomEvent;
    std::optional<std::vector<TriggerBossVersusConfig>> TriggersBossVersus;
    std::optional<std::vector<TriggerBossFightConfig>> TriggersBossFight;
    std::optional<std::vector<TriggerCustomZoneConfig>> TriggersCustomZone;
    std::optional<std::vector<TriggerTutorialZoneConfig>> TriggersTutorialZone;

    static void Describe(Fields<RiftPresetConfig>& f);
};

// Interchangeable ships: one generated stage draws one of them and keeps it wherever the group appears.
class ShipGroupConfig final : public ConfigBase {
public:
    std::optional<std::vector<ShipConfigLinkSafe>> Links;
    int32_t Score = 0; // Of destroying the drawn ship.

    static void Describe(Fields<ShipGroupConfig>& f);
};

} // namespace corvane
