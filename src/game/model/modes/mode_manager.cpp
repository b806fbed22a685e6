/*
 * Builds the data of each listed mode, lays the login's progress over it and then follows the
 * server's pushes. Lookups by id go through a map, while anything that picks the first match or
 * returns a list walks a vector in config order; both hold the same objects, so they are filled
 * and cleared together. The star chapters are totals derived from the modes, so they are summed
 * again after a star mode changes. Modes found closed while notices are planned are remembered,
 * and later pushes look at them again to report those that have opened.
 */
#include "game/model/modes/mode_manager.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/logging/logging_manager.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/limit_data.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/rules/rule_period.h"
#include "game/model/modes/map_mode_data.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"
#include "game/model/social/notifications/push_notification_config.h"

#include <algorithm>

namespace corvane {
namespace {

// A static whose initializer installs the callback; the flag itself is not read. The callback
// looks the mode manager up at each call, so it may be installed before the manager exists and
// reports 0 until then.
const bool progressLogged = [] {
    LoggingManager::StoryProgress = [] {
        const Ref<IModeManager> modes = AppController::Mode();
        return modes ? modes->Progress() : 0;
    };
    return true;
}();

} // namespace

// The sums restart from 0, so a repeated call replaces the totals instead of adding to them. A
// chapter is locked while the player's current one is lower: at current chapter 3, chapter 3 is
// open and chapter 4 is locked.
void ChapterData::Recalculate(const std::vector<Ref<IModeData>>& modesForStar, int32_t currentChapter) {
    _stars = 0;
    _maxStars = 0;
    for (const Ref<IModeData>& mode : modesForStar) {
        if (!mode)
            continue;
        _stars += mode->GetStars(Chapter);
        _maxStars += mode->GetMaxStars(Chapter);
    }
    _locked = currentChapter < Chapter;
}

void ModeManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
    // Conditions read limits, ships and items; the notices go to the notification manager.
    needs.Require<ILimitManager, IShipManager, IItemManager, INotificationManager>();
    // The event modes' periods follow rules, which must be known when their data is made.
    needs.Require<IRuleManager>();
}

// The order matters: the login looks modes up in the map that AddMode fills, and the chapters sum
// stars from points that the login has set. The server listeners come after that, so their
// handlers find modes and chapters built, and ready is called last.
void ModeManager::Init(IContainer& container, Action ready) {
    const ModeManagerConfig& config = *ModeManagerConfig::Instance();
    _modes.clear();
    _order.clear();
    for (const ModeConfigLinkSafe& link : OrEmpty(config.Modes))
        AddMode(link.Load());
    ApplyLogin();
    BuildChapters();
    if (const Ref<INotificationManager> notifications = container.GetOptional<INotificationManager>())
        notifications->AddNotificationSource(*this);
    _pointEvents = _serverManager->AddEventListener<ModePointChangedEventResponse>(
        {this, [this](const ModePointChangedEventResponse& event) { OnModePointChanged(event); }});
    _modeEvents = _serverManager->AddEventListener<ModeChangedEventResponse>(
        {this, [this](const ModeChangedEventResponse& event) { OnModeChanged(event); }});
    _startEvents = _serverManager->AddEventListener<StartMissionEventResponse>(
        {this, [this](const StartMissionEventResponse& event) { OnStartMission(event); }});
    _finishEvents = _serverManager->AddEventListener<LocalCompleteMissionEventResponse>(
        {this, [this](const LocalCompleteMissionEventResponse& event) { OnModeMissionFinished(event); }});
    ready();
}

// A missing or repeated config is an error in the data and throws before anything is stored, so
// neither container is left with half an entry.
void ModeManager::AddMode(const Ptr<ModeConfig>& config) {
    if (!config)
        throw StateError("A listed mode config is missing");
    const ConfigId<ModeConfig> id(config);
    if (_modes.contains(id))
        throw StateError("The mode " + config->ToString() + " is listed twice");
    const Ptr<ModeDataBase> mode = config->CreateModeData().As<ModeDataBase>();
    // A config whose data is absent or of another kind is left out without an error; later lookups
    // by its id give null.
    if (!mode)
        return;
    _modes.emplace(id, mode);
    _order.push_back(mode);
}

