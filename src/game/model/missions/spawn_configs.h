#pragma once

#include "base/math/vector.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/missions/mission_complexity_helper.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class SceneObject;

// The layer a stage entry belongs to. Numbered the other way round from the stage objects' own layers.
enum class SpawnPointLayer : int32_t { Player = 0, Ground = 1 };
CORVANE_ENUM(SpawnPointLayer, Player, Ground)

// Where an entry fires: as its place reaches the top edge of the screen, or a screen's height later, placed by its
// offset alone.
enum class SpawnPointScreenTrigger : int32_t { OnEnter = 0, OnExit = 1 };
CORVANE_ENUM(SpawnPointScreenTrigger, OnEnter, OnExit)

enum class SpawnPointCustomCommand : int32_t { WaitForTargetDeath = 0, NextPathCheckpoints = 1 };
CORVANE_ENUM(SpawnPointCustomCommand, WaitForTargetDeath, NextPathCheckpoints)

// A command applied to what an entry spawns.
struct SpawnPointCustomData {
    SpawnPointCustomCommand Command = SpawnPointCustomCommand::WaitForTargetDeath;
    std::optional<std::string> Params;

    static void Describe(Fields<SpawnPointCustomData>& f);
};

// One object that the stage places as it scrolls: where, when, and in which battles.
struct SpawnPrefabConfig {
    // An OnExit entry fires this much later: twice the stage's length margin, 256/9 as a float.
    static constexpr float OnExitShift = 28.444445f;

    Vector3 Position; // x and z place the object; y is the entry's place along the stage.
    Vector3 Rotation; // Euler angles, in degrees.
    Vector3 Scale;
    bool NetworkSpawn = false; // Through the co-op objects manager rather than locally.
    SpawnPointLayer Layer = SpawnPointLayer::Player;
    SpawnPointScreenTrigger Trigger = SpawnPointScreenTrigger::OnEnter;
    float TriggerOffset = 0;
    int32_t PrefabId = 0; // Into the stage's object templates, or its ship templates for a ship entry.
    bool CheckModes = false;
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    int32_t Complexity = 0; // Complexity flags; 0 for every one.
    std::optional<std::vector<SpawnPointCustomData>> CustomData;

    static void Describe(Fields<SpawnPrefabConfig>& f);

    float GetTriggerPosition() const;
    // The modes of the filter, or nothing when it has none.
    std::optional<std::vector<ConfigId<ModeConfig>>> FilterModes() const;
    // The tags of the last target-death command that names any, or nothing. Pieces are parted at ';' and ',' and
    // trimmed, so a blank piece gives one empty tag.
    std::optional<std::vector<std::string>> WaitForTargetDeathTags() const;
    // Applies the commands to what the entry spawned.
    void ApplyCustomData(SceneObject& target) const;
};

// One ship that the stage spawns: an object entry and what the ship is given.
struct SpawnShipConfig {
    enum class ShipType : int32_t { Enemy = 0, Friend = 1 };

    SpawnPrefabConfig Data;
    std::string Tag; // The body tag that zones find it by.
    int32_t LevelOffset = 0;
    float SpeedMultiplier = 0;
    AIBaseLink CustomAI;
    PathConfigLink CustomPathConfig;
    PilotAILink CustomSplineAI;
    SplineDataLink CustomEntrySpline;
    bool EnabledColliderOnEntrySpline = false;
    SplineDataLink CustomSpline;
    float FlyOutTime = 0;
    ShipType ShipSpawnType = ShipType::Enemy;
    BonusConfigLink CustomBonus; // Given right after the spawn.
    CollectableMakerLink Drop;
    int32_t Score = 0;
    int32_t WaveId = 0;
    int32_t WaveSize = 0;

    static void Describe(Fields<SpawnShipConfig>& f);
};
CORVANE_ENUM(SpawnShipConfig::ShipType, Enemy, Friend)

// A point of the way-point movement.
struct WayPointConfig {
    float Offset = 0;
    Vector2 Position;
    int32_t Number = 0;
    std::optional<std::vector<int32_t>> NextNumbers; // The points that may follow.

    static void Describe(Fields<WayPointConfig>& f);

    // The stage position from which the point counts.
    float TriggerPosition() const { return Position.y + Offset; }
    float SplinePosition() const { return Position.y; }
};

} // namespace corvane
