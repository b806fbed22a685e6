/*
 * Keeps the player's active and finished quests in step with the server and carries out claims.
 * Init fills both lists from the session data, then OnQuestChanged applies later records and
 * raises the take, expire and complete events. Finish moves a quest to the finished list before
 * the server has answered, and OnFinishAnswer confirms that or undoes it. The second half offers
 * one social quest at a time, either completing it at once or showing a window for it. Completed
 * counts are cached and must be reset whenever the active list or a count in it changes.
 */
#include "game/model/quests/quest_manager.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/quests/kinds/client_quests.h"
#include "game/model/quests/social_quest_presenter.h"
#include "game/model/social/notifications/i_notification_manager.h"

namespace corvane {
namespace {

// No answer at all counts as a failure.
bool IsOk(const Ptr<RequestResponse>& answer) {
    return answer && answer->Status == StatusCode::Ok;
}

// A record whose config is unknown is logged, and the callers skip it.
Ptr<IQuestConfig> LoadConfig(ResourceId id) {
    const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(id).Load();
    if (!config)
        Log::Error("QuestConfig not found with id={0}", id.Id);
    return config;
}

bool Shown(const IQuestConfig& config) {
    return !config.ShowCondition || config.ShowCondition->Check();
}

// Tags match by config id. A quest without tags matches nothing.
bool HasAnyTag(const IQuestConfig& config, const std::vector<ClientTagConfigLinkSafe>& tags) {
    if (!config.Tags)
        return false;
    return std::ranges::any_of(*config.Tags, [&](const ClientTagConfigLinkSafe& tag) {
        return std::ranges::any_of(tags,
                                   [&](const ClientTagConfigLinkSafe& wanted) { return wanted.Id() == tag.Id(); });
    });
}

} // namespace

void QuestManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_socialManager, "_socialManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
}

// Records are loaded before the listener, the daily limit and CheckGroupQuests, because the latter
// looks for its quests in the active list. The ready callback comes last.
void QuestManager::Init(IContainer& container, Action ready) {
    const DateTime now = _timeManager->SystemTimeUTC();
    if (const Ptr<ServerData>& data = _connectionManager->Data(); data && data->quests) {
        for (const ServerData::Quest& record : *data->quests) {
            if (record.Expire < now)
                continue;
            const Ptr<IQuestConfig> config = LoadConfig(record.Config);
            // When the game event is not known yet, the record is kept rather than dropped;
            // Visible hides it until the event can confirm the run.
            if (!config || !EventRunMatches(*config, record.EventTime, true))
                continue;
            // Completed in a server record means the reward has been taken, so the quest goes to
            // the finished list. A quest that has merely reached its count has this flag unset and
            // becomes an active one.
            if (record.Completed)
                AddFinished(config);
            else
                Add(config, record);
        }
    }
    _eventToken = _connectionManager->AddEventListener<QuestChangedEventResponse>(
        {this, [this](const QuestChangedEventResponse& event) { OnQuestChanged(event); }});

    const QuestManagerConfig& config = *QuestManagerConfig::Instance();
    if (config.DailyLimitConfig)
        _dailyLimit = _limitManager->Limit(ConfigId<LimitConfig>(config.DailyLimitConfig.ConfigId()));
    if (_dailyLimit) {
        _lastDailyExpire = _dailyLimit->ExpireDate();
        _dailyLimit->ChangeEvent.Add(this, &QuestManager::OnDailyLimitChanged);
    }
    CheckGroupQuests();
    for (const CustomQuestBaseConfigLinkSafe& link : OrEmpty(config.CustomQuests))
        _customQuests.push_back(link.Load()->MakeProvider());
    ready();
}