// Without login data the modes keep the state they were created with. Unknown modes and points are
// logged and skipped, so one bad record does not stop the rest.
void ModeManager::ApplyLogin() {
    const Ptr<ServerData>& data = _serverManager->Data();
    if (!data)
        return;
    for (const ServerData::Mode& record : OrEmpty(data->modes)) {
        const auto found = _modes.find(ConfigId<ModeConfig>(record.config));
        if (found == _modes.end()) {
            Log::Warning("[ModeManager] The login names an unknown mode {0}", record.config.Id);
            continue;
        }
        // A record without points is skipped whole, its generation time too.
        if (!record.points)
            continue;
        for (const Ptr<ServerData::MapModePoint>& point : *record.points) {
            if (!point)
                continue;
            if (const Ptr<ModePointData> target = found->second->GetPointData(point->number))
                target->SetData(*point);
            else
                Log::Warning("[ModeManager] The login names an unknown point {0} of {1}", point->number,
                             found->second->Config()->ToString());
        }
        // The period comes after the points, so whoever hears of its change finds the login's
        // points already in place.
        found->second->GeneratedPeriod().SetGenerateTime(record.GenerateTime);
    }
}

// The listeners go first, so that no push reaches a mode that is already disposed. Disposal walks
// the ordered list, which holds each mode once, and only then are both containers emptied.
void ModeManager::OnShutdown() {
    _pointEvents.Dispose();
    _modeEvents.Dispose();
    _startEvents.Dispose();
    _finishEvents.Dispose();
    _flightModes.clear();
    for (const Ptr<ModeDataBase>& mode : _order)
        mode->Dispose();
    _modes.clear();
    _order.clear();
}

std::vector<Ref<IModeData>> ModeManager::Modes() const {
    std::vector<Ref<IModeData>> modes;
    for (const Ptr<ModeDataBase>& mode : _order)
        modes.emplace_back(mode);
    return modes;
}

// An id that no listed mode has gives null, and callers must test for it.
Ref<IModeData> ModeManager::Mode(ConfigId<ModeConfig> configId) const {
    const auto found = _modes.find(configId);
    return found == _modes.end() ? nullptr : Ref<IModeData>(found->second);
}

// Several modes may share a gameplay type; the one listed first in the config wins.
Ref<IModeData> ModeManager::ModeOfType(int32_t gameplayType) const {
    for (const Ptr<ModeDataBase>& mode : _order)
        if (static_cast<int32_t>(mode->Config()->GameplayType) == gameplayType)
            return mode;
    return nullptr;
}

std::vector<Ref<IModeData>> ModeManager::StarModes() const {
    std::vector<Ref<IModeData>> modes;
    for (const Ptr<ModeDataBase>& mode : _order)
        if (mode->Config()->IsForStars)
            modes.emplace_back(mode);
    return modes;
}

// Chapters keep the order in which the star modes first name them. The star modes and the current
// chapter are fetched once, as they are the same for each entry.
void ModeManager::BuildChapters() {
    _chapters.clear();
    const std::vector<Ref<IModeData>> starModes = StarModes();
    const int32_t current = Chapter();
    for (const Ref<IModeData>& mode : starModes)
        for (const Ptr<ModeChapterData>& chapter : mode->Chapters()) {
            // Star modes can share chapter numbers, and one entry already sums over all of them.
            // Two modes with chapters 1 to 3 therefore give three entries, not six.
            if (GetChapter(chapter->Chapter))
                continue;
            const auto data = Make<ChapterData>(chapter->Chapter);
            data->Recalculate(starModes, current);
            _chapters.push_back(data);
        }
}

// Updates the existing objects in place, so a holder of a chapter sees the new totals. It adds no
// chapters; that is done only by BuildChapters.
void ModeManager::RecalculateChapters() {
    const std::vector<Ref<IModeData>> starModes = StarModes();
    const int32_t current = Chapter();
    for (const Ptr<ChapterData>& chapter : _chapters)
        chapter->Recalculate(starModes, current);
}

Ptr<ChapterData> ModeManager::GetChapter(int32_t chapter) const {
    for (const Ptr<ChapterData>& data : _chapters)
        if (data->Chapter == chapter)
            return data;
    return nullptr;
}

Ref<IModeData> ModeManager::StoryMode() const {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ref<IModeData> story = Mode(mechanics->StoryModeConfig.Id());
    return story && story.Is<IStoryModeData>() ? story : nullptr;
}

// The current chapter is the one that holds the story's next point. When there is no next point,
// or no chapter contains it, the last chapter counts as current. With points 1 to 10 in chapter 1
// and 11 to 20 in chapter 2, next point 11 gives 2, and so does a finished story. Without a story
// or chapters the result is 0, which locks each chapter numbered 1 or more.
int32_t ModeManager::Chapter() const {
    const Ref<IModeData> story = StoryMode();
    if (!story)
        return 0;
    const auto& chapters = story->Chapters();
    if (const Ptr<ModePointData> next = story->NextPoint())
        for (const Ptr<ModeChapterData>& chapter : chapters)
            if (chapter->Contains(next->Number()))
                return chapter->Chapter;
    return chapters.empty() ? 0 : chapters.back()->Chapter;
}

