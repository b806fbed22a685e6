// The enemies on offer, their carriers, the raid itself and the bonus ships.

#include "base/log.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/connection/responses/mission_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/rules/rule_period.h"
#include "game/model/mechanics/tournament/tournament_item_source.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {
namespace {

// Dereferenced without a check, so the config must exist before anything here runs.
const TournamentManagerConfig& Config() {
    return *TournamentManagerConfig::Instance();
}

TimeSpan Seconds(int32_t seconds) {
    return TimeSpan::FromSeconds(seconds);
}

// The flag of the easiest complexity.
constexpr int32_t EasyComplexity = 1;

} // namespace

// Keeps the order of Users(). An offered player without a row there is left out, so the result can
// be shorter than the list of deltas.
std::vector<Ptr<TournamentUser>> TournamentManager::Enemies() {
    std::vector<Ptr<TournamentUser>> enemies;
    for (const Ptr<TournamentUser>& user : Users())
        if (user->User && _enemyRatingDeltas.contains(user->User->Uid()))
            enemies.push_back(user);
    return enemies;
}

// 0 is also the answer for a player who is not on offer.
int32_t TournamentManager::GetRatingDelta(PlayerId uid) const {
    const auto found = _enemyRatingDeltas.find(uid);
    return found == _enemyRatingDeltas.end() ? 0 : found->second;
}

// Both times go stale, so the next CheckEnemies of an active run asks for a new list. The pending
// flags stay: a request under way is not doubled, and its answer still fills the list.
void TournamentManager::InvalidateEnemies() {
    _enemyRerollTime = _enemyRatingsTime = DateTime::MinValue;
    _enemyRatingDeltas.clear();
}

// Checks the age of the list here, then that of its ratings in CheckEnemiesRating. An empty token
// means that nothing was subscribed: the callback has already run, or there was none.
Token TournamentManager::CheckEnemies(Action callback) {
    if (!IsActive()) {
        if (callback)
            callback();
        return {};
    }
    // With a reroll at 12:00:00 and a duration of 600, the list is kept up to and including
    // 12:10:00; a second later a new one is requested.
    if (Now() <= DatetimeExtentions::SafeAdd(_enemyRerollTime, Seconds(Config().EnemiesCacheExpireDuration)))
        return CheckEnemiesRating(std::move(callback));
    // A caller subscribes even while a request is pending, so one answer serves all who wait.
    Token token = callback ? _enemiesRatingEvent.Subscribe(std::move(callback)) : Token();
    if (!_enemiesPending) {
        _enemiesPending = true;
        // A refusal (the run over on the server) still answers, so that those who wait hear of it.
        auto request = Make<RerollTournamentEnemiesRequest>(RerollTournamentEnemiesRequest::Reply(
            this, [this](const Ptr<RerollTournamentEnemiesResponse>& answer) { OnEnemies(*answer); }));
        request->SkipRequestError = true;
        _connectionManager->SendRequest(request);
    }
    return token;
}

Token TournamentManager::CheckEnemiesRating(Action callback) {
    if (Now() <= DatetimeExtentions::SafeAdd(_enemyRatingsTime, Seconds(Config().RatingCacheExpireDuration))) {
        if (callback)
            callback();
        return {};
    }
    Token token = callback ? _enemiesRatingEvent.Subscribe(std::move(callback)) : Token();
    // A pending list brings its own deltas and fires the same event, so no rating request is sent
    // beside it.
    if (!_enemiesPending && !_enemiesRatingPending) {
        _enemiesRatingPending = true;
        std::vector<PlayerId> enemies;
        for (const auto& [id, delta] : _enemyRatingDeltas)
            enemies.push_back(id);
        auto request = Make<GetTournamentEnemiesAttackRatingRequest>(
            std::move(enemies), GetTournamentEnemiesAttackRatingRequest::Reply(
                                    this, [this](const Ptr<GetTournamentEnemiesAttackRatingResponse>& answer) {
                                        OnEnemiesRating(*answer);
                                    }));
        request->SkipRequestError = true;
        _connectionManager->SendRequest(request);
    }
    return token;
}

void TournamentManager::StoreMember(const TournamentMember& member) {
    _members.insert_or_assign(member.PlayerId, member);
}

