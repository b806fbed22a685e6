/*
 * Reads the story's progress and stars from the points recorded for the story mode, changing
 * nothing. A player without that mode's record has 0 of both.
 */
#include "local_server/game/story.h"

#include "game/mechanics/mechanic_config.h"
#include "game/server/data/mission_complexity.h"
#include "game/server/protocol/record.h"

namespace corvane::Story {
namespace {

const ServerData::Mode* StoryMode(Turn& turn) {
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    for (const ServerData::Mode& mode : OrEmpty(turn.Me().Model().modes))
        if (mode.config == story)
            return &mode;
    return nullptr;
}

// The complexity is a set of bits and the highest one decides: Easy with Hard gives 3, and so does
// Hard alone.
int32_t PointStars(int32_t complexity) {
    if (complexity & static_cast<int32_t>(MissionComplexity::Hard))
        return 3;
    if (complexity & static_cast<int32_t>(MissionComplexity::Normal))
        return 2;
    return complexity & static_cast<int32_t>(MissionComplexity::Easy) ? 1 : 0;
}

} // namespace

// Takes the highest number, not how many: completed points 1, 2 and 5 give 5.
int32_t Progress(Turn& turn) {
    const ServerData::Mode* mode = StoryMode(turn);
    int32_t progress = 0;
    if (mode)
        for (const Ptr<ServerData::MapModePoint>& point : OrEmpty(mode->points))
            if (point && point->count > 0)
                progress = std::max(progress, point->number);
    return progress;
}

// A negative chapter has no stars to tell, which differs from 0.
std::optional<int32_t> Stars(Turn& turn, int32_t chapter) {
    if (chapter < 0)
        return std::nullopt;
    const ServerData::Mode* mode = StoryMode(turn);
    int32_t stars = 0;
    if (mode)
        for (const Ptr<ServerData::MapModePoint>& point : OrEmpty(mode->points))
            if (point && point->count > 0)
                stars += PointStars(point->complexity);
    return stars;
}

} // namespace corvane::Story