// The server listener goes first, so that no record arrives for lists that are being emptied. The
// limit belongs to another manager, so its handler has to be removed explicitly.
void QuestManager::OnShutdown() {
    _eventToken.Dispose();
    _notificationSources.clear();
    _checkedSocialQuest = nullptr;
    _checkedLoginData = nullptr;
    if (_dailyLimit) {
        _dailyLimit->ChangeEvent.Remove(this, &QuestManager::OnDailyLimitChanged);
        _dailyLimit = nullptr;
    }
    TakeEvent.Clear();
    ExpireEvent.Clear();
    CompleteEvent.Clear();
    FinishEvent.Clear();
    FinishFailedEvent.Clear();
    for (const Ptr<IQuestProvider>& provider : _customQuests)
        if (const auto disposable = provider.As<IDisposable>())
            disposable->Dispose();
    _customQuests.clear();
    _quests.clear();
    _finishedQuests.clear();
}

// Without a daily limit, quests of the day are taken to end one day after the start of the current
// UTC day.
DateTime QuestManager::DailyExpireTime() const {
    return _dailyLimit ? _dailyLimit->ExpireDate() : _timeManager->SystemTimeTodayUTC() + TimeSpan::FromDays(1);
}

// A config without a game event matches at once. Otherwise the start of the event's present run
// must equal the time stored with the quest, so a quest from an earlier run of the same event
// fails. The caller decides through unknownMatches what an unknown event means.
bool QuestManager::EventRunMatches(const IQuestConfig& config, DateTime eventTime, bool unknownMatches) const {
    if (!config.GameEvent)
        return true;
    const Ref<IGameEventData> event =
        _gameEventManager->GameEvent(ConfigId<AbstractGameEventConfig>(config.GameEvent.ConfigId()));
    if (!event)
        return unknownMatches;
    return event->StartTime() == eventTime;
}

// Stricter than the tests for keeping a quest: an unknown game event hides it, and so does an
// expiry equal to now, whereas Init drops a record only when its expiry is earlier than now.
bool QuestManager::Visible(const IQuestData& quest, DateTime now) const {
    return quest.ExpireTime() > now && EventRunMatches(*quest.Config(), quest.EventTime(), false);
}

// Builds a new list, so a caller can go through it while claims and server records change the
// active one.
std::vector<Ptr<IQuestData>> QuestManager::Quests() const {
    const DateTime now = _timeManager->SystemTimeUTC();
    std::vector<Ptr<IQuestData>> visible;
    for (const Ptr<IQuestData>& quest : _quests)
        if (Visible(*quest, now))
            visible.push_back(quest);
    return visible;
}

// Sees only visible quests; Find below also returns one that is expired or whose event run has
// passed.
Ptr<IQuestData> QuestManager::Quest(ConfigId<IQuestConfig> config) const {
    const DateTime now = _timeManager->SystemTimeUTC();
    for (const Ptr<IQuestData>& quest : _quests)
        if (quest->Config()->ConfigId() == config.Id && Visible(*quest, now))
            return quest;
    return nullptr;
}

// OnQuestChanged relies on getting stale objects from here, so that it can remove them before
// adding a new one.
Ptr<IQuestData> QuestManager::Find(uint32_t config) const {
    for (const Ptr<IQuestData>& quest : _quests)
        if (quest->Config()->ConfigId() == config)
            return quest;
    return nullptr;
}

Ptr<QuestChainConfig> QuestManager::Chain(ConfigId<IQuestConfig> config) const {
    return QuestManagerConfig::Instance()->GetChain(config);
}

// -1 means that the quest belongs to no chain.
int32_t QuestManager::IndexInChain(ConfigId<IQuestConfig> config) const {
    const Ptr<QuestChainConfig> chain = Chain(config);
    return chain ? chain->IndexOf(config) : -1;
}

int32_t QuestManager::CountCompleted(bool daily) const {
    const auto& tags = QuestManagerConfig::Instance()->DefaultQuestTags;
    int32_t count = 0;
    for (const Ptr<IQuestData>& quest : _quests) {
        const IQuestConfig& config = *quest->Config();
        if (!quest->Completed() || config.Daily != daily || config.Hidden || !Shown(config))
            continue;
        // The default tags restrict daily quests only, and only when they are configured; progress
        // quests skip this test.
        if (daily && tags && !HasAnyTag(config, *tags))
            continue;
        ++count;
    }
    return count;
}

