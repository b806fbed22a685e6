/*
 * Turns a timetable of end times into answers about the team-up points that count now. Each
 * timetable, fetched or pushed, passes through Store, which replaces the old one whole and then
 * works out the timers for the re-fetch and for the end of the current set. Lookups choose the
 * current set by the clock at each call, so answers can change without a new timetable. From an
 * entry they lead either to the real point in another mode or, through the tier, to the team-up
 * mode's own point, whose result tells whether the tier is completed.
 */
#include "game/model/modes/team_up_manager.h"

#include "base/log.h"
#include "base/math/random.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_mode_config.h"

namespace corvane {
namespace {

// The re-fetch goes out an hour before the last set ends, less up to 59 minutes, so that clients spread out.
const TimeSpan RefetchLead = TimeSpan::FromHours(1);
constexpr int RefetchSpreadMinutes = 60;
// When the timetable leaves no time for that, the fetch is tried again this much later.
const TimeSpan RefetchRetry = TimeSpan::FromMinutes(10);

} // namespace

void TeamUpManager::Declare(Dependencies& needs) {
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_modeManager, "_modeManager");
}

void TeamUpManager::Init(IContainer&, Action ready) {
    // Seeded before the fetch, because storing the answer draws the re-fetch spread from it.
    _spread.Seed(Random::Current().NextUInt64());
    // Listening starts before the first fetch, so a push that comes while the answer is awaited is
    // stored too.
    _eventToken = _serverManager->AddEventListener<TeamUpModePointsChangedEventResponse>(
        {this, [this](const TeamUpModePointsChangedEventResponse& event) { OnTeamUpPointsChanged(event); }});
    RerollPoints(std::move(ready));
}

void TeamUpManager::OnShutdown() {
    // The listener goes before the timers, because a push handled after them would set them again.
    _eventToken.Dispose();
    _timer.Dispose();
    _expireTimer.Dispose();
}

void TeamUpManager::RerollPoints(Action callback) {
    Fetch(std::move(callback));
}

void TeamUpManager::Fetch(Action callback) {
    // Inside this class the plain name TeamUpModeConfig means the member function, so the type
    // needs its namespace.
    const Ptr<corvane::TeamUpModeConfig> config = TeamUpModeConfig();
    // A game without the mode has no timetable to ask for.
    if (!config) {
        // Init passes its ready action through here, so start-up would wait forever if the
        // callback were dropped.
        if (callback)
            callback();
        return;
    }
    // The callback runs after Store, so whoever waits for it already finds the new timetable in
    // place.
    _serverManager->GetTeamUpModePoints(ConfigId<ModeConfig>(config), {this, [this, callback](Timetable timetable) {
                                                                           Store(std::move(timetable));
                                                                           if (callback)
                                                                               callback();
                                                                       }});
}

void TeamUpManager::UpdateTime() {
    Fetch({});
}

void TeamUpManager::Store(Timetable timetable) {
    // The data must be in place first: Resubscribe works out both of its times from it.
    _data = std::move(timetable);
    Resubscribe();
}

DateTime TeamUpManager::RefetchTime(DateTime now) {
    if (!_data)
        return now;
    // The maximum date tells Resubscribe to set no re-fetch timer.
    if (_data->empty())
        return DateTime::MaxValue;
    // The scan takes the latest end itself and so does not depend on the order of the timetable.
    DateTime latest = DateTime::MinValue;
    for (const auto& [end, set] : *_data)
        latest = std::max(latest, end);
    const int spread = _spread.Range(0, RefetchSpreadMinutes);
    // With the last end at 12:00 and a spread of 25, the fetch goes out at 10:35.
    return latest - RefetchLead - TimeSpan::FromMinutes(spread);
}

void TeamUpManager::Resubscribe() {
    const DateTime now = _timeManager->SystemTimeUTC();
    DateTime refetch = RefetchTime(now);
    // This is met when the last end is too near or already past. At 12:00 with a last end of
    // 12:40, the time worked out is 11:40 or earlier, so the fetch is set for 12:10.
    if (refetch <= now) {
        // Waiting for a push alone would end team-up until a restart.
        Log::Error("Incorrect check time {0} current {1}", refetch.ToString(), now.ToString());
        refetch = now + RefetchRetry;
    }
    Log::Info("[TeamUpManager] Subscribe to check time {0} current {1}", refetch.ToString(), now.ToString());
    // A pushed timetable can arrive while the earlier re-fetch is still pending; its timer is
    // dropped so that only one remains.
    _timer.Dispose();
    // An empty timetable is never fetched again: the next one comes as a push.
    if (refetch != DateTime::MaxValue)
        _timer = _timeManager->AddTimer(refetch, Action(this, [this] { UpdateTime(); }));
    const DateTime expire = ExpireTime();
    // ExpireTime answers with the minimum date when no set is running, so this test covers that
    // case as well.
    if (expire > now) {
        Log::Info("[TeamUpManager] Subscribe to expire time {0}", expire.ToString());
        _expireTimer.Dispose();
        _expireTimer = _timeManager->AddTimer(expire, Action(this, [this] { OnExpireTime(); }));
    } else {
        Log::Error("Incorrect expire time {0}", expire.ToString());
    }
}

