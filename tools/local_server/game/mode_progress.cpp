/*
 * Keeps the player's progress in each mode as a record of numbered points, and pushes what
 * changes. Complete and Regenerate both reach the record through Record, which creates what is
 * absent, so neither needs the mode to exist beforehand.
 */
#include "local_server/game/mode_progress.h"

#include "game/server/events/progress_events.h"

#include <algorithm>

namespace corvane::ModeProgress {

// The generation time is used only for a new record; an existing one keeps its own. Adding another
// mode may move the records, so the returned reference should not outlive that.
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
    record.GenerateTime = generated;
    return record;
}

namespace {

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

} // namespace

void Complete(Turn& turn, ResourceId mode, int32_t point, int32_t complexity) {
    ServerData::Mode& record = Record(turn.Me().Model(), mode, turn.Now);
    // Entries may be null, so they are tested before their number is read.
    auto found =
        std::ranges::find_if(*record.points, [&](const auto& entry) { return entry && entry->number == point; });
    if (found == record.points->end()) {
        found = record.points->insert(record.points->end(), Make<ServerData::MapModePoint>());
        (*found)->number = point;
    }
    ServerData::MapModePoint& entry = **found;
    // Complexity keeps the best result while the count grows each time: finishing at 3 and then at
    // 2 leaves complexity 3 and count 2.
    entry.complexity = std::max(entry.complexity, complexity);
    ++entry.count;
    PushPoint(turn, mode, entry);
}

void Regenerate(Turn& turn, ResourceId mode, DateTime generated) {
    ServerData::Mode& record = Record(turn.Me().Model(), mode, generated);
    // The client forgets the old points only as each is pushed empty.
    for (const Ptr<ServerData::MapModePoint>& point : *record.points)
        if (point) {
            ServerData::MapModePoint empty;
            // Only the number is filled in, and the other fields keep their defaults, which blanks
            // that point. This must come before the clear, which discards the numbers.
            empty.number = point->number;
            PushPoint(turn, mode, empty);
        }
    record.points->clear();
    // Needed for a record that already existed, whose time Record leaves alone.
    record.GenerateTime = generated;
    ModeChangedEventResponse changed;
    changed.Data = {.Config = mode, .Expire = generated};
    turn.Me().Push(changed);
}

} // namespace corvane::ModeProgress
