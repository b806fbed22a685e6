/*
 * Declares the manager of the player's own profile and the record it keeps. Most getters return
 * fields of that one record directly, so they are cheap and as fresh as the last server event or
 * local change. The id, the last access, the progress and the premium state are instead asked of
 * other managers or worked out at each call.
 */
#pragma once

#include "base/token.h"
#include "game/model/mechanics/player/i_player_manager.h"

namespace corvane {

// Forward declarations keep these managers' headers out of every file that includes this one; the
// source file includes them.
class IModeManager;
class IServerManager;
class ITimeManager;

// The profile's fields. Until the server's record comes the player is level 1 with a VIP level of -1, so that every
// player condition fails.
struct PlayerData {
    PlayerId Uid;
    AvatarId Avatar;
    CountryId Country;
    // Without a value, Nickname() gives an empty text, while MakePlayerInfo passes the optional on
    // as it is.
    std::optional<std::string> Nickname;
    int32_t Level = 1;
    int32_t VipLevel = -1;
    int32_t VipExperience = 0;
    // The earliest possible time, so Premium() is false until a real expiry arrives.
    DateTime PremiumExpire = DateTime::MinValue;
    DateTime Birthday = DateTime::MinValue;
    DateTime LastCoreRewardTime = DateTime::MinValue;
    int32_t CarrierRating = 0;
    ConfigId<TournamentLeagueConfig> TournamentLeague;
};

class PlayerManager final : public Object, public IPlayerManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // True even before the server's record is there; the getters then answer with the defaults of
    // PlayerData.
    bool Loaded() const override { return true; }
    PlayerId Uid() const override;
    std::string Nickname() override { return _data.Nickname.value_or(""); }
    AvatarId Avatar() override { return _data.Avatar; }
    CountryId Country() override { return _data.Country; }
    DateTime LastAccess() const override;
    int32_t Level() const override { return _data.Level; }
    int32_t Progress() override;
    int32_t CarrierRating() const override { return _data.CarrierRating; }
    ConfigId<TournamentLeagueConfig> TournamentLeague() const override { return _data.TournamentLeague; }

    bool Check(const PlayerCondition& condition) const override;
    void SetAvatar(AvatarId avatarId, Callback<void(bool)> callback = {}) override;
    void SetCountryFlag(CountryId countryId, Callback<void(bool)> callback) override;
    void SetNickname(std::string nickname, Callback<void(bool)> callback) override;
    PlayerInfo MakePlayerInfo() const override;
    bool Premium() const override;
    DateTime PremiumExpire() const override { return _data.PremiumExpire; }
    DateTime Birthday() const override { return _data.Birthday; }
    DateTime LastCoreRewardTime() const override { return _data.LastCoreRewardTime; }

    // A reference to the live record: what it shows changes with later updates, so copy it to keep
    // a snapshot.
    const PlayerData& Data() const { return _data; }

private:
    void OnPlayerChanged(const server_data::Player& player);

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    Ref<IModeManager> _modeManager; // Null until modes are built.
    // Hold the server subscriptions, whose handlers use this object, until OnShutdown disposes of
    // them.
    std::vector<Token> _eventTokens;
    PlayerData _data;
};

} // namespace corvane