// A negative value means not counted yet. The count is then kept until ResetCounts makes it
// negative again.
int32_t QuestManager::CompletedDailyQuestCount() {
    if (_completedDailyQuestCount < 0)
        _completedDailyQuestCount = CountCompleted(true);
    return _completedDailyQuestCount;
}

int32_t QuestManager::CompletedProgressQuestCount() {
    if (_completedProgressQuestCount < 0)
        _completedProgressQuestCount = CountCompleted(false);
    return _completedProgressQuestCount;
}

// Takes the first entry with this level, passes over empty entries and gives 0 when none matches.
float QuestManager::GeneratorQuestRewardCount(int32_t coreLevel) const {
    for (const std::optional<CoreLevel>& level : OrEmpty(CarrierMechanicsConfig::Instance()->CoreLevels))
        if (level && level->Level == coreLevel)
            return level->GeneratorQuestReward;
    return 0;
}

bool QuestManager::VideoQuestAvailable() const {
    return std::ranges::any_of(_quests, [](const Ptr<IQuestData>& quest) {
        const Ptr<IQuestConfig> config = quest->Config();
        return config.Is<ViewVideoAdQuestConfig>() && Shown(*config);
    });
}

// A claimed quest has left the active list, so the finished list is asked first; otherwise a claim
// would turn the answer back to false.
bool QuestManager::IsCompleted(ConfigId<IQuestConfig> config) const {
    if (IsFinished(config.Id))
        return true;
    const Ptr<IQuestData> quest = Quest(config);
    return quest && quest->Completed();
}

// An absent quest does not hold, so the result is simply Not. For a quest present at 3 of 5 with
// NeedComplete set, holds is false: the answer is false, or true with Not set. Without
// NeedComplete, presence is enough.
bool QuestManager::CheckCondition(const QuestCondition& condition) const {
    const Ptr<IQuestData> quest = Find(condition.QuestConfig.ConfigId());
    if (!quest)
        return condition.Not;
    const bool holds = !condition.NeedComplete || quest->Completed();
    return holds != condition.Not;
}

// The record is applied before the quest enters the list, so it is not found there with an empty
// expiry and a zero count.
Ptr<IQuestData> QuestManager::Add(const Ptr<IQuestConfig>& config, const ServerData::Quest& record) {
    const Ptr<IQuestData> quest = config->MakeQuest();
    quest->Init(record);
    _quests.push_back(quest);
    // The notification manager holds its sources without owning them, and reminders are planned for the days after a
    // claim too. The newest object of a config replaces the one before, which then plans nothing.
    if (quest.As<INotificationSource>())
        _notificationSources[config->ConfigId()] = quest;
    ResetCounts();
    return quest;
}

// An entry in _notificationSources stays behind on purpose: it keeps the object alive for the
// notification manager after the quest has left the list.
void QuestManager::Remove(const Ptr<IQuestData>& quest) {
    std::erase(_quests, quest);
    ResetCounts();
}

bool QuestManager::IsFinished(uint32_t config) const {
    return std::ranges::any_of(
        _finishedQuests, [&](const Ptr<FinishedQuestData>& entry) { return entry->Config->ConfigId() == config; });
}

// Keeps one entry per config, as Finish and the server's record of the same claim can both arrive
// here.
void QuestManager::AddFinished(const Ptr<IQuestConfig>& config) {
    if (!IsFinished(config->ConfigId()))
        _finishedQuests.push_back(Make<FinishedQuestData>(config));
}

void QuestManager::RemoveFinished(uint32_t config) {
    std::erase_if(_finishedQuests,
                  [&](const Ptr<FinishedQuestData>& entry) { return entry->Config->ConfigId() == config; });
}

void QuestManager::ResetCounts() {
    _completedDailyQuestCount = -1;
    _completedProgressQuestCount = -1;
}