void TournamentManager::OnEnemies(const RerollTournamentEnemiesResponse& answer) {
    // The list carries the ratings too, so its answer ends both waits. The flags must fall before
    // the early return: left set by a refusal, they would keep later checks from sending a
    // request.
    _enemiesPending = _enemiesRatingPending = false;
    // A run that ended on the way, or that the server refused the list for, offers nothing new, and those who wait
    // for the list still hear of it: the enemies' screen holds its loading window until then.
    if (!IsActive() || answer.Status != StatusCode::Ok)
        return _enemiesRatingEvent();
    _enemyRerollTime = answer.RerollTime;
    _enemyRatingsTime = Now();
    _enemyRatingDeltas.clear();
    for (const TournamentEnemy& enemy : OrEmpty(answer.Enemies)) {
        if (!enemy.Member)
            continue;
        // emplace doesn't overwrite, so the first delta of a repeated player stays: 10 and then 15
        // leave 10. The member data is still replaced by the later entry.
        if (!_enemyRatingDeltas.emplace(enemy.Member->PlayerId, enemy.RatingDelta).second)
            Log::Error(Args("[Tournament] The enemies list player {0} twice", enemy.Member->PlayerId.ToString()));
        StoreMember(*enemy.Member);
    }
    _enemiesRatingEvent();
}

void TournamentManager::OnEnemiesRating(const GetTournamentEnemiesAttackRatingResponse& answer) {
    // Cleared before the early returns, so that a refused or overtaken answer doesn't hold back
    // the next request.
    _enemiesRatingPending = false;
    // A list on its way calls back with its own answer.
    if (_enemiesPending)
        return;
    if (!IsActive() || answer.Status != StatusCode::Ok)
        return _enemiesRatingEvent();
    _enemyRatingsTime = Now();
    for (const TournamentEnemy& enemy : OrEmpty(answer.Enemies)) {
        if (!enemy.Member)
            continue;
        // The offer can change while the answer is on its way, so only players still on it get a
        // new delta and none is added. Member data is stored either way.
        if (const auto offered = _enemyRatingDeltas.find(enemy.Member->PlayerId); offered != _enemyRatingDeltas.end())
            offered->second = enemy.RatingDelta;
        StoreMember(*enemy.Member);
    }
    _enemiesRatingEvent();
}

// Carriers

void TournamentManager::GetCarrier(PlayerId playerId, CarrierCallback callback) {
    // A live entry answers before this method returns; otherwise the callback runs when the server
    // answers. It is called without a check, so it must be set. At exactly ExpireTime the entry no
    // longer counts.
    if (const auto cached = _carriers.find(playerId); cached != _carriers.end() && Now() < cached->second->ExpireTime) {
        callback(&cached->second->Descriptor);
        return;
    }
    _connectionManager->SendRequest(Make<GetCarrierByTournamentMemberRequest>(
        playerId, GetCarrierByTournamentMemberRequest::Reply(
                      this, [this, playerId, callback](const Ptr<GetCarrierByTournamentMemberResponse>& answer) {
                          if (!answer->Carrier) {
                              _carriers.erase(playerId);
                              callback(nullptr);
                              return;
                          }
                          // The callback gets a pointer into this entry, which the local variable
                          // holds during the call. A later answer for the same player replaces the
                          // entry in the cache, so don't keep the pointer.
                          const auto entry = Make<TournamentCarrierEntry>(
                              *answer->Carrier,
                              DatetimeExtentions::SafeAdd(Now(), Seconds(Config().CarrierCacheExpireDuration)));
                          _carriers.insert_or_assign(playerId, entry);
                          callback(&entry->Descriptor);
                      })));
}

// The raid

void TournamentManager::Attack(PlayerId userId, const Ptr<ShipConfig>& ship,
                               const std::vector<ConfigId<PowerUpConfig>>& powerUps, AttackCallback callback) {
    // The mode manager, the mode, its next point and the point's config can each be missing. Such
    // a gap reports failure before the caches are touched or a request is sent.
    const Ref<IModeManager> modes = _modeManager.GetOptional();
    const Ref<IModeData> mode = modes ? modes->Mode(Config().ModeConfig.Id()) : nullptr;
    const Ptr<ModePointData> point = mode && mode->Available() ? mode->NextPoint() : nullptr;
    const Ptr<ModePointConfig> pointConfig = point ? point->Config() : nullptr;
    if (!pointConfig) {
        if (callback)
            callback(false, 0);
        return;
    }
    const MissionInfoReference mission{.config = ResourceId(Config().ModeConfig.Id().Id),
                                       .point = pointConfig->Number,
                                       .complexity = EasyComplexity,
                                       .ship = ResourceId(ConfigId<ShipConfig>(ship).Id)};
    // The caches are dropped when the raid is sent, not when it is accepted, so after a refused
    // raid too the next check fetches a new enemy list.
    InvalidateEnemies();
    InvalidateHistory();
    std::vector<ResourceId> bought;
    for (const ConfigId<PowerUpConfig> powerUp : powerUps)
        bought.push_back(ResourceId(powerUp.Id));
    auto request = Make<StartTournamentBattleRequest>(
        mission, userId, std::move(bought),
        StartTournamentBattleRequest::Reply(this, [callback](const Ptr<StartTournamentBattleResponse>& answer) {
            AttackAnswer(answer.Get(), callback);
        }));
    request->SkipRequestError = true;
    _connectionManager->SendRequest(request);
}