// The number of the story's last point, or 0 when there is no story mode or it has no last point
// yet.
int ModeManager::Progress() const {
    const Ref<IModeData> story = StoryMode();
    const Ptr<ModePointData> last = story ? story->LastPoint() : nullptr;
    return last ? last->Number() : 0;
}

// A helper pays 1 of the free currency in the cases below; otherwise the helper's price is found
// like anyone's: the point's own if it has one, else the mode's. The result may be null when the
// mode has no price either, which StartMission takes as nothing to pay.
Ptr<ShopItemConfigPrice> ModeManager::GetPrice(const ModePointData& point, MissionComplexity complexity,
                                               bool helper) const {
    const Ptr<ModeConfig> mode = point.Mode().Config();
    if (helper) {
        const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
        const ConfigId<ModeConfig> id(mode);
        // A result at the asked complexity or above counts as cleared: a result of 2 covers
        // complexities 1 and 2 but not 3. This relies on the enum values rising with difficulty.
        // None is excluded, so it does not count as cleared whatever the result.
        const bool cleared = complexity != MissionComplexity::None &&
                             static_cast<int32_t>(point.ComplexityResult()) >= static_cast<int32_t>(complexity);
        if (cleared || mechanics->CarrierModeConfig.Id() == id || mechanics->RevengeModeConfig.Id() == id) {
            auto free = Make<ShopItemConfigPrice>();
            const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
            if (const Ptr<ICurrencyData> currency = currencies ? currencies->FreeCurrency() : nullptr)
                free->CurrencyConfig = CurrencyConfigLink(currency->Config());
            free->Value = 1;
            return free;
        }
    }
    const Ptr<ShopItemConfigPrice>& own = point.Config()->Price;
    return own && own->HasPrice() ? own : mode->Price;
}

// The level must match exactly: a mode that unlocks at 5 is found for 5 but not for 6. With
// several matches the first in config order is returned, and one whose condition fails is passed
// over.
Ptr<ModeConfig> ModeManager::GetAvailableModeConfig(int32_t coreLevel) const {
    for (const Ptr<ModeDataBase>& mode : _order)
        if (mode->Config()->UnlockCoreLevel == coreLevel && IsModeAvailable(*mode))
            return mode->Config();
    return nullptr;
}

// The first mode in config order that offers a source decides; later ones are not asked.
Ptr<IItemSource> ModeManager::GetItemSource(const Ptr<ItemConfig>& config) const {
    for (const Ptr<ModeDataBase>& mode : _order)
        if (Ptr<IItemSource> source = mode->GetItemSource(config))
            return source;
    return nullptr;
}

// Both ends of the range are included, and Not inverts the outcome. With a range of 5 to 10, last
// point 7 gives true, or false under Not.
bool ModeManager::Check(const ModePointCondition& condition) const {
    const Ref<IModeData> mode = Mode(condition.Mode.Id());
    // A missing mode counts as outside the range, so the answer equals Not. That differs from a
    // mode without a last point, which counts as 0 and passes a range that starts at 0.
    if (!mode)
        return condition.Not;
    const Ptr<ModePointData> last = mode->LastPoint();
    const int32_t n = last ? last->Number() : 0;
    return (condition.MinPointNumber <= n && n <= condition.MaxPointNumber) != condition.Not;
}

// A mode without a condition is available.
bool ModeManager::IsModeAvailable(const IModeData& mode) {
    const Ptr<corvane::Condition>& condition = mode.Config()->Condition;
    return !condition || condition->Check();
}

// A push for an unknown mode or point is ignored. The data is set before the totals are summed,
// because the sums read it from the points.
void ModeManager::OnModePointChanged(const ModePointChangedEventResponse& event) {
    if (!event.Data)
        return;
    const Ref<IModeData> mode = Mode(ConfigId<ModeConfig>(event.Data->Config));
    const Ptr<ModePointData> point = mode ? mode->GetPointData(event.Data->number) : nullptr;
    if (!point)
        return;
    point->SetData(*event.Data);
    if (mode->Config()->IsForStars)
        RecalculateChapters();
    // Runs for any mode's push, as a mode's condition may hang on progress elsewhere.
    UpdateClosedModes();
}

