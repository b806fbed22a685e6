/*
 * Keeps the local state of the player's tournament run and builds from it what callers read.
 * Init() seeds it from the connection's data and subscribes to pushed events, which overwrite the
 * ids, ratings and times. The league table and battle history come on demand through CheckRating()
 * and CheckHistory(), whose replies fill the caches before they signal those who wait. Users()
 * merges the fetched table with the player's own pushed rating into a ranked list. The timeline
 * methods look the rule up on each call and treat a missing rule as a run without end. When the
 * rule leaves its active state, OnRuleChanged() drops the caches.
 */
#include "game/model/mechanics/tournament/tournament_manager.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/storage/feature_storages.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/model/social/notifications/push_notification_config.h"

namespace corvane {

const std::vector<UserPlatformInfo> UserPlatformInfo::EmptyArray;

namespace {

const TournamentManagerConfig& Config() {
    return *TournamentManagerConfig::Instance();
}

TimeSpan Seconds(int32_t seconds) {
    return TimeSpan::FromSeconds(seconds);
}

} // namespace

// Init() dereferences the connection and rule managers without a check, and Now() and League() do
// the same with the other two, so all four have to be injected before use.
void TournamentManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_ruleManager, "_ruleManager");
    needs.Inject(_playerManager, "_playerManager");
    // The turret and limit managers may still be placeholders, and are looked up at start-up.
    needs.Require<IServerManager, INotificationManager, ITurretManager, ILimitManager>();
}

void TournamentManager::Init(IContainer& container, Action ready) {
    _turretManager = container.GetOptional<ITurretManager>();
    _limitManager = container.GetOptional<ILimitManager>();
    const Ptr<ServerData>& model = _connectionManager->Data();
    const TournamentData record = model && model->tournament ? *model->tournament : TournamentData{};
    _tournamentId = record.TournamentId;
    // Ids start at 1. A record with a lower id, such as the default one used when there is no
    // data, gives group -1, so IsJoined() is false whatever group the record holds.
    _groupIndex = record.TournamentId < 1 ? -1 : record.GroupIndex;
    // With the lowest possible time here, IsBattleTime() stays false until the first info update
    // brings a real battle time.
    _battleTime = DateTime::MinValue;
    _enemyRerollTime = DateTime::MinValue;
    ApplyShips(record.Ships);

    _eventTokens.push_back(_connectionManager->AddEventListener<TournamentJoinEventResponse>(
        {this, [this](const TournamentJoinEventResponse& event) { OnJoined(event.GroupIndex, event.TournamentId); }}));
    _eventTokens.push_back(_connectionManager->AddEventListener<RerollTournamentShipsEventResponse>(
        {this, [this](const RerollTournamentShipsEventResponse& event) {
             // The ships are applied before the signal, so that its listeners run after the new
             // set has been taken in.
             ApplyShips(event.Ships);
             RerollEvent();
         }}));
    _eventTokens.push_back(_connectionManager->AddEventListener<TournamentInfoUpdateEventResponse>(
        {this, [this](const TournamentInfoUpdateEventResponse& event) {
             OnInfoUpdate(event.LastBattleTime, event.LastGrowTime, event.Rating);
         }}));
    _eventTokens.push_back(_connectionManager->AddEventListener<TournamentFinishEventResponse>(
        {this, [this](const TournamentFinishEventResponse&) { OnFinished(); }}));
    _eventTokens.push_back(_connectionManager->AddEventListener<LocalCompleteMissionEventResponse>(
        {this, [this](const LocalCompleteMissionEventResponse& event) {
             const Ptr<TournamentCompleteData> data =
                 event.Complete ? event.Complete->TryGet<TournamentCompleteData>() : nullptr;
             // Completed missions that carry no tournament data leave the rating alone. This path
             // sets no battle time and raises no BattleTimeEvent; OnInfoUpdate() does both.
             if (!data)
                 return;
             _growTime = data->LastGrowTime;
             _rating = data->Rating;
         }}));

    // The position last stored for this tournament stands in until Users() ranks a fetched table,
    // so PositionChange() reports nothing before then.
    _position = TournamentStorage::GetPosition(_tournamentId);
    _carriers.clear();
    if (const Ref<INotificationManager> notifications = container.GetOptional<INotificationManager>())
        notifications->AddNotificationSource(*this);
    _ruleToken = _ruleManager->SubscribeOnRuleChange(Config().RuleConfig.Id(),
                                                     {this, [this](const IRuleData&) { OnRuleChanged(); }});
    RegisterAutoOpen();
    ready();
}

