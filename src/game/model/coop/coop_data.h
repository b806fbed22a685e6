#pragma once

#include "base/date_time.h"
#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/ground/connection/data/coop_path_identifier.h"
#include "game/ground/connection/player_id.h"
#include "game/model/modes/mission_data.h"

#include <optional>

namespace corvane {

// Why the player turns an invitation down; the server hears it with the rejection.
enum class CoopRejectCause : int32_t {
    None = 0,
    ModeUnavailable = 1,
    TeamUpNotAvailable = 2,
    ChallengeNotAvailable = 3,
    DontHaveCurrency = 4,
    ModePointUnavailable = 5,
    NewCoop = 6,
    PlayerReject = 7,
    Expired = 8,
    ConfigNotFound = 9,
};
CORVANE_ENUM(CoopRejectCause, None, ModeUnavailable, TeamUpNotAvailable, ChallengeNotAvailable, DontHaveCurrency,
             ModePointUnavailable, NewCoop, PlayerReject, Expired, ConfigNotFound)

// One invitation to fly a mission together, as the co-op manager keeps it. Its id is also the flight's.
class CoopData final : public Object {
public:
    CoopData(uint64_t id, Ptr<MissionData> mission) : Id(id), Mission(std::move(mission)) {}

    uint64_t Id = 0;
    PlayerId Starter;
    PlayerId Assistant; // Invalid while nobody has joined.
    Ptr<MissionData> Mission;
    std::optional<server_data::CarrierMissionDescription> CarrierMission;
    DateTime Expire;
    // The invitation window has been opened; it survives an update of the same invitation.
    bool LockForReplace = false;

    CoopPathIdentifier Path() const { return CoopPathIdentifier(Id, Starter); }
};

} // namespace corvane
