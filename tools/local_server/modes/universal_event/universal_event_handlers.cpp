// The universal event: the day's draw of source points and modifiers for its points, and the priced reset of them.

#include "base/math/random.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/modes/mode_progress.h"
#include "local_server/quests/quests.h"

#include <algorithm>

namespace corvane {
namespace {

// Whole seconds, as the wire carries them, so that the client sees the time that is stored.
DateTime Stored(DateTime time) {
    return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(time));
}

Ptr<UniversalEventModeConfig> EventConfig(ResourceId id) {
    const auto& listed = OrEmpty(ModeManagerConfig::Instance()->Modes);
    const bool known =
        std::ranges::any_of(listed, [&](const ModeConfigLinkSafe& link) { return link.Id().Id == id.Id; });
    const Ptr<UniversalEventModeConfig> config = known ? ResourceSystem::Load<UniversalEventModeConfig>(id) : nullptr;
    Require(config != nullptr, "There is no such universal event");
    return config;
}

template <class T>
const T& Pick(const std::vector<T>& choices) {
    return choices[static_cast<size_t>(Random::Current().Range(0, static_cast<int>(choices.size())))];
}

// A point of one of the source modes, of a type that the event point allows, that has a mission to fly.
ChangedPointDataItem DrawPoint(const UniversalEventModeConfig& config,
                               const UniversalEventModeConfig::GeneratePointInfo& params) {
    const auto& allowed = OrEmpty(params.AllowedPointTypes);
    std::vector<ChangedPointDataItem> choices;
    for (const ModeConfigLinkSafe& link : OrEmpty(config.SourcePointsModes)) {
        const auto* mode = dynamic_cast<const MultiplyPointMode*>(link.Load().Get());
        if (!mode)
            continue;
        for (const Ptr<ModePointConfig>& point : OrEmpty(mode->Points))
            if (point && point->Mission &&
                (allowed.empty() || std::ranges::find(allowed, point->PointType) != allowed.end()))
                choices.push_back({.ChangedMode = ResourceId(link.Id().Id), .ChangedPoint = point->Number});
    }
    Require(!choices.empty(), "The universal event has no point to draw");
    return Pick(choices);
}

// One of the modifiers whose condition holds for the player; none when no entry holds.
std::optional<ResourceId> DrawModifier(Turn& turn, const UniversalEventModeConfig::GeneratePointInfo& params) {
    std::vector<ResourceId> choices;
    for (const Ptr<UniversalEventModeConfig::ConditionalModifiers>& entry : OrEmpty(params.Modifiers))
        if (entry && Grant::Holds(turn, entry->Condition.Get()))
            for (const ComplexityModifierConfigLinkSafe& modifier : OrEmpty(entry->Modifiers))
                choices.push_back(ResourceId(modifier.Id().Id));
    if (choices.empty())
        return std::nullopt;
    return Pick(choices);
}

template <class Entry>
Entry& EntryOf(WireArray<Entry>& entries, ResourceId mode) {
    auto& list = entries ? *entries : entries.emplace();
    const auto found = std::ranges::find(list, mode, &Entry::Mode);
    return found != list.end() ? *found : list.emplace_back(Entry{.Mode = mode});
}

// The event's points as stored; none before the first draw.
const ChangePointsData* StoredPoints(ServerData& model, ResourceId mode) {
    for (const ChangedModePointsData& entry : OrEmpty(model.changedModePoints))
        if (entry.Mode == mode && entry.Data && entry.Data->Points && !entry.Data->Points->empty())
            return &*entry.Data;
    return nullptr;
}

// A new set of points in the order of the event's draw parameters, one modifier each, and a fresh start of the
// event's results.
void Draw(Turn& turn, const UniversalEventModeConfig& config, ResourceId mode) {
    const DateTime now = Stored(turn.Now);
    ChangePointsData points{.GenerateTime = now, .Points = std::vector<ChangedPointDataItem>()};
    PointModifierData modifiers{.ExpireTime = TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(now.Date()) + 86400),
                                .Points = std::vector<PointModifierDataItem>()};
    int32_t number = 0;
    for (const Ptr<UniversalEventModeConfig::GeneratePointInfo>& params : OrEmpty(config.GeneratePointsParams)) {
        if (!params)
            continue;
        points.Points->push_back(DrawPoint(config, *params));
        // The client numbers the event's points by their place in the list.
        ++number;
        if (const std::optional<ResourceId> modifier = DrawModifier(turn, *params))
            modifiers.Points->push_back({.Point = number, .Config = *modifier});
    }
    ServerData& model = turn.Me().Model();
    EntryOf(model.changedModePoints, mode).Data = std::move(points);
    EntryOf(model.modifiers, mode).Data = std::move(modifiers);
    ModeProgress::Regenerate(turn, mode, now);
}