void TournamentManager::OnShutdown() {
    _turretManager = nullptr;
    _limitManager = nullptr;
    _ruleToken.Dispose();
    // The listeners capture this object, so their subscriptions end here, before the state they
    // write to is reset.
    for (Token& token : _eventTokens)
        token.Dispose();
    _eventTokens.clear();
    _groupIndex = _tournamentId = -1;
    _battleTime = DateTime::MinValue;
    InvalidateEnemies();
    _carriers.clear();
    _ratingEvent.Clear();
    _ratingPending = false;
    InvalidateRating();
    _members.clear();
    _historyEvent.Clear();
    _historyPending = false;
    InvalidateHistory();
    _enemiesRatingEvent.Clear();
    _enemiesPending = _enemiesRatingPending = false;
    _endedPopupShown = false;
    if (const Ref<IWindowManager> windows = _windowManager.GetOptional())
        for (const Ptr<OpenRuleDynamicWindow>& entry : _autoOpen)
            windows->UnregisterAutoWindow(entry);
    _autoOpen.clear();
}

// Timeline

Ref<IRuleData> TournamentManager::Rule() const {
    return _ruleManager ? _ruleManager->Rule(Config().RuleConfig.Id()) : nullptr;
}

DateTime TournamentManager::Now() const {
    return _timeManager->SystemTimeUTC();
}

bool TournamentManager::IsActive() const {
    const Ref<IRuleData> rule = Rule();
    return !rule || rule->State() == RuleState::Active;
}

// True while the rule is active and more than `seconds` remain. With an end at 12:00:00 and 600
// seconds it holds up to, but not at, 11:50:00. Without a rule there is no end to count back from,
// so it is true.
bool TournamentManager::BeforeEnd(int32_t seconds) const {
    const Ref<IRuleData> rule = Rule();
    if (!rule)
        return true;
    if (rule->State() != RuleState::Active)
        return false;
    return Now() < DatetimeExtentions::SafeAdd(rule->Period().ActiveInterval.End, -Seconds(seconds));
}

bool TournamentManager::CanAttack() const {
    return BeforeEnd(Config().FinishDuration);
}

bool TournamentManager::CanJoin() const {
    return BeforeEnd(Config().JoinTimeOut);
}

DateTime TournamentManager::EndTime() const {
    const Ref<IRuleData> rule = Rule();
    return rule ? rule->Period().ActiveInterval.End : DateTime::MaxValue;
}

// The same moment that CanAttack() compares with, but computed whatever the rule's state is;
// CanAttack() also demands that the rule is active.
DateTime TournamentManager::FinishTime() const {
    const Ref<IRuleData> rule = Rule();
    return rule ? DatetimeExtentions::SafeAdd(rule->Period().ActiveInterval.End, -Seconds(Config().FinishDuration))
                : DateTime::MaxValue;
}

DateTime TournamentManager::NextStartTime() const {
    const Ref<IRuleData> rule = Rule();
    return rule ? rule->GetNextSwitchTo(RuleStateMask::Active) : DateTime::MaxValue;
}

bool TournamentManager::InActiveInterval(DateTime time) const {
    const Ref<IRuleData> rule = Rule();
    if (!rule)
        return true;
    const DateTimeInterval& active = rule->Period().ActiveInterval;
    // Both ends count as inside, unlike BeforeEnd(), which is already false at its limit.
    return active.Start <= time && time <= active.End;
}

