/*
 * Builds a mode's points and chapters from its config and answers questions about progress, stars
 * and locks over them. The constructor sorts both lists once, and the lookups by number rely on
 * that order. The last and next points are worked out on demand and kept until a point reports a
 * change, which drops them before the mode's own listeners hear of it. Chapters and locks can lead
 * into other modes, so some answers depend on their progress too.
 */
#include "game/model/modes/map_mode_data.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {
namespace {

// Lock points that lead through more modes than this are taken for a cycle.
constexpr int MaxLockDepth = 32;

// The complexity results are compared by their integer values. Of results 2, 1 and 1 at points 3,
// 9 and 5, point 5 wins; on a full tie the earlier candidate stays. No candidates give null.
Ptr<ModePointData> LowestResultThenNumber(const std::vector<Ptr<ModePointData>>& candidates) {
    Ptr<ModePointData> best;
    for (const Ptr<ModePointData>& point : candidates) {
        if (!best)
            best = point;
        else if (const auto result = static_cast<int32_t>(point->ComplexityResult()),
                 bestResult = static_cast<int32_t>(best->ComplexityResult());
                 result < bestResult || (result == bestResult && point->Number() < best->Number()))
            best = point;
    }
    return best;
}

} // namespace

const std::vector<Ptr<ModeChapterData>> ModeChapterData::EmptyArray;

// The base takes its copy of the config before the member moves it away, so the body must read
// _mapConfig and not the parameter.
MapModeDataBase::MapModeDataBase(Ptr<MultiplyPointMode> config, Ptr<IGeneratedPeriod> generatedPeriod)
    : ModeDataBase(config, std::move(generatedPeriod)), _mapConfig(std::move(config)) {
    std::vector<Ptr<ModePointConfig>> points;
    // A negative MaxPoint sets no limit, while 0 is a real one that drops every point numbered
    // above 0.
    for (const Ptr<ModePointConfig>& point : OrEmpty(_mapConfig->Points))
        if (point && (_mapConfig->MaxPoint < 0 || point->Number <= _mapConfig->MaxPoint))
            points.push_back(point);
    // The sort is stable, so points that share a number stay in config order and a lookup by
    // number finds the first of them.
    std::ranges::stable_sort(points, {}, &ModePointConfig::Number);
    for (const Ptr<ModePointConfig>& config : points) {
        // The mode is passed on while still under construction, so a virtual call on it from there
        // would not reach an override of a derived class.
        const Ptr<ModePointData> point = MakePoint(*this, config);
        point->PointChangeEvent.Add(this, [this](ModePointData& changed) { OnPointChangeEvent(changed); });
        _points.push_back(point);
    }
    // With no points the end is -1, which drops every chapter that starts at 0 or later.
    int32_t last = _points.empty() ? -1 : _points.back()->Number();
    std::vector<Ptr<ModeChapter>> chapters;
    for (const Ptr<ModeChapter>& chapter : OrEmpty(_mapConfig->Chapters))
        if (chapter && chapter->FirstPoint <= last)
            chapters.push_back(chapter);
    std::ranges::stable_sort(chapters, {}, &ModeChapter::FirstPoint);
    _chapters.resize(chapters.size());
    // Walks backwards because a chapter ends just before the next one starts. With points up to 20
    // and chapters starting at 1, 8 and 15, the ranges become 15 to 20, 8 to 14 and 1 to 7. If two
    // chapters start at 8, the earlier one ends at 7 and so is empty.
    for (size_t i = chapters.size(); i-- > 0;) {
        _chapters[i] = Make<ModeChapterData>(chapters[i]->Chapter, chapters[i]->FirstPoint, last);
        last = chapters[i]->FirstPoint - 1;
    }
    if (!_points.empty())
        _firstPoint = _points.front();
}

void MapModeDataBase::OnPointChangeEvent(ModePointData& point) {
    // Forgotten first, so that listeners read the progress after the change.
    _lastPoint = nullptr;
    _lastPointKnown = false;
    _nextPoint = nullptr;
    SendChanged();
    if (point.ComplexityResult() == MissionComplexity::None || point.PlayCount() >= 1)
        return;
    // Only a point with a result and a play count below 1 gets this far. The level is logged for
    // the story mode alone, and not at all without a mechanics config.
    const Ptr<MechanicConfig> mechanics = MechanicConfig::Instance();
    if (mechanics && mechanics->StoryModeConfig.Id() == ConfigId<ModeConfig>(Config())) {
        SdkDictionary parameters;
        parameters.Add(std::string(FbEventNameHelper::GetKey(FbParameterName::EVENT_PARAM_LEVEL)),
                       std::to_string(point.Number()));
        FbEventsProxy::LogEvent(FbEventNameHelper::GetKey(FbEventName::EVENT_NAME_ACHIEVED_LEVEL), parameters);
    }
}

