#pragma once

#include "base/object.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/missions/game_mission_config.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class ComplexityModifierBaseConfig;
class IUserInfo;
class ModeComplexityOption;
class ModeConfig;
class ModePointData;
class ShipPreset;
class TournamentLeagueConfig;

// What a battle is started with: the point and complexity it is flown at, and who flies it.
struct GameplayOptions {
    // Empty options, for a battle's systems that are put together without a mode.
    GameplayOptions() = default;
    // The mission is the point's own when none is given; the background is drawn from the mission's stage.
    GameplayOptions(Ptr<ShipPreset> preset, Ptr<ModePointData> point, MissionComplexity complexity,
                    GameMissionConfigLink mission = {});

    uint64_t FlightId = 0;
    // The player's ship as it flies the point.
    Ptr<ShipPreset> Preset;
    // The mode point played.
    Ptr<ModePointData> Point;
    GameMissionConfigLink Mission;
    MissionComplexity Complexity = MissionComplexity::None;
    StageBackgroundParamsConfigLink Background;
    // The point has never been cleared at this complexity.
    bool FirstPass = false;
    bool Coop = false;
    // The partner of a flight together, and the ship they fly.
    Ptr<IUserInfo> Companion;
    Ptr<ShipPreset> CompanionPreset;
    // The relay's room, for a mode that can be flown together; none otherwise.
    std::optional<std::string> Room;
    // The local player leads the battle.
    bool Master = true;
    std::vector<Ptr<ComplexityModifierBaseConfig>> ComplexityModifiers;
    std::optional<CarrierDescriptor> Carrier;
    // A tournament raid's league and both sides' ratings; invalid and 0 outside one.
    ConfigId<TournamentLeagueConfig> TournamentLeague;
    int32_t TournamentEnemyRating = 0;
    int32_t TournamentPlayerRating = 0;
    // The owner of the carrier raided; null when the flight has none.
    Ptr<IUserInfo> Enemy;
    bool IsBonusShip = false;

    // The mission's option for the complexity flown; none when the mission has none for it.
    std::optional<GameMissionComplexityOption> MissionComplexityOptions() const;
    // The mode of the point flown; null without a point or mode.
    Ptr<corvane::ModeConfig> Mode() const;
    // The mode's option for the complexity flown, or null.
    Ptr<ModeComplexityOption> ModeComplexityOption() const;
    // The enemy level that the mode gives the point's mission at this complexity; 0 without a point or mission.
    int32_t MissionStageLevel() const;
};

} // namespace corvane