// Compares with the id that SaveId() stored on the device, so one call of SaveId() ends the
// newness of the current tournament. The ids 0 and -1, used when there is none, are never new.
bool TournamentManager::IsNew() const {
    return _tournamentId >= 1 && TournamentStorage::Id() != _tournamentId;
}

bool TournamentManager::IsBattleTime() const {
    return _battleTime > TournamentStorage::NotifyTime();
}

ConfigId<TournamentLeagueConfig> TournamentManager::League() const {
    return _playerManager->TournamentLeague();
}

// Reaching the configured level is enough: with an unlock level of 5, level 4 is locked and level
// 5 is not.
bool TournamentManager::IsLocked() const {
    // Until the turret manager exists the carrier counts as at core level 0.
    return (_turretManager ? _turretManager->CoreLevel() : 0) < Config().UnlockCoreLevel;
}

void TournamentManager::ResetNotify() {
    TournamentStorage::SetNotifyTime(Now());
}

void TournamentManager::SaveId() {
    // After OnFinished() the id is -1. Skipping it keeps the last real id in storage.
    if (_tournamentId > 0)
        TournamentStorage::SetId(_tournamentId);
}

int32_t TournamentManager::PositionChange() {
    const int32_t stored = TournamentStorage::GetPosition(_tournamentId);
    // Equal values return before the write, so storage is touched only when the position moved.
    if (stored == _position)
        return 0;
    TournamentStorage::SetPosition(_position, _tournamentId);
    // A stored 0 means that no position was recorded yet, so the first one is saved without being
    // reported as a move. From a stored 5 to a current 3 the result is -2, a climb of two places;
    // the next call gives 0, because 3 has been stored above.
    return stored == 0 ? 0 : _position - stored;
}

// Pushed events

void TournamentManager::OnJoined(int32_t groupIndex, int32_t tournamentId) {
    // Runs while _groupIndex still has its old value. Once the new index is set, IsJoined() would
    // make the registration return early.
    RegisterAutoOpen();
    _groupIndex = groupIndex;
    _endedPopupShown = false;
    _tournamentId = tournamentId;
    ResetNotify();
}

void TournamentManager::OnInfoUpdate(DateTime lastBattleTime, DateTime lastGrowTime, int32_t rating) {
    _battleTime = lastBattleTime;
    _growTime = lastGrowTime;
    _rating = rating;
    // Raised after the three fields are set, so listeners read the new battle time and rating.
    BattleTimeEvent();
    // A table fetched before the last battle cannot include its result. One fetched at 10:00 is
    // dropped for a battle at 10:05 and kept for one at 9:50.
    if (_battleTime > _ratingTime)
        InvalidateRating();
}

void TournamentManager::OnFinished() {
    _groupIndex = -1;
    _tournamentId = -1;
}

void TournamentManager::OnRuleChanged() {
    RegisterAutoOpen();
    // All cached data goes before ChangeEvent is raised, so listeners don't read the old run.
    // InvalidateRating() resets only the fetch time, which is why the members are cleared
    // separately.
    if (!IsActive()) {
        InvalidateEnemies();
        InvalidateRating();
        InvalidateHistory();
        _members.clear();
    } else if (IsJoined()) {
        _endedPopupShown = false;
    }
    ChangeEvent();
}

// The league table

std::map<PlayerId, Ptr<IUserInfo>> TournamentManager::Profiles(const std::vector<PlayerId>& ids) const {
    // The result may lack some of the requested ids, so callers test for an id before they read it
    // and otherwise leave the user null.
    if (const Ref<IInfoManager> info = _infoManager.GetOptional()) {
        std::map<PlayerId, Ptr<IUserInfo>> profiles;
        for (const auto& [id, user] : info->Users(ids))
            profiles.emplace(id, user);
        return profiles;
    }
    // Until the info manager exists, the others are shown under the names that their ids give them.
    std::map<PlayerId, Ptr<IUserInfo>> profiles;
    for (const PlayerId id : ids)
        profiles.emplace(id, Make<UserInfo>(id));
    return profiles;
}