void TeamUpManager::OnExpireTime() {
    // The set that has just ended no longer counts, as its end must be later than now. With ends
    // at 10:00 and 14:00, the call at 10:00 finds 14:00.
    const DateTime next = ExpireTime();
    Log::Info("[TeamUpManager] Next expire time is {0}", next.ToString());
    // The next set ends at its own time, and screens must hear of that too.
    _expireTimer.Dispose();
    if (next > _timeManager->SystemTimeUTC())
        _expireTimer = _timeManager->AddTimer(next, Action(this, [this] { OnExpireTime(); }));
    // Raised last, so that listeners run with the next timer already set and read the new current
    // set.
    ExpireEvent();
}

void TeamUpManager::OnTeamUpPointsChanged(const TeamUpModePointsChangedEventResponse& event) {
    // A message without data leaves the stored timetable alone, while data without points replaces
    // it with an empty one.
    if (!event.data)
        return;
    // The mode id is not checked: there is one team-up mode.
    Store(OrEmpty(event.data->teamUpModePoints));
}

// Picks the set with the nearest end still ahead. The pointer leads into the stored timetable and
// is good only until the next Store, so the public lookups return copies of what they find.
const std::vector<TeamUpManager::Entry>* TeamUpManager::CurrentSet() const {
    if (!_data)
        return nullptr;
    const DateTime now = _timeManager->SystemTimeUTC();
    const WireArray<Entry>* best = nullptr;
    DateTime bestKey = DateTime::MaxValue;
    for (const auto& [end, set] : *_data)
        if (end > now && (end < bestKey || !best)) {
            bestKey = end;
            best = &set;
        }
    // A chosen set that came without an array counts as no set.
    return best && *best ? &**best : nullptr;
}

DateTime TeamUpManager::ExpireTime() const {
    if (!_data)
        return DateTime::MinValue;
    // The choice must follow the same rule as CurrentSet, or ExpireEvent would not match the
    // moment the current set changes.
    const DateTime now = _timeManager->SystemTimeUTC();
    std::optional<DateTime> best;
    for (const auto& [end, set] : *_data)
        if (end > now && (!best || end < *best))
            best = end;
    return best.value_or(DateTime::MinValue);
}

Ptr<TeamUpModeConfig> TeamUpManager::TeamUpModeConfig() const {
    const Ptr<ModeConfig> config = MechanicConfig::Instance()->TeamUpModeConfig.Id().Load();
    return config.As<corvane::TeamUpModeConfig>();
}

Ref<TeamUpModeData> TeamUpManager::GetMode() const {
    const Ptr<corvane::TeamUpModeConfig> config = TeamUpModeConfig();
    return config ? _modeManager->ModeAs<TeamUpModeData>(ConfigId<ModeConfig>(config)) : nullptr;
}

int32_t TeamUpManager::PointNumber(MissionComplexity tier) {
    switch (tier) {
    case MissionComplexity::TeamUpGold: return 1;
    case MissionComplexity::TeamUpSilver: return 2;
    case MissionComplexity::TeamUpBronze: return 3;
    default: return 0;
    }
}

Ptr<ModePointData> TeamUpManager::GetPoint(MissionComplexity tier) const {
    const Ref<TeamUpModeData> mode = GetMode();
    return mode ? mode->GetPointData(PointNumber(tier)) : nullptr;
}

std::optional<TeamUpManager::Entry> TeamUpManager::FindPoint(int32_t n) const {
    const std::vector<Entry>* set = CurrentSet();
    // Position 0 would pass the size test and then index before the first entry, so it is refused
    // separately. In a set of three, 3 reads index 2 and 4 finds nothing.
    if (n < 1 || !set || static_cast<size_t>(n) > set->size())
        return std::nullopt;
    return (*set)[static_cast<size_t>(n) - 1];
}

std::optional<TeamUpManager::RealPoint> TeamUpManager::FindPoint(MissionComplexity tier) const {
    // The tier is matched by value, wherever it stands in the set. A matching entry without a real
    // point gives an empty result.
    if (const std::vector<Entry>* set = CurrentSet())
        for (const Entry& entry : *set)
            if (entry.complexity == static_cast<int32_t>(tier))
                return entry.point;
    return std::nullopt;
}