void ModeManager::OnModeChanged(const ModeChangedEventResponse& event) {
    if (!event.Data)
        return;
    const Ref<IModeData> mode = Mode(ConfigId<ModeConfig>(event.Data->Config));
    if (!mode)
        return;
    // The push's expiry is the mode's generation time.
    mode->GeneratedPeriod().SetGenerateTime(event.Data->Expire);
    if (mode->Config()->IsForStars)
        RecalculateChapters();
    UpdateClosedModes();
}

// One reading of the clock serves all modes, so their plans share the same window. Closed modes
// give no notices but are kept for UpdateClosedModes; the search before adding keeps repeated
// calls from listing a mode twice.
std::vector<PushNotifyInfo> ModeManager::GetNotifications() {
    const DateTime now = _timeManager->SystemTimeUTC();
    std::vector<PushNotifyInfo> notifications;
    for (const Ptr<ModeDataBase>& mode : _order) {
        if (IsModeAvailable(*mode)) {
            std::ranges::move(NotificationsOf(*mode, now), std::back_inserter(notifications));
        } else if (std::ranges::none_of(_closedModes, [&](const Ref<IModeData>& closed) {
                       return closed.Get() == static_cast<IModeData*>(mode.Get());
                   })) {
            _closedModes.emplace_back(mode);
        }
    }
    return notifications;
}

// The notices of one mode between now and its planning bound; empty without a notification config
// or while the mode's condition fails.
std::vector<PushNotifyInfo> ModeManager::NotificationsOf(const IModeData& mode, DateTime now) const {
    const ModeConfig& config = *mode.Config();
    const Ptr<PushNotificationConfig> push = config.NotificationConfig.Load();
    if (!push || !IsModeAvailable(mode))
        return {};
    // PlanBound is in days: a bound of 2 gives 172800 seconds, so the window ends two days from
    // now.
    const DateTime until = now + TimeSpan::FromSeconds(static_cast<double>(push->PlanBound) * 86400.0);
    std::optional<std::vector<DateTimeInterval>> intervals;
    const Ptr<corvane::Condition>& condition = config.Condition;
    // The rule's schedule is used only when the condition checks rules and has exactly one, which
    // must be active. Two rules, or one that need not be active, lead to the reset times of the
    // limit instead.
    if (condition && condition->CheckRulesConditions && condition->RuleConditions &&
        condition->RuleConditions->size() == 1 && condition->RuleConditions->front() &&
        condition->RuleConditions->front()->NeedActive) {
        const Ref<IRuleManager> rules = AppContainerHolder::GetOptional<IRuleManager>();
        const Ref<IRuleData> rule = rules ? rules->Rule(condition->RuleConditions->front()->RuleConfig.Id()) : nullptr;
        // A rule that cannot be found ends the planning here; the limit is not tried in its place.
        if (!rule)
            return {};
        intervals = rule->ScheduleCalculator().CalcActiveIntervals(now, until);
    } else {
        const Ptr<LimitConfig> limit = config.AutoResetLimitConfig.Load();
        if (!limit)
            return {};
        intervals = LimitData::ResetIntervals(now, until, *limit);
    }
    std::vector<PushNotifyInfo> notifications;
    for (const DateTimeInterval& interval : OrEmpty(intervals)) {
        if (interval.IsZero())
            continue;
        notifications.push_back({.Type = push->Type,
                                 .TimeInterval = interval,
                                 .NotifyPeriodSec = push->NotifyPeriod,
                                 .MoveOnConflict = push->MoveOnConflict,
                                 .Message = LocalizedOrKey(push->NotifyMsgKey)});
    }
    return notifications;
}

// Drops the modes that have opened since they were noted and keeps the rest. The change is
// announced once, however many opened, and only if one of them has notices to plan.
void ModeManager::UpdateClosedModes() {
    if (!_timeManager)
        return;
    const DateTime now = _timeManager->SystemTimeUTC();
    bool planned = false;
    std::vector<Ref<IModeData>> stillClosed;
    for (const Ref<IModeData>& mode : _closedModes) {
        if (!mode)
            continue;
        if (!IsModeAvailable(*mode)) {
            stillClosed.push_back(mode);
            continue;
        }
        planned = !NotificationsOf(*mode, now).empty() || planned;
    }
    // The list is replaced before the event goes out, because a listener may answer with
    // GetNotifications, which reads this list and adds to it.
    _closedModes = std::move(stillClosed);
    if (planned)
        PushChangeEvent();
}

} // namespace corvane
