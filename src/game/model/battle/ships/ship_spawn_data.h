#pragma once

#include "base/bytes.h"
#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/body_layer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

class NetworkId;
class ShipConfig;

// How a ship came into the battle.
enum class SpawnType : int32_t { Normal = 0, PaidResurrect = 1, LifeRelay = 2, RemoteResurrect = 3, Debug = 4 };
CORVANE_ENUM(SpawnType, Normal, PaidResurrect, LifeRelay, RemoteResurrect, Debug)

// Who controls a ship.
enum class PlayerType : int32_t { None = 0, Local = 1, Remote = 2 };
CORVANE_ENUM(PlayerType, None, Local, Remote)

// Which scroll speed of the stage pulls a ship.
enum class StageLayer : int32_t { Default = 0, Background = 1, Player = 2 };
CORVANE_ENUM(StageLayer, Default, Background, Player)

// What varies between two spawns of one ship template. Its bytes ride in the spawn request and reach the co-op
// partner, who rebuilds the record from them, so their order is part of the protocol.
class ShipSpawnData {
public:
    // Finds a networked object by its object id; null when there is none.
    using FindObject = std::function<Ref<NetworkId>(uint64_t objectId)>;

    int32_t EffectiveLevel = 0;
    // The level shown for the ship.
    int32_t InfoLevel = 0;
    corvane::Rank Rank = corvane::Rank::C;
    // Of the movement AI's speed.
    float SpeedMultiplier = 0;
    // The body's default layer.
    BodyLayer Layer = BodyLayer::None;
    // The body's tag, when not empty.
    std::optional<std::string> Tag;
    // Empty links leave the ship config's movement.
    AIBaseLink CustomAI;
    PathConfigLink CustomPath;
    PilotAILink CustomSplineAI;
    SplineDataLink CustomEntrySpline;
    SplineDataLink CustomSpline;
    // The scene point the ship is attached to: a drone's mount.
    Ref<NetworkId> Point;
    // The player's equipment slot that spawned a drone; -1 for every other ship.
    int32_t SlotId = 0;
    ConfigId<ShipConfig> ShipConfigId;
    corvane::PlayerType PlayerType = PlayerType::None;
    corvane::StageLayer StageLayer = StageLayer::Default;
    // Seconds before the ship flies out.
    float FlyOutTime = 0;
    // Replaces what the body drops.
    CollectableMakerLink Drop;
    bool AceSkin = false;
    corvane::SpawnType SpawnType = SpawnType::Normal;
    bool EnabledColliderOnEntrySpline = false;
    int32_t Score = 0;
    int32_t WaveId = 0;
    int32_t WaveSize = 0;

    ShipSpawnData() = default;
    // An infoLevel of 0 shows the effective level.
    ShipSpawnData(int32_t effectiveLevel, corvane::Rank rank, BodyLayer layer, AIBaseLink customAI,
                  PathConfigLink customPath, PilotAILink customSplineAI, SplineDataLink customEntrySpline,
                  float speedMultiplier, float flyOutTime, SplineDataLink customSpline, std::optional<std::string> tag,
                  Ref<NetworkId> point, ConfigId<ShipConfig> shipConfigId, corvane::PlayerType playerType,
                  corvane::StageLayer stageLayer, CollectableMakerLink drop, bool aceSkin, corvane::SpawnType spawnType,
                  bool enabledColliderOnEntrySpline, int32_t infoLevel, int32_t score, int32_t waveId, int32_t waveSize,
                  int32_t slotId);
    // Empty data gives a record of zeros. A point whose object findObject does not know, or that comes without
    // findObject, reads as none.
    explicit ShipSpawnData(ByteSpan data, const FindObject& findObject = {});

    // Into `into`, emptied first, whose room it uses.
    Bytes ToArray(Bytes into = {}) const;
};

} // namespace corvane