std::optional<TeamUpManager::Entry> TeamUpManager::FindPoint(const ModeConfig& mode, int32_t number) const {
    const ResourceId id(mode.ConfigId());
    if (const std::vector<Entry>* set = CurrentSet())
        for (const Entry& entry : *set)
            if (entry.point && entry.point->number == number && entry.point->modeId == id)
                return entry;
    return std::nullopt;
}

Ptr<ModePointData> TeamUpManager::GetPoint(const ModeConfig& mode, int32_t number) const {
    const std::optional<Entry> entry = FindPoint(mode, number);
    // The way leads from real point to tier to own point: an entry that pairs TeamUpSilver with
    // this real point gives the team-up mode's point 2.
    return entry ? GetPoint(static_cast<MissionComplexity>(entry->complexity)) : nullptr;
}

Ref<IModeData> TeamUpManager::ModeOf(const Entry& entry) const {
    const Ptr<ModeConfig> config =
        entry.point ? ConfigId<ModeConfig>(entry.point->modeId.Id).Load() : Ptr<ModeConfig>();
    // An entry without a real point and one whose mode does not load end here alike.
    if (!config) {
        Log::Error("Incorrect mode");
        return nullptr;
    }
    return _modeManager->Mode(ConfigId<ModeConfig>(config));
}

Ref<IModeData> TeamUpManager::FindPointMode(int32_t n) const {
    const std::optional<Entry> entry = FindPoint(n);
    return entry ? ModeOf(*entry) : nullptr;
}

Ptr<ModePointData> TeamUpManager::FindPointModePoint(int32_t n) const {
    const std::optional<Entry> entry = FindPoint(n);
    if (!entry)
        return nullptr;
    const Ref<IModeData> mode = ModeOf(*entry);
    // A mode was found only if the entry has a real point, so entry->point can be read here.
    return mode ? mode->GetPointData(entry->point->number) : nullptr;
}

MissionComplexity TeamUpManager::FindMissionComplexity(int32_t n) const {
    const std::optional<Entry> entry = FindPoint(n);
    return entry ? static_cast<MissionComplexity>(entry->complexity) : MissionComplexity::None;
}

bool TeamUpManager::IsAvailable(int32_t n) const {
    // This asks for the result of the real point in its own mode, whereas IsCompleted asks the
    // team-up mode's own point.
    const Ptr<ModePointData> point = FindPointModePoint(n);
    return point && point->ComplexityResult() == MissionComplexity::Hard;
}

bool TeamUpManager::IsCompleted(const Entry& entry) const {
    const auto tier = static_cast<MissionComplexity>(entry.complexity);
    const Ptr<ModePointData> point = GetPoint(tier);
    if (!point) {
        Log::Error("No teamUp mode point data {0}", corvane::ToString(tier));
        return false;
    }
    // Any result but None counts as completed, whichever tier it was reached at.
    return point->ComplexityResult() != MissionComplexity::None;
}

bool TeamUpManager::IsCompleted(MissionComplexity tier) const {
    // The tier's point number serves as a position in the set, and the entry found there supplies
    // the tier that is checked. The answer fits the tier asked for only if the set lists gold,
    // silver and bronze in that order. Other tiers give 0, which finds no entry.
    const std::optional<Entry> entry = FindPoint(PointNumber(tier));
    return entry && IsCompleted(*entry);
}

bool TeamUpManager::IsCompleted(const ModeConfig& mode, int32_t number) const {
    const std::optional<Entry> entry = FindPoint(mode, number);
    return entry && IsCompleted(*entry);
}

bool TeamUpManager::IsValidPoint(int32_t n, const ModeConfig& mode, int32_t number) const {
    // A position can stand for another real point once the current set ends, so a caller holding
    // an earlier pair can check it here.
    const std::optional<Entry> entry = FindPoint(n);
    return entry && entry->point && entry->point->modeId == ResourceId(mode.ConfigId()) &&
           entry->point->number == number;
}

std::vector<Ptr<IRewardObject>> TeamUpManager::GetRewards(int32_t n) const {
    const std::optional<Entry> entry = FindPoint(n);
    const Ptr<corvane::TeamUpModeConfig> config = TeamUpModeConfig();
    if (!entry || !config)
        return {};
    const auto tier = static_cast<MissionComplexity>(entry->complexity);
    // The completion result picks the list, and the entry's tier then picks the rewards within it.
    return corvane::TeamUpModeConfig::Rewards(IsCompleted(*entry) ? config->HelperRewards : config->MasterRewards,
                                              tier);
}

} // namespace corvane
