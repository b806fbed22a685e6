#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/content/configs/config_link.h"
#include "game/model/social/user_info.h"

#include <vector>

namespace corvane {

class PlatformConfig;

// Where a participant would go if the tournament ended now.
enum class TournamentUserState : int32_t { DontChange = 0, MoveUp = 1, MoveDown = 2 };
CORVANE_ENUM(TournamentUserState, DontChange, MoveUp, MoveDown)

// A platform of a participant's carrier, as the league table shows it.
struct UserPlatformInfo {
    int32_t Level = 0;
    int32_t Position = 0; // The platform's place on the carrier.
    ConfigId<PlatformConfig> Geometry;

    static const std::vector<UserPlatformInfo> EmptyArray;

    bool operator==(const UserPlatformInfo&) const = default;
};

// A row of the league table.
class TournamentUser final : public Object {
public:
    Ptr<IUserInfo> User;
    int32_t Rating = 0;
    int32_t Position = 0; // From 1.
    TournamentUserState State = TournamentUserState::DontChange;
    std::vector<UserPlatformInfo> Platforms;
};

// A battle of the player's history: against whom, who attacked, and what it did to the rating.
struct TournamentHistory {
    Ptr<IUserInfo> User; // The other side.
    bool Attack = false; // False: the player was attacked.
    int32_t Bonus = 0;
};

} // namespace corvane