// Serves every row of the table, not just the player's. For the player it reads the carrier draft,
// and if the draft yields no descriptor the list stays empty; the server's record is used for the
// own row only when there is no carrier manager.
std::vector<UserPlatformInfo> TournamentManager::OwnPlatforms(const TournamentMember& member) const {
    std::vector<UserPlatformInfo> platforms;
    // The player's own row shows the carrier as it stands now, which the server's record may not have caught up with.
    if (member.PlayerId == _playerManager->Uid())
        if (const Ref<CarrierManager> carrier = _carrierManager.GetOptional()) {
            if (const std::optional<CarrierDescriptor> own = carrier->CarrierDraft().BuildDescriptor())
                for (const PlatformDescriptor& platform : OrEmpty(own->Platforms))
                    platforms.push_back({.Level = platform.Level,
                                         .Position = platform.Index,
                                         .Geometry = ConfigId<PlatformConfig>(platform.Geometry.Id)});
            return platforms;
        }
    for (const PlatformLevelInfo& platform : OrEmpty(member.PlatformInfos))
        platforms.push_back({.Level = platform.Level,
                             .Position = platform.Position,
                             .Geometry = ConfigId<PlatformConfig>(platform.Geometry)});
    return platforms;
}

// Besides building the list, this updates _position and may update _rating and _growTime, so
// Position() and Rating() can change through a call. The list is empty when no table is held.
std::vector<Ptr<TournamentUser>> TournamentManager::Users() {
    std::vector<Ptr<TournamentUser>> users;
    // A league that this build does not know still ranks its table; nobody is shown moving.
    const Ptr<TournamentLeagueConfig> league = League().Load();
    const PlayerId self = _playerManager->Uid();
    // The player's rating arrives both by push and in the table, and the one with the later grow
    // time wins. On equal times the table's value is taken. If the pushed one is newer it stays,
    // and the lambdas below put it in place of the table's.
    if (const auto own = _members.find(self); own != _members.end() && own->second.LastGrowTime >= _growTime) {
        _growTime = own->second.LastGrowTime;
        _rating = own->second.Rating;
    }
    std::vector<PlayerId> ids;
    // These point into _members, which must not change until the loop below is done.
    std::vector<const TournamentMember*> order;
    for (const auto& [id, member] : _members) {
        ids.push_back(id);
        order.push_back(&member);
    }
    const std::map<PlayerId, Ptr<IUserInfo>> profiles = Profiles(ids);
    const auto ratingOf = [&](const TournamentMember& member) {
        return member.PlayerId == self ? _rating : member.Rating;
    };
    const auto growOf = [&](const TournamentMember& member) {
        return member.PlayerId == self ? _growTime : member.LastGrowTime;
    };
    // Higher rating first; on a tie, the one whose rating last grew earlier. Of two players at
    // 1200, one who got there at 10:00 stands above one who did at 11:00. The id settles what is
    // left, so the order doesn't vary between calls.
    std::ranges::stable_sort(order, [&](const TournamentMember* a, const TournamentMember* b) {
        if (ratingOf(*a) != ratingOf(*b))
            return ratingOf(*a) > ratingOf(*b);
        if (growOf(*a) != growOf(*b))
            return growOf(*a) < growOf(*b);
        return a->PlayerId < b->PlayerId;
    });
    const int32_t count = static_cast<int32_t>(order.size());
    for (int32_t i = 0; i < count; ++i) {
        const TournamentMember& member = *order[i];
        const auto user = Make<TournamentUser>();
        user->User = profiles.contains(member.PlayerId) ? profiles.at(member.PlayerId) : nullptr;
        user->Rating = ratingOf(member);
        user->Position = i + 1;
        if (member.PlayerId == self)
            _position = user->Position;
        user->Platforms = OwnPlatforms(member);
        if (!league)
            user->State = TournamentUserState::DontChange;
        else if (user->Position <= league->TransferUpCount || user->Rating >= league->MinTransferRating)
            user->State = TournamentUserState::MoveUp;
        else if (count - i <= league->TransferDownCount)
            user->State =
                count < league->MinPlayersToTransfer ? TournamentUserState::DontChange : TournamentUserState::MoveDown;
        users.push_back(user);
    }
    return users;
}

