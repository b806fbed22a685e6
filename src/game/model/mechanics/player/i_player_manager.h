#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/model/social/user_info.h"

namespace corvane {

// Holds for a player whose level, VIP level and premium lie within bounds; `Not` turns it round.
struct PlayerCondition : BaseCondition {
    int32_t MinLevel = 0;
    int32_t MaxLevel = INT32_MAX;
    int32_t MinVipLevel = 0;
    int32_t MaxVipLevel = INT32_MAX;
    bool CheckPremium = false;
    bool CheckPremiumTime = false;
    float MinPremiumTime = 0; // Seconds of premium left.
    float MaxPremiumTime = 0;
    bool Not = false;

    static void Describe(Fields<PlayerCondition>& f);
};

// The player's own profile, as the server last sent it.
class IPlayerManager : public IManager, public IUserInfo {
public:
    // The profile, or what is shown with it, may have changed.
    Signal<> PlayerChangeEvent;
    // A server update has turned premium on or off.
    Signal<> PremiumChangeEvent;

    virtual bool Check(const PlayerCondition& condition) const = 0;
    // Each is kept at once, and goes back to what it was when the server refuses it, unless another has been set
    // meanwhile. The callback tells the server's answer.
    virtual void SetAvatar(AvatarId avatarId, Callback<void(bool)> callback = {}) = 0;
    virtual void SetCountryFlag(CountryId countryId, Callback<void(bool)> callback) = 0;
    // The new name comes with the server's next update of the profile.
    virtual void SetNickname(std::string nickname, Callback<void(bool)> callback) = 0;
    virtual PlayerInfo MakePlayerInfo() const = 0;
    virtual bool Premium() const = 0;
    virtual DateTime PremiumExpire() const = 0;
    virtual DateTime Birthday() const = 0;
    virtual DateTime LastCoreRewardTime() const = 0;
};

} // namespace corvane
