/*
 * Reads the player's story record and turns it into two figures: how far the story is completed
 * and how many stars it holds. Both find the record by the story mode's id and count only points
 * with a completion. For stars, the chapter is first turned into a range of point numbers, which
 * then filters the recorded points. Nothing here changes the account.
 */
#include "local_server/modes/story.h"

#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"

namespace corvane::Story {
namespace {

const ServerData::Mode* StoryMode(const ServerData& model) {
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    for (const ServerData::Mode& mode : OrEmpty(model.modes))
        if (mode.config == story)
            return &mode;
    return nullptr;
}

const ServerData::Mode* StoryMode(Turn& turn) {
    return StoryMode(turn.Me().Model());
}

// The point numbers of a chapter of the story: from its first point up to the one before the next chapter's first,
// or to the story's last point. Chapter 0 is the whole story; a chapter that the story lacks has no points.
std::optional<std::pair<int32_t, int32_t>> ChapterRange(int32_t chapter) {
    // The widest range lets each recorded point through without loading the story's config.
    if (chapter == 0)
        return std::pair(INT32_MIN, INT32_MAX);
    const Ptr<ModeConfig> config = MechanicConfig::Instance()->StoryModeConfig.Load();
    const auto* story = dynamic_cast<const MultiplyPointMode*>(config.Get());
    if (!story)
        return std::nullopt;
    std::optional<int32_t> first;
    int32_t next = INT32_MAX;
    for (const Ptr<ModeChapter>& entry : OrEmpty(story->Chapters)) {
        if (!entry)
            continue;
        // When two entries carry the same chapter number, the first one in the list sets the
        // start.
        if (entry->Chapter == chapter && !first)
            first = entry->FirstPoint;
    }
    if (!first)
        return std::nullopt;
    // The nearest higher first point ends the chapter, whatever the order of the list. With
    // chapters starting at 1, 11 and 21, chapter 2 gives 11 to 20, and chapter 3 finds no higher
    // start, so it stays open up to INT32_MAX.
    for (const Ptr<ModeChapter>& entry : OrEmpty(story->Chapters))
        if (entry && entry->FirstPoint > *first)
            next = std::min(next, entry->FirstPoint);
    return std::pair(*first, next == INT32_MAX ? INT32_MAX : next - 1);
}

// The highest flag set decides alone: a mask with only Hard gives 3, Normal with or without Easy
// gives 2.
int32_t PointStars(int32_t complexity) {
    if (complexity & static_cast<int32_t>(MissionComplexity::Hard))
        return 3;
    if (complexity & static_cast<int32_t>(MissionComplexity::Normal))
        return 2;
    return complexity & static_cast<int32_t>(MissionComplexity::Easy) ? 1 : 0;
}

} // namespace

int32_t Progress(Turn& turn) {
    return Progress(turn.Me().Model());
}

// Takes the highest completed number, not a count: completed points 1, 2 and 5 give 5.
int32_t Progress(const ServerData& model) {
    const ServerData::Mode* mode = StoryMode(model);
    int32_t progress = 0;
    if (mode)
        for (const Ptr<ServerData::MapModePoint>& point : OrEmpty(mode->points))
            if (point && point->count > 0)
                progress = std::max(progress, point->number);
    return progress;
}

// A negative chapter gives no value at all, while a missing story record or an unknown chapter
// gives 0.
std::optional<int32_t> Stars(Turn& turn, int32_t chapter) {
    if (chapter < 0)
        return std::nullopt;
    const ServerData::Mode* mode = StoryMode(turn);
    const std::optional<std::pair<int32_t, int32_t>> range = ChapterRange(chapter);
    int32_t stars = 0;
    if (mode && range)
        for (const Ptr<ServerData::MapModePoint>& point : OrEmpty(mode->points))
            if (point && point->count > 0 && point->number >= range->first && point->number <= range->second)
                stars += PointStars(point->complexity);
    return stars;
}

} // namespace corvane::Story