// Reads the table as it was fetched. For the player's own id this can differ from Rating(), which
// also follows pushed updates. An id that isn't in the table gives 0.
int32_t TournamentManager::GetRating(PlayerId uid) const {
    const auto found = _members.find(uid);
    return found == _members.end() ? 0 : found->second.Rating;
}

std::vector<UserPlatformInfo> TournamentManager::GetPlatforms(PlayerId uid) {
    // Ranks the whole table for one lookup, with the side effects of Users(); a caller that needs
    // several players should read Users() once instead.
    for (const Ptr<TournamentUser>& user : Users())
        if (user->User && user->User->Uid() == uid)
            return user->Platforms;
    return UserPlatformInfo::EmptyArray;
}

// Fetching

Token TournamentManager::Await(Signal<>& event, Action callback, bool pending) {
    if (!callback)
        return {};
    Token token = event.Subscribe(std::move(callback));
    if (pending)
        return token;
    token.Dispose();
    return {};
}

Token TournamentManager::CheckRating(Action callback) {
    // The cache still counts at the exact moment it expires: fetched at 12:00:00 and kept for 60
    // seconds, it is served through 12:01:00. Outside the active state nothing is requested, and
    // the callback runs at once on whatever is held.
    if (!IsActive() || Now() <= DatetimeExtentions::SafeAdd(_ratingTime, Seconds(Config().RatingCacheExpireDuration))) {
        if (callback)
            callback();
        return {};
    }
    // One request serves all who ask while it is under way; later callers only subscribe to the
    // signal. A call without a callback still starts the fetch and so fills the cache.
    if (!_ratingPending) {
        _ratingPending = true;
        // A refusal (the run over on the server) still answers, so that those who wait hear of it.
        auto request = Make<GetTournamentBucketRequest>(GetTournamentBucketRequest::Reply(
            this, [this](const Ptr<GetTournamentBucketResponse>& answer) { OnBucket(*answer); }));
        request->SkipRequestError = true;
        _connectionManager->SendRequest(request);
    }
    return Await(_ratingEvent, std::move(callback), true);
}

void TournamentManager::OnBucket(const GetTournamentBucketResponse& answer) {
    // Cleared first, so that a listener of the signal may start a new request. On the early return
    // below _ratingTime stays as it was, so the next check asks again.
    _ratingPending = false;
    // A run that ended on the way, or that the server refused the table for, has nothing new, and those who wait for
    // it still hear of it.
    if (!IsActive() || answer.Status != StatusCode::Ok)
        return _ratingEvent();
    _ratingTime = Now();
    _members.clear();
    // Of two entries for the same player the first is kept and the second only logged.
    for (const TournamentMember& member : OrEmpty(answer.Members))
        if (!_members.emplace(member.PlayerId, member).second)
            Log::Error(Args("[Tournament] The bucket lists player {0} twice", member.PlayerId.ToString()));
    _ratingEvent();
}

Token TournamentManager::CheckHistory(Action callback) {
    // Freshness here depends on battles and not on a duration: a log fetched at or after the last
    // known battle is kept until a newer battle is reported. _historyTime is optional because
    // _battleTime starts at the lowest time, and a fetch time with that same value would pass as
    // fresh before anything was fetched.
    if (!IsActive() || (_historyTime && *_historyTime >= _battleTime)) {
        if (callback)
            callback();
        return {};
    }
    if (!_historyPending) {
        _historyPending = true;
        auto request = Make<GetTournamentBattleLogRequest>(GetTournamentBattleLogRequest::Reply(
            this, [this](const Ptr<GetTournamentBattleLogResponse>& answer) { OnBattleLog(*answer); }));
        request->SkipRequestError = true;
        _connectionManager->SendRequest(request);
    }
    return Await(_historyEvent, std::move(callback), true);
}