// The active list holds at most one object of a config, expired or not, and each change is judged against it: an
// object whose time or game event run has passed gives way to a live record, as a new quest.
void QuestManager::OnQuestChanged(const QuestChangedEventResponse& event) {
    if (!event.Data)
        return;
    const ServerData::Quest& record = *event.Data;
    const Ptr<IQuestConfig> config = LoadConfig(record.Config);
    if (!config)
        return;
    const uint32_t id = config->ConfigId();
    // Counts the server records seen for this config. Finish remembers the number, and
    // OnFinishAnswer compares it to learn whether anything newer came while the claim was under
    // way.
    ++_changes[id];
    const DateTime now = _timeManager->SystemTimeUTC();
    Ptr<IQuestData> quest = Find(id);

    // A dead record clears the config from both lists. The quest is removed before ExpireEvent, so
    // listeners already see the list without it.
    if (record.Expire < now || !EventRunMatches(*config, record.EventTime, true)) {
        if (quest) {
            Remove(quest);
            ExpireEvent(quest);
        }
        RemoveFinished(id);
        return;
    }
    // Reward taken: the quest changes lists, and none of the manager's events is raised here.
    // After a local Finish it is usually gone from the active list already.
    if (record.Completed) {
        if (quest)
            Remove(quest);
        AddFinished(config);
        return;
    }
    // UpdateData below can change completion without passing through Add or Remove, which reset
    // the counts themselves.
    ResetCounts();
    // An unknown game event does not make it stale: it may still be the same run.
    if (quest && (quest->ExpireTime() <= now || !EventRunMatches(*config, quest->EventTime(), true))) {
        Remove(quest);
        ExpireEvent(quest);
        quest = nullptr;
    }
    if (quest) {
        quest->UpdateData(record);
    } else {
        // The new object is not assigned to quest, so the completion test below skips it: a quest
        // that arrives already complete raises TakeEvent alone.
        const Ptr<IQuestData> taken = Add(config, record);
        TakeEvent(taken);
    }
    // A live record means the quest is running again, so an earlier finished mark must go or
    // Finish would refuse the next claim.
    RemoveFinished(id);
    // Raised for each live record of a completed quest, not just at the moment of completion, so
    // listeners have to bear repeats.
    if (quest && quest->Completed())
        CompleteEvent(quest);
}

// Returns whether a claim was sent, not whether it succeeded; the outcome comes through
// FinishEvent or FinishFailedEvent.
bool QuestManager::Finish(const Ptr<IQuestData>& quest) {
    const Ptr<IQuestConfig> config = quest->Config();
    if (IsFinished(config->ConfigId())) {
        Log::Info("Quest '{0}' already finished.", config->ToString());
        return false;
    }
    // Marked before sending, so a second call during the request returns false and does not claim
    // twice.
    AddFinished(config);
    Remove(quest);
    // If the number is 3 here and a server record raises it to 4 before a refusal arrives,
    // OnFinishAnswer leaves the lists as that record made them. With 3 still in place it restores
    // the quest.
    const uint64_t changes = _changes[config->ConfigId()];
    auto request = Make<CompleteQuestRequest>(
        config->ToResourceId(),
        CompleteQuestRequest::Reply(this, [this, quest, changes](const Ptr<CompleteQuestResponse>& answer) {
            OnFinishAnswer(quest, changes, answer);
        }));
    request->SkipRequestError = true;
    _connectionManager->SendRequest(request);
    return true;
}

// A refused claim gives the quest back, unless the server has told something newer of it meanwhile.
void QuestManager::OnFinishAnswer(const Ptr<IQuestData>& quest, uint64_t changes,
                                  const Ptr<CompleteQuestResponse>& answer) {
    if (!answer)
        Log::Info("CompleteQuest Response = NULL");
    if (IsOk(answer)) {
        FinishEvent(quest, RewardResultBase::RewardResponseToRewardResultBase(answer->Response, false));
        return;
    }
    const uint32_t id = quest->Config()->ConfigId();
    if (_changes[id] == changes) {
        RemoveFinished(id);
        // Put back directly rather than through Add: the object already has its data, and its
        // notification entry was never removed.
        if (!Find(id))
            _quests.push_back(quest);
        ResetCounts();
    }
    // Raised for a refusal in either case, even when the quest was not given back.
    FinishFailedEvent(quest);
}