Ptr<ModePointData> MapModeDataBase::LastPoint() const {
    // The null of an inactive period is not stored, so a last point found earlier is given again
    // once the period is active.
    if (!GeneratedPeriod().IsActive())
        return nullptr;
    if (_lastPointKnown)
        return _lastPoint;
    // "None completed" is kept too, so that the locks of a long map that nobody has started ask no walk each.
    _lastPointKnown = true;
    // Searches from the highest number down, so gaps do not matter: results at points 1, 2 and 5
    // give 5.
    for (auto point = _points.rbegin(); point != _points.rend(); ++point)
        if ((*point)->ComplexityResult() != MissionComplexity::None)
            return _lastPoint = *point;
    return nullptr;
}

Ptr<ModePointData> MapModeDataBase::NextPoint() const {
    // An inactive period and a map with nothing completed both lead back to the first point, which
    // is null when the mode has no points.
    if (!GeneratedPeriod().IsActive())
        return _firstPoint;
    if (_nextPoint)
        return _nextPoint;
    const Ptr<ModePointData> last = LastPoint();
    if (!last)
        return _firstPoint;
    // A null here is not remembered as known, so after the final point each call asks again; that
    // costs little, since the last point is kept.
    return _nextPoint = last->Next();
}

// The points are sorted by number, so a lookup halves its way there instead of walking a long map for each point.
Ptr<ModePointData> MapModeDataBase::GetPointData(int32_t pointNumber) const {
    const auto found = std::ranges::lower_bound(_points, pointNumber, {}, &ModePointData::Number);
    // The search stops at the first number not below the wanted one, so equality must be checked:
    // asking for 4 among 3 and 6 stops at 6 and gives null.
    return found != _points.end() && (*found)->Number() == pointNumber ? *found : nullptr;
}

// For points 1, 2, 2 and 5, the one after 1 is the first 2, and the one after either 2 is 5.
Ptr<ModePointData> MapModeDataBase::GetNextPointDataInternal(const ModePointData* point) const {
    if (!point)
        return nullptr;
    // The first greater number is the smallest, and the first of the points that share it.
    const auto found = std::ranges::upper_bound(_points, point->Number(), {}, &ModePointData::Number);
    return found != _points.end() ? *found : nullptr;
}

int32_t MapModeDataBase::GetChapterInternal(const ModePointData& point) const {
    return ChapterThroughLocks(point, 0);
}

// A point with a lock point belongs to the chapter of that lock point, followed from lock to lock;
// only a point without one is looked up in this mode's own ranges.
int32_t MapModeDataBase::ChapterThroughLocks(const ModePointData& point, int depth) const {
    if (const Ptr<ModePointData> lock = point.LockPoint()) {
        // Two points that lock on each other would recurse without end. Up to 32 locks are
        // followed, and a point still locked after that gets chapter 0.
        if (depth >= MaxLockDepth)
            return 0;
        // Another map mode is called directly to carry the depth along; going through GetChapter
        // would start the count again at 0.
        if (auto* map = dynamic_cast<const MapModeDataBase*>(&lock->Mode()))
            return map->ChapterThroughLocks(*lock, depth + 1);
        return lock->Mode().GetChapter(*lock);
    }
    for (const Ptr<ModeChapterData>& chapter : _chapters)
        if (chapter->Contains(point.Number()))
            return chapter->Chapter;
    return 0;
}

bool MapModeDataBase::HasChapter(int32_t chapter) const {
    return std::ranges::any_of(_chapters, [&](const Ptr<ModeChapterData>& data) { return data->Chapter == chapter; });
}