// Runs from a reply that captures only the callback, so it must stay static. A missing callback is
// allowed, and a missing answer counts as a refusal.
void TournamentManager::AttackAnswer(const StartTournamentBattleResponse* answer, const AttackCallback& callback) {
    if (!callback)
        return;
    // A refused raid starts no battle, so its caller must not wait for one.
    if (!answer || answer->Status != StatusCode::Ok) {
        callback(false, 0);
        return;
    }
    // An accepted raid without a Response still counts as started, with 0 passed on.
    callback(true, answer->Response ? answer->Response->Coop : 0);
}

// Null both for an item outside MainItems and for one whose source is not available now.
Ptr<IItemSource> TournamentManager::GetItemSource(const Ptr<ItemConfig>& config) const {
    const ConfigId<ItemConfig> id(config);
    if (!std::ranges::any_of(Config().MainItems, [&](const ItemConfigLinkSafe& link) { return link.Id() == id; }))
        return nullptr;
    const auto source =
        Make<TournamentItemSource>(Ref<TournamentManager>(const_cast<TournamentManager*>(this)), config);
    return source->Available() ? source : nullptr;
}

// Bonus ships

void TournamentManager::ApplyShips(const WireArray<BonusShipData>& ships) {
    _rolledShips.clear();
    for (const BonusShipData& ship : OrEmpty(ships))
        if (!ship.Used && ship.Ship.Id != 0)
            _rolledShips.emplace_back(ship.Ship);
    // The whole array counts here, used ships included. Two entries that are both used leave no
    // rolled ship, yet _firstAttack is false and RerollPrice gives the configured price.
    _firstAttack = OrEmpty(ships).empty();
}

// The answer is not read: the callback runs whatever it holds and learns only that it came.
void TournamentManager::RerollShips(bool freeOpen, Action callback) {
    _connectionManager->SendRequest(Make<RerollTournamentShipsRequest>(
        freeOpen, RerollTournamentShipsRequest::Reply(this, [callback](const Ptr<RerollTournamentShipsResponse>&) {
            if (callback)
                callback();
        })));
}

// Null while the server has listed no ships: the first roll has no price.
Ptr<ShopItemConfigPrice> TournamentManager::RerollPrice() const {
    return _firstAttack ? nullptr : Config().RerollPrice;
}

bool TournamentManager::IsRolled(ConfigId<ShipConfig> ship) const {
    return std::ranges::find(_rolledShips, ship) != _rolledShips.end();
}

Ptr<ILimitData> TournamentManager::FreeRerollLimit() const {
    return _limitManager ? _limitManager->Limit(Config().FreeRerollLimit.Id()) : nullptr;
}

bool TournamentManager::FreeRerollReady() const {
    int32_t left = 0;
    int32_t max = 0;
    return FreeRerollReady(left, max);
}

// Without an available limit both numbers are 0. Otherwise they are filled even if the result is
// false: with 2 of 3 left and no video to show, left is 2 and max is 3.
bool TournamentManager::FreeRerollReady(int32_t& left, int32_t& max) const {
    left = max = 0;
    const Ptr<ILimitData> limit = FreeRerollLimit();
    if (!limit || !limit->Available())
        return false;
    left = limit->ValueLeft();
    max = limit->Max();
    const Ref<IIronSourceAdManager> videos = _videoManager.GetOptional();
    return videos && videos->VideoAvailable();
}

bool TournamentManager::VideoWatchedForReroll() const {
    const Ptr<ILimitData> limit = FreeRerollLimit();
    if (!limit || !limit->Available())
        return false;
    // Only a stored mark counts: a limit that never renews expires at the minimum time, which nothing stored precedes.
    const Ptr<Settings> settings = Settings::Instance();
    const uint32_t id = Config().FreeRerollLimit.Id().Id;
    return settings->HasTimeByConfig(id) && limit->ExpireDate() <= settings->GetTimeByConfig(id);
}

void TournamentManager::SetVideoWatchedForReroll(bool watched) {
    const Ptr<ILimitData> limit = FreeRerollLimit();
    if (!limit)
        return;
    const uint32_t id = Config().FreeRerollLimit.Id().Id;
    if (!watched) {
        Settings::Instance()->ResetTimeByConfig(id);
        return;
    }
    const int32_t duration = limit->Config() ? limit->Config()->Duration : 0;
    // An expiry of 12:00 and a duration of 3600 store 13:00. VideoWatchedForReroll then holds
    // while the limit's expiry is 13:00 or earlier, and lapses once it moves past that. Without a
    // config the mark is the expiry itself.
    Settings::Instance()->SetTimeByConfig(id, DatetimeExtentions::SafeAdd(limit->ExpireDate(), Seconds(duration)));
}

} // namespace corvane