// Changes nothing locally; the new count is expected from the server. The callback runs only on an
// Ok answer, so a failure passes silently, and it may be empty.
void QuestManager::SetQuestCounter(const Ptr<IQuestData>& quest, int32_t count, Action done) {
    _connectionManager->SendRequest(Make<SetQuestCounterRequest>(
        quest->Config()->ToResourceId(), count,
        SetQuestCounterRequest::Reply(this, [done](const Ptr<SetQuestCounterResponse>& answer) {
            if (done && IsOk(answer))
                done();
        })));
}

// The limit also reports changes that leave its expiry alone. Only a different expiry marks the
// end of the daily quests, and storing it before the event keeps a repeated report quiet.
void QuestManager::OnDailyLimitChanged(const ILimitData& limit) {
    if (limit.ExpireDate() == _lastDailyExpire)
        return;
    _lastDailyExpire = limit.ExpireDate();
    DailyQuestExpireEvent();
}

} // namespace corvane

namespace corvane {
namespace {

// The counter is advanced at each start while below 2 or at 3, and here when an offered quest is done: so a quest is
// offered from the second start until one is done, and from the start after that until a second one is.
bool SocialQuestsDue(int count) {
    return count == 2 || count == 4;
}

// An absent group and one with no quests both count as finished.
bool AllFinished(const Ptr<ClientWindowLockedQuest>& group, const std::function<bool(uint32_t)>& finished) {
    return !group || std::ranges::all_of(OrEmpty(group->Quests),
                                         [&](const IQuestConfigLinkSafe& link) { return finished(link.ConfigId()); });
}

} // namespace

// Sign-in takes precedence over the invitation, and at most one of them is offered per call. The
// invitation also gets its turn when sign-in is not supported or has no open quest.
void QuestManager::CheckGroupQuests() {
    if (!SocialQuestsDue(Settings::Instance()->SocialQuestCount()))
        return;
    const QuestManagerConfig& config = *QuestManagerConfig::Instance();
    const auto finished = [this](uint32_t id) { return IsFinished(id); };
    if (AllFinished(config.FacebookLogin, finished) && AllFinished(config.GroupInvite, finished))
        return;
    if (const Ptr<IQuestData> signIn = PickGroupQuest(config.FacebookLogin);
        signIn && _socialManager->IsSupported(SocialNetwork::Facebook)) {
        // Must come before the counter request and the window, since both lead to handlers that
        // read the offered quest and its group.
        Offer(signIn, config.FacebookLogin);
        // The player is signed in already, so no window is needed: the count is set to 1, and the
        // claim follows once the server accepts it.
        if (_socialManager->TryGetSocialId(SocialNetwork::Facebook)) {
            SetQuestCounter(signIn, 1, {this, [this, signIn] { Finish(signIn); }});
            return;
        }
        RegisterSocialQuestWindow(*config.FacebookLogin,
                                  Make<SocialQuestPresenter>(SocialQuestType::FacebookLogin, signIn));
        return;
    }
    if (const Ptr<IQuestData> invite = PickGroupQuest(config.GroupInvite)) {
        Offer(invite, config.GroupInvite);
        const bool russian =
            StringSystem::Strings && StringSystem::Strings->CurrentLanguage() == DeviceLanguage::Russian;
        RegisterSocialQuestWindow(
            *config.GroupInvite,
            Make<SocialQuestPresenter>(russian ? SocialQuestType::VKInvite : SocialQuestType::FacebookInvite, invite));
    }
}

// The window opens by itself over the play window, as often as the group's rule allows.
void QuestManager::RegisterSocialQuestWindow(const ClientWindowLockedQuest& group,
                                             const Ptr<SocialQuestPresenter>& presenter) {
    // Without a window manager or a rule the quest stays offered, just without a window of its
    // own.
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows || !group.OpenRule)
        return;
    _dynamicWindow = windows->RegisterAutoView<ISocialQuestView>(
        UIPrefabConfig::Instance()->PlayWindow.Id(), *group.OpenRule, presenter,
        [this](WindowViewData<ISocialQuestView>& data) {
            data.WaitForState(WindowState::Closed, {this, [this](WindowBase&) { CheckCurrentSocialQuest(); }}, true);
        });
}

