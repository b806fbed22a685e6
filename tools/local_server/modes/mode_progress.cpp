/*
 * Changes the player's progress on the points of a mode and tells the client of each change. Set
 * and Complete pass through Played, which makes the mode's record if needed, then through Entry
 * for the point, and end with PushPoint. Regenerate empties a whole set and gives it a new
 * generation time.
 */
#include "local_server/modes/mode_progress.h"

#include "game/ground/connection/events/progress_events.h"

#include <algorithm>

namespace corvane::ModeProgress {
namespace {

// Cuts off the fraction and keeps the kind: 12.7 seconds becomes 12, never 13.
DateTime WholeSeconds(DateTime time) {
    return DateTime(time.Ticks() - time.Ticks() % TimeSpan::TicksPerSecond, time.Kind());
}

// Needs record.points to exist, which Record ensures. Null entries are skipped, and an unknown
// number is added at the end.
ServerData::MapModePoint& Entry(ServerData::Mode& record, int32_t number) {
    auto found =
        std::ranges::find_if(*record.points, [&](const auto& entry) { return entry && entry->number == number; });
    if (found == record.points->end()) {
        found = record.points->insert(record.points->end(), Make<ServerData::MapModePoint>());
        (*found)->number = number;
    }
    return **found;
}

void PushPoint(Turn& turn, ResourceId mode, const ServerData::MapModePoint& entry) {
    ModePointChangedEventResponse changed;
    changed.Data = Make<ModePointChangedEventResponse::ModePointChangedData>();
    changed.Data->number = entry.number;
    changed.Data->count = entry.count;
    changed.Data->challengeCount = entry.challengeCount;
    changed.Data->complexity = entry.complexity;
    changed.Data->distance = entry.distance;
    changed.Data->coins = entry.coins;
    changed.Data->kills = entry.kills;
    changed.Data->damages = entry.damages;
    changed.Data->Config = mode;
    turn.Me().Push(changed);
}

// The event's Expire field carries the time at which the set was made.
void PushMode(Turn& turn, ResourceId mode, DateTime generated) {
    ModeChangedEventResponse changed;
    changed.Data = {.Config = mode, .Expire = generated};
    turn.Me().Push(changed);
}

bool Has(const ServerData& model, ResourceId mode) {
    return model.modes && std::ranges::any_of(*model.modes, [&](const auto& record) { return record.config == mode; });
}

// A mode played for the first time starts its set of points now, and the client hears of it.
ServerData::Mode& Played(Turn& turn, ResourceId mode) {
    // Must be asked before Record, which adds the missing mode and would make it look known.
    const bool known = Has(turn.Me().Model(), mode);
    ServerData::Mode& record = Record(turn.Me().Model(), mode, turn.Now);
    if (!known)
        PushMode(turn, mode, record.GenerateTime);
    return record;
}

} // namespace

// The generated time is used only for a new record; an existing one keeps its own GenerateTime. On
// return the points list is present, though perhaps empty, and the other functions here rely on
// that.
ServerData::Mode& Record(ServerData& model, ResourceId mode, DateTime generated) {
    if (!model.modes)
        model.modes.emplace();
    for (ServerData::Mode& record : *model.modes)
        if (record.config == mode) {
            if (!record.points)
                record.points.emplace();
            return record;
        }
    ServerData::Mode& record = model.modes->emplace_back();
    record.config = mode;
    record.points.emplace();
    record.GenerateTime = WholeSeconds(generated);
    return record;
}

// Overwrites every value, lower ones included, so a caller that wants to keep some must fill them
// in from the current entry.
void Set(Turn& turn, ResourceId mode, const ServerData::MapModePoint& point) {
    ServerData::MapModePoint& entry = Entry(Played(turn, mode), point.number);
    entry.count = point.count;
    entry.challengeCount = point.challengeCount;
    entry.complexity = point.complexity;
    entry.distance = point.distance;
    entry.coins = point.coins;
    entry.kills = point.kills;
    entry.damages = point.damages;
    PushPoint(turn, mode, entry);
}

void Complete(Turn& turn, ResourceId mode, int32_t point, int32_t complexity) {
    ServerData::MapModePoint& entry = Entry(Played(turn, mode), point);
    // Only the best complexity is kept: finishing at 2 after a 3 leaves 3, while the count still
    // rises by one.
    entry.complexity = std::max(entry.complexity, complexity);
    ++entry.count;
    PushPoint(turn, mode, entry);
}

void Regenerate(Turn& turn, ResourceId mode, DateTime generated) {
    // Record is called directly, since Played would announce a new mode here and PushMode below
    // would then announce it again.
    ServerData::Mode& record = Record(turn.Me().Model(), mode, generated);
    // The client forgets the old points only as each is pushed empty.
    for (const Ptr<ServerData::MapModePoint>& point : *record.points)
        if (point) {
            ServerData::MapModePoint empty;
            empty.number = point->number;
            PushPoint(turn, mode, empty);
        }
    // Cleared only after the loop, which needs the old numbers to tell the client which points to
    // empty.
    record.points->clear();
    // Set here because Record leaves the time of an existing mode unchanged.
    record.GenerateTime = WholeSeconds(generated);
    PushMode(turn, mode, record.GenerateTime);
}

} // namespace corvane::ModeProgress
