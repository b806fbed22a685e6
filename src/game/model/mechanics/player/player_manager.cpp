/*
 * Keeps a local copy of the player's profile in step with the server and answers level, VIP and
 * premium questions from it. Init fills the copy from the server data at hand, then subscribes to
 * server events; a profile event overwrites the copy and signals listeners. Avatar and flag
 * changes enter the copy first and are undone on refusal, while a nickname is only sent. Whether
 * premium is on is not stored but worked out from the expiry time and the clock at each call.
 */
#include "game/model/mechanics/player/player_manager.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/modes/i_mode_manager.h"

namespace corvane {

void PlayerCondition::Describe(Fields<PlayerCondition>& f) {
    f("MinLevel", &PlayerCondition::MinLevel);
    f("MaxLevel", &PlayerCondition::MaxLevel);
    f("MinVipLevel", &PlayerCondition::MinVipLevel);
    f("MaxVipLevel", &PlayerCondition::MaxVipLevel);
    f("CheckPremium", &PlayerCondition::CheckPremium);
    f("CheckPremiumTime", &PlayerCondition::CheckPremiumTime);
    f("MinPremiumTime", &PlayerCondition::MinPremiumTime);
    f("MaxPremiumTime", &PlayerCondition::MaxPremiumTime);
    f("Not", &PlayerCondition::Not);
}

void PlayerManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Require<IModeManager, ITurretManager, IShipManager>();
}