// Dismissed as often as its rule allows, the window goes, and the quest is granted through its consolation.
void QuestManager::CheckCurrentSocialQuest() {
    if (!_checkedSocialQuest || !_dynamicWindow || !_checkedLoginData)
        return;
    const OpenRuleData& rule = _dynamicWindow->OpenRule();
    // With a maximum of 3, closing the window after the first or second showing changes nothing;
    // after the third the code goes on to the consolation.
    if (Settings::Instance()->CountWindowShow(rule) != rule.MaxShowCount)
        return;
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->UnregisterAutoWindow(_dynamicWindow);
    const Ref<IShopManager> shop = AppController::Shop();
    const Ptr<ShopItemConfig> consolation = _checkedLoginData->FakeShopForFail.Load();
    if (!shop || !consolation)
        return;
    shop->Buy(consolation, {this, [this](const IShopManager::Results&) {
                                // The purchase is answered later, and by then the offer may have
                                // been completed or withdrawn.
                                if (!_checkedSocialQuest || _checkedSocialQuest->Completed())
                                    return;
                                // Looked up again by config, because a server record may have
                                // replaced the object while the purchase was running.
                                const Ptr<IQuestData> quest =
                                    Quest(ConfigId<IQuestConfig>(_checkedSocialQuest->Config()));
                                if (quest)
                                    SetQuestCounter(quest, 1, {this, [this, quest] { Finish(quest); }});
                            }});
}

// An absent group, or one in which no config qualifies, offers nothing; a config without a client condition does.
Ptr<IQuestData> QuestManager::PickGroupQuest(const Ptr<ClientWindowLockedQuest>& group) const {
    if (!group)
        return nullptr;
    // The first config whose condition passes decides. If its quest is not visible or is already
    // completed, the result is null and later configs are not tried.
    for (const IQuestConfigLinkSafe& link : OrEmpty(group->Quests)) {
        const Ptr<IQuestConfig> config = link.Load();
        if (config->ClientCondition && !config->ClientCondition->Check())
            continue;
        const Ptr<IQuestData> quest = Quest(ConfigId<IQuestConfig>(config));
        return quest && !quest->Completed() ? quest : nullptr;
    }
    return nullptr;
}

// The subscription lasts until OnSocialQuestCompleted removes it, which also clears the two fields
// set here.
void QuestManager::Offer(const Ptr<IQuestData>& quest, const Ptr<ClientWindowLockedQuest>& group) {
    _checkedSocialQuest = quest;
    _checkedLoginData = group;
    CompleteEvent.Add(this, &QuestManager::OnSocialQuestCompleted);
}

void QuestManager::OnSocialQuestCompleted(const Ptr<IQuestData>& quest) {
    // Compared by config id, since the completed object need not be the one that was offered.
    if (!_checkedSocialQuest || quest->Config()->ConfigId() != _checkedSocialQuest->Config()->ConfigId())
        return;
    // Removed before CheckGroupQuests runs at the end, as a new offer there subscribes again.
    CompleteEvent.Remove(this, &QuestManager::OnSocialQuestCompleted);
    _checkedSocialQuest = nullptr;
    _checkedLoginData = nullptr;
    if (_dynamicWindow) {
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->UnregisterAutoWindow(_dynamicWindow);
        _dynamicWindow = nullptr;
    }
    // From 2 the counter goes to 3, so SocialQuestsDue is false and the CheckGroupQuests call
    // below returns without offering another quest.
    Settings::Instance()->SetSocialQuestCount(Settings::Instance()->SocialQuestCount() + 1);
    // The reply to SetQuestCounter may ask for the same claim; whichever comes second finds the
    // quest marked finished and sends nothing.
    if (!quest->Config()->AutoReward)
        Finish(quest);
    CheckGroupQuests();
}

} // namespace corvane
