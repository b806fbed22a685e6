#pragma once

#include "base/object.h"
#include "game/content/configs/config_link.h"
#include "game/server/data/carrier_descriptor.h"
#include "game/server/data/mission_complexity.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class ComplexityModifierBaseConfig;
class IUserInfo;
class ModePointData;
class ShipPreset;
class TournamentLeagueConfig;

// What a battle is started with: the point and complexity it is flown at, and who flies it.
struct GameplayOptions {
    // The mode point played.
    Ptr<ModePointData> Point;
    // The player's ship as it flies the point.
    Ptr<ShipPreset> Preset;
    MissionComplexity Complexity = MissionComplexity::None;
    uint64_t FlightId = 0;
    // The point has never been cleared at this complexity.
    bool FirstPass = false;
    bool Coop = false;
    // The partner of a flight together, and the ship they fly.
    Ptr<IUserInfo> Companion;
    Ptr<ShipPreset> CompanionPreset;
    // The local player leads the battle.
    bool Master = true;
    // The relay's room, for a mode that can be flown together; none otherwise.
    std::optional<std::string> Room;
    std::vector<Ptr<ComplexityModifierBaseConfig>> ComplexityModifiers;
    std::optional<CarrierDescriptor> Carrier;
    // The owner of the carrier raided; null when the flight has none.
    Ptr<IUserInfo> Enemy;
    bool IsBonusShip = false;
    // A tournament raid's league and both sides' ratings; invalid and 0 outside one.
    ConfigId<TournamentLeagueConfig> TournamentLeague;
    int32_t TournamentEnemyRating = 0;
    int32_t TournamentPlayerRating = 0;
};

} // namespace corvane