std::vector<Ptr<ModePointData>> MapModeDataBase::InChapter(int32_t chapter) const {
    std::vector<Ptr<ModePointData>> points;
    // Chapter 0 stands for the whole map. Any other must be listed by this mode, even if one of
    // its points reports it through a lock in another mode.
    if (chapter != 0 && !HasChapter(chapter))
        return points;
    for (const Ptr<ModePointData>& point : _points)
        if (chapter == 0 || point->Chapter() == chapter)
            points.push_back(point);
    return points;
}

int32_t MapModeDataBase::GetStars(int32_t chapter) const {
    if (!Config()->IsForStars)
        return 0;
    int32_t stars = 0;
    for (const Ptr<ModePointData>& point : InChapter(chapter))
        stars += point->Stars();
    return stars;
}

int32_t MapModeDataBase::GetMaxStars(int32_t chapter) const {
    if (!Config()->IsForStars)
        return 0;
    // A point with complexity rewards can earn 3, one without them 1; its actual stars can exceed that.
    constexpr int32_t starsWithRewards = 3;
    constexpr int32_t starsWithoutRewards = 1;
    int32_t stars = 0;
    // Points without a mission add nothing. Two points with complexity rewards and one without
    // make 3 + 3 + 1 = 7; an empty reward list counts like an absent one.
    for (const Ptr<ModePointData>& point : InChapter(chapter)) {
        if (!point->Mission())
            continue;
        const auto& rewards = point->Config()->ComplexityRewards;
        stars += rewards && !rewards->empty() ? starsWithRewards : starsWithoutRewards;
    }
    return stars;
}

std::vector<IMissionRewardObjectLinkSafe> MapModeDataBase::GetDefaultMissionRewards(ModePointType type) const {
    return _mapConfig->GetDefaultMissionRewards(type);
}

bool MapModeDataBase::IsLockedByPoint(const ModePointData& point) const {
    if (ModeDataBase::IsLockedByPoint(point))
        return true;
    const Ptr<LinkedModePoint>& lock = point.Config()->LockPoint;
    if (lock && lock->Mode) {
        // Without a mode manager, or when it does not hold the linked mode, this lock does not
        // apply.
        const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
        if (const Ref<IModeData> mode = modes ? modes->Mode(lock->Mode.Id()) : nullptr) {
            const Ptr<ModePointData> last = mode->LastPoint();
            // Compares with the highest completed number, not with the linked point's own result:
            // a last point of 7 opens a lock on 5. Nothing completed counts as -1, so even a lock
            // on point 0 holds.
            if ((last ? last->Number() : -1) < lock->PointNumber)
                return true;
        }
    }
    // In a chain only points beyond the next one are locked: when the next is 5, point 5 is open
    // and 6 is locked. Without a next point the chain locks nothing.
    if (_mapConfig->ChainPointsProgression) {
        const Ptr<ModePointData> next = NextPoint();
        if (next && next->Number() < point.Number())
            return true;
    }
    return false;
}

// Points with up to 2 stars stay candidates, even if already completed, and the lowest result goes
// first. Chapter 0 means points that report 0 here, not the whole map as in InChapter.
Ptr<ModePointData> MapModeDataBase::FindFirstNotCompletedModePoint(int32_t chapter) const {
    std::vector<Ptr<ModePointData>> candidates;
    for (const Ptr<ModePointData>& point : _points)
        if (point->Chapter() == chapter && point->IsAvailable(MissionComplexity::None) && point->Stars() <= 2)
            candidates.push_back(point);
    return LowestResultThenNumber(candidates);
}

// Finds a point that only the ship lock holds back, as far as point and ship locks go, where the
// player's rank of the needed ship is at least C. Without a ship manager the answer is null.
Ptr<ModePointData> MapModeDataBase::FindFirstNotCompletedModePointRequiredEvoluteShip(int32_t chapter) const {
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    std::vector<Ptr<ModePointData>> candidates;
    for (const Ptr<ModePointData>& point : _points) {
        if (point->Chapter() != chapter || point->Stars() > 2 || IsLockedByPoint(*point))
            continue;
        // Filled by IsLockedByShip and read only when that reports a lock.
        ShipConfigLink ship;
        if (!IsLockedByShip(point.Get(), MissionComplexity::None, &ship) || !ships)
            continue;
        if (static_cast<int32_t>(ships->GetRank(ship.Id())) >= static_cast<int32_t>(Rank::C))
            candidates.push_back(point);
    }
    return LowestResultThenNumber(candidates);
}

} // namespace corvane