template <class Answer>
void Fill(Turn& turn, ResourceId mode, Answer& answer) {
    ServerData& model = turn.Me().Model();
    const ChangePointsData* points = StoredPoints(model, mode);
    answer.GenerateTime = points ? points->GenerateTime : DateTime::MinValue;
    answer.Points = points ? points->Points : std::vector<ChangedPointDataItem>();
    answer.Modifiers = std::vector<PointModifierDataItem>();
    for (const ModifiersData& entry : OrEmpty(model.modifiers))
        if (entry.Mode == mode && entry.Data)
            answer.Modifiers = entry.Data->Points;
}

// Every point of the event's tutorial completed; an event without a tutorial has none to complete.
bool TutorialCompleted(Turn& turn, const UniversalEventModeConfig& config) {
    const Ptr<UniversalEventTutorialModeConfig> tutorial = config.TutorialMode.Load();
    if (!tutorial)
        return true;
    const ResourceId id(config.TutorialMode.Id().Id);
    const ServerData::Mode* record = nullptr;
    for (const ServerData::Mode& entry : OrEmpty(turn.Me().Model().modes))
        if (entry.config == id)
            record = &entry;
    return std::ranges::all_of(OrEmpty(tutorial->Points), [&](const Ptr<ModePointConfig>& point) {
        return !point || (record && std::ranges::any_of(OrEmpty(record->points), [&](const auto& done) {
                              return done && done->number == point->Number && done->complexity != 0;
                          }));
    });
}

// The resets that the event's limit has counted in its period; 0 without a limit.
int32_t ResetsSoFar(Turn& turn, ResourceId limit) {
    for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
        if (record.config == limit)
            return record.count;
    return 0;
}

// The first reset after the tutorial, before any points, is free. Every other one needs the reset limit to be
// available, when there is one, and costs the price for the count of resets so far, the last price repeating.
void PayForReset(Turn& turn, const UniversalEventModeConfig& config, ResourceId mode) {
    const bool first = StoredPoints(turn.Me().Model(), mode) == nullptr;
    if (first) {
        Require(TutorialCompleted(turn, config), "The tutorial is not completed");
        return;
    }
    const auto& prices = OrEmpty(config.ResetPrices);
    Require(!prices.empty(), "The universal event has no reset price");
    size_t index = prices.size() - 1;
    if (config.ResetModeLimit) {
        LimitCondition available;
        available.LimitConfig = config.ResetModeLimit;
        Require(Limits::Check(turn, &available), "No reset is left in this period");
        const ResourceId limit(config.ResetModeLimit.Id().Id);
        index = std::min(index, static_cast<size_t>(std::max(0, ResetsSoFar(turn, limit))));
        Limits::Raise(turn, limit, 1);
    }
    Require(prices[index] != nullptr, "The universal event has no reset price");
    Prices::Pay(turn, *Prices::Real(turn, *prices[index], 1), 1);
}

void ResetUniversalEventMode(Turn& turn, const ResetUniversalEventModeRequest& request,
                             ResetUniversalEventModeResponse& answer) {
    const Ptr<UniversalEventModeConfig> config = EventConfig(request.config);
    PayForReset(turn, *config, request.config);
    Draw(turn, *config, request.config);
    Fill(turn, request.config, answer);
    Quests::CountModeReset(turn, request.config);
}

// The day's points; points of an earlier day are drawn anew. Before the first reset there are none.
void GetUniversalEventModeInfo(Turn& turn, const GetUniversalEventModeInfoRequest& request,
                               GetUniversalEventModeInfoResponse& answer) {
    const Ptr<UniversalEventModeConfig> config = EventConfig(request.config);
    const ChangePointsData* points = StoredPoints(turn.Me().Model(), request.config);
    if (points && points->GenerateTime.Date() != turn.Now.Date())
        Draw(turn, *config, request.config);
    Fill(turn, request.config, answer);
}

const Handlers handlers(ResetUniversalEventMode, GetUniversalEventModeInfo);

} // namespace
} // namespace corvane
