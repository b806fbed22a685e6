#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/configs/config_link.h"

#include <optional>

namespace corvane {

class TournamentLeagueConfig;
struct PlayerInfo;

// The public profile of any player. The local player's is the player manager itself.
class IUserInfo {
public:
    virtual ~IUserInfo() = default;

    // Raised when server data has been applied.
    Signal<IUserInfo&> UpdateEvent;

    virtual bool Loaded() const = 0;
    virtual PlayerId Uid() const = 0;
    virtual std::string Nickname() = 0;
    virtual AvatarId Avatar() = 0;
    virtual CountryId Country() = 0;
    // Compared with the server's current UTC time.
    virtual DateTime LastAccess() const = 0;
    virtual int32_t Level() const = 0;
    // Story progress, against the story mode's last point.
    virtual int32_t Progress() = 0;
    virtual int32_t CarrierRating() const = 0;
    // Invalid when the player is in no league.
    virtual ConfigId<TournamentLeagueConfig> TournamentLeague() const = 0;
};

// A real player's profile, as the server last described it. Until then it has a made-up name.
class UserInfo final : public Object, public IUserInfo {
public:
    explicit UserInfo(PlayerId uid);
    UserInfo(PlayerId uid, AvatarId avatar, CountryId country, const std::optional<std::string>& name,
             DateTime lastAccess);

    bool Loaded() const override { return _loaded; }
    PlayerId Uid() const override { return _uid; }
    std::string Nickname() override { return _nickname; }
    AvatarId Avatar() override { return _avatar; }
    CountryId Country() override { return _country; }
    DateTime LastAccess() const override { return _lastAccess; }
    int32_t Level() const override { return _level; }
    int32_t Progress() override { return _progress; }
    int32_t CarrierRating() const override { return _carrierRating; }
    ConfigId<TournamentLeagueConfig> TournamentLeague() const override { return _tournamentLeague; }

    // A record of another player changes nothing. The nickname is taken as sent, even empty.
    void UpdateFrom(const PlayerInfo& info);
    // A short record: it neither loads the profile nor raises the event.
    void UpdateFrom(AvatarId avatar, CountryId country, const std::optional<std::string>& name, int32_t rating);

private:
    std::string NameOrDefault(const std::optional<std::string>& name) const;

    bool _loaded = false;
    PlayerId _uid;
    std::string _nickname;
    AvatarId _avatar;
    CountryId _country;
    DateTime _lastAccess;
    int32_t _level = 0;
    int32_t _progress = 0;
    int32_t _carrierRating = 0;
    ConfigId<TournamentLeagueConfig> _tournamentLeague;
};

// A player that the client makes up from the id alone, so that every device shows the same one. Each value is drawn on
// first read and then kept.
class FakeUserInfo final : public Object, public IUserInfo {
public:
    // The salts of the draws.
    enum class Hash : uint32_t { LastAccess = 0, Name = 1, Surname = 2, Avatar = 3, Country = 4, Progress = 5 };

    explicit FakeUserInfo(PlayerId uid);

    // What every draw gives for that id, so that whoever names a generated player (the server among them) shows the
    // same face: the avatar among `avatars` (the ones that bots may wear) and the flag among the config's.
    static AvatarId AvatarOf(PlayerId uid, const std::vector<AvatarId>& avatars);
    static CountryId CountryOf(PlayerId uid);

    bool Loaded() const override { return true; }
    PlayerId Uid() const override { return _uid; }
    std::string Nickname() override;
    AvatarId Avatar() override;
    CountryId Country() override;
    DateTime LastAccess() const override { return _lastAccess; }
    int32_t Level() const override { return 0; }
    int32_t Progress() override;
    int32_t CarrierRating() const override { return 0; }
    ConfigId<TournamentLeagueConfig> TournamentLeague() const override { return {}; }

private:
    static uint32_t Draw(PlayerId uid, Hash salt);
    uint32_t Draw(Hash salt) const;

    PlayerId _uid;
    uint32_t _seed;
    DateTime _lastAccess;
    std::string _nickName;
    bool _nickNameGenerated = false;
    AvatarId _avatar;
    bool _avatarGenerated = false;
    CountryId _country;
    bool _countryGenerated = false;
    int32_t _progress = 0;
    bool _progressGenerated = false;
};

} // namespace corvane