void TournamentManager::OnBattleLog(const GetTournamentBattleLogResponse& answer) {
    _historyPending = false;
    if (!IsActive() || answer.Status != StatusCode::Ok)
        return _historyEvent();
    _historyTime = Now();
    // A copy, since it is sorted below while the answer is const.
    std::vector<GetTournamentBattleLogResponse::History> log = OrEmpty(answer.Log);
    // Each enemy is asked for once, however many battles the log holds against them.
    std::vector<PlayerId> enemies;
    for (const GetTournamentBattleLogResponse::History& entry : log)
        if (std::ranges::find(enemies, entry.EnemyId) == enemies.end())
            enemies.push_back(entry.EnemyId);
    const std::map<PlayerId, Ptr<IUserInfo>> profiles = Profiles(enemies);
    // Newest battle first, the order that History() promises; battles with equal times keep the
    // order of the answer.
    std::ranges::stable_sort(log, std::greater<>(), &GetTournamentBattleLogResponse::History::BattleTime);
    _history.clear();
    for (const GetTournamentBattleLogResponse::History& entry : log)
        _history.push_back({.User = profiles.contains(entry.EnemyId) ? profiles.at(entry.EnemyId) : nullptr,
                            .Attack = entry.Attack,
                            .Bonus = entry.RatingDelta});
    _historyEvent();
}

void TournamentManager::InvalidateRating() {
    _ratingTime = DateTime::MinValue;
}

void TournamentManager::InvalidateHistory() {
    _historyTime.reset();
    _history.clear();
}

// Announcements

void TournamentManager::RegisterAutoOpen() {
    const TournamentManagerConfig& config = Config();
    // A filled _autoOpen means that the windows are registered already, which lets start-up,
    // joining and rule changes all call this without doubling them. Players who have joined get no
    // new registration.
    if (!_autoOpen.empty() || !IsActive() || IsJoined() || !config.NotificationOpenDatas)
        return;
    const Ref<IWindowManager> windows = _windowManager.GetOptional();
    if (!windows)
        return;
    const PrefabId playWindow = UIPrefabConfig::Instance()->PlayWindow.Id();
    for (const OpenRuleData& rule : *config.NotificationOpenDatas)
        _autoOpen.push_back(windows->RegisterAutoWindow(playWindow, rule, nullptr));
}

void TournamentManager::ShowEndedPopup(Action callback) {
    const Ref<IWindowManager> windows = _windowManager.GetOptional();
    // The callback is run on both paths: at once when the popup can't or needn't be shown,
    // otherwise when it closes. The popup shows once until the flag is reset by joining, by a rule
    // change that finds the run active and joined, or by shutdown.
    if (!windows || _endedPopupShown) {
        if (callback)
            callback();
        return;
    }
    _endedPopupShown = true;
    const auto content = Make<PopupYesNoData>();
    content->InfoMode = true;
    if (Config().EndedDescription)
        content->LocalizationData = *Config().EndedDescription;
    content->CloseCallback = std::move(callback);
    windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(UIPrefabConfig::Instance()->PopupYesNo.Id(), content),
                        false, false);
}

std::vector<PushNotifyInfo> TournamentManager::GetNotifications() {
    std::vector<PushNotifyInfo> pushes;
    const Ptr<PushNotificationConfig> notification = Config().NotificationConfig.Load();
    // Without a loaded notification config the rule isn't looked up, and the list comes back
    // empty; the same goes for a missing rule.
    const Ref<IRuleData> rule = notification ? Rule() : nullptr;
    if (rule)
        NotificationHelper::AddPushes(pushes, *notification, *rule, Now());
    return pushes;
}

} // namespace corvane