// The copy is filled before the listeners are added, and this first fill raises no signal. With no
// server data, or data without a player, the defaults of PlayerData stay.
void PlayerManager::Init(IContainer& container, Action ready) {
    _modeManager = container.GetOptional<IModeManager>();
    if (const Ptr<ServerData>& model = _serverManager->Data(); model && model->player) {
        const ServerData::Player& player = *model->player;
        // The id and the birthday are copied only here; OnPlayerChanged leaves both alone.
        _data.Uid = model->uid;
        _data.Avatar = AvatarId(player.Avatar);
        _data.Country = CountryId(player.Country);
        _data.Nickname = player.Nickname;
        _data.Level = player.Level;
        _data.VipLevel = player.VipLevel;
        _data.VipExperience = player.VipExperience;
        _data.PremiumExpire = player.Premium;
        _data.Birthday = player.CreateTime;
        _data.LastCoreRewardTime = player.LastCoreRewardTime;
        _data.CarrierRating = player.CarrierRating;
        _data.TournamentLeague = player.LeagueResId;
    }
    _eventTokens.push_back(_serverManager->AddEventListener<PlayerChangedEventResponse>(
        {this, [this](const PlayerChangedEventResponse& event) {
             // An event without data changes nothing and signals nothing.
             if (event.Data)
                 OnPlayerChanged(*event.Data);
         }}));
    // No field of the copy changes here: the signal lets listeners read again what is fetched
    // live, such as Progress.
    _eventTokens.push_back(_serverManager->AddEventListener<ModePointChangedEventResponse>(
        {this, [this](const ModePointChangedEventResponse&) { PlayerChangeEvent(); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<CoreRewardTimeEventResponse>(
        {this, [this](const CoreRewardTimeEventResponse& event) {
             if (event.Data)
                 _data.LastCoreRewardTime = event.Data->LastCoreRewardTime;
             // Raised even when the event carries no data, unlike the profile event above.
             PlayerChangeEvent();
         }}));
    // Called last, so the copy and the listeners are in place by then.
    ready();
}

void PlayerManager::OnShutdown() {
    for (Token& token : _eventTokens)
        token.Dispose();
    _eventTokens.clear();
    // A fresh signal takes the place of the old one, which drops its subscribers.
    PlayerChangeEvent = Signal<>();
}

void PlayerManager::OnPlayerChanged(const server_data::Player& player) {
    // Must be read before the expiry is overwritten, as the old state can't be worked out
    // afterwards. Moving the expiry from the past to the future raises PremiumChangeEvent; moving
    // it from one future time to a later one does not.
    const bool premium = Premium();
    _data.CarrierRating = player.CarrierRating;
    _data.TournamentLeague = player.LeagueResId;
    _data.VipExperience = player.VipExperience;
    _data.PremiumExpire = player.Premium;
    _data.Avatar = AvatarId(player.Avatar);
    _data.Country = CountryId(player.Country);
    _data.Nickname = player.Nickname;
    _data.Level = player.Level;
    _data.VipLevel = player.VipLevel;
    // Raised once every field is written, so listeners never see a half-updated profile.
    PlayerChangeEvent();
    if (Premium() != premium)
        PremiumChangeEvent();
}

PlayerId PlayerManager::Uid() const {
    return _serverManager->Uid();
}

// The player's own profile counts as in use right now, so the current time stands in for a stored
// one.
DateTime PlayerManager::LastAccess() const {
    return _timeManager->SystemTimeUTC();
}

int32_t PlayerManager::Progress() {
    return _modeManager ? _modeManager->Progress() : 0;
}

// Both ends of the level and VIP bounds count as inside. The premium tests can only turn a true
// result false, and they are skipped once it is false.
bool PlayerManager::Check(const PlayerCondition& condition) const {
    bool holds = _data.Level >= condition.MinLevel && _data.Level <= condition.MaxLevel &&
                 _data.VipLevel >= condition.MinVipLevel && _data.VipLevel <= condition.MaxVipLevel;
    if (holds && condition.CheckPremium)
        holds = Premium();
    if (holds && condition.CheckPremiumTime) {
        // An expiry in the past counts as 0 seconds left, not as a negative time. With bounds of 0
        // and 3600, premium that ran out yesterday passes, and two hours left (7200) fails.
        const double left = std::max(0.0, (_data.PremiumExpire - _timeManager->SystemTimeUTC()).TotalSeconds());
        holds = left >= condition.MinPremiumTime && left <= condition.MaxPremiumTime;
    }
    // Turns the result round when Not is set, also after an early failure: a player below MinLevel
    // then passes.
    return holds != condition.Not;
}

void PlayerManager::SetAvatar(AvatarId avatarId, Callback<void(bool)> callback) {
    const AvatarId previous = _data.Avatar;
    _data.Avatar = avatarId;
    _serverManager->SetProfileAvatar(avatarId, {this, [this, avatarId, previous, callback](bool accepted) {
                                                    // The comparison protects a later choice: if B and
                                                    // then C are set and B is refused, the copy holds C
                                                    // and stays so.
                                                    if (!accepted && _data.Avatar == avatarId)
                                                        _data.Avatar = previous;
                                                    // Runs after any rollback, so the callback reads the
                                                    // settled value. It may be empty, as the parameter
                                                    // has a default.
                                                    if (callback)
                                                        callback(accepted);
                                                }});
}

void PlayerManager::SetCountryFlag(CountryId countryId, Callback<void(bool)> callback) {
    const CountryId previous = _data.Country;
    _data.Country = countryId;
    _serverManager->SetCountryFlag(countryId, {this, [this, countryId, previous, callback](bool accepted) {
                                                   if (!accepted && _data.Country == countryId)
                                                       _data.Country = previous;
                                                   if (callback)
                                                       callback(accepted);
                                               }});
}

void PlayerManager::SetNickname(std::string nickname, Callback<void(bool)> callback) {
    _serverManager->SetProfileNickname(std::move(nickname), std::move(callback));
}

PlayerInfo PlayerManager::MakePlayerInfo() const {
    // The core level is the turret manager's, which follows upgrades; before it is there, the profile's own record.
    int32_t coreLevel = 0;
    if (const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>())
        coreLevel = turrets->CoreLevel();
    else if (const Ptr<ServerData>& model = _serverManager->Data(); model && model->player)
        coreLevel = model->player->CoreLevel;
    const int32_t progress = _modeManager ? _modeManager->Progress() : 0;
    // Values are matched to PlayerInfo by position. Several neighbours are integers, so a swapped
    // pair would still compile.
    return {_data.Uid,      _data.Avatar, _data.Country, _data.Nickname,      _data.Level,
            _data.VipLevel, progress,     coreLevel,     _data.CarrierRating, _data.TournamentLeague};
}

bool PlayerManager::Premium() const {
    // Strictly later: at the exact moment of expiry premium is already off.
    return _data.PremiumExpire > _timeManager->SystemTimeUTC();
}

} // namespace corvane
