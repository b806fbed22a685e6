// The carrier's core level. An upgrade is free; the story's progress and the stars of the reached level's chapter
// decide whether it may be had, by the same rule that the core window applies before it asks.

#include "game/ground/connection/requests/carrier_requests.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/economy/rewards/reward_object.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/modes/story.h"

namespace corvane {
namespace {

// One level at a time, whatever delta the client names.
void CoreLevelUpgrade(Turn& turn, const CoreLevelUpgradeRequest&, CoreLevelUpgradeResponse& answer) {
    ServerData::Player& player = turn.Me().Player();
    const int32_t from = player.CoreLevel;
    Require(ArsenalUtility::IsUpgradeAvailable(from, Story::Progress(turn),
                                               [&turn](int32_t chapter) { return Story::Stars(turn, chapter); }),
            "The core cannot be upgraded yet");
    Require(ArsenalUtility::GetCoreLevel(from + 1).has_value(), "The core has no next level");
    player.CoreLevel = from + 1;
    // The new level reaches the client before what it brings.
    Grant::Deferred grants(turn);
    for (const Ptr<IRewardObject>& reward : ArsenalUtility::GetAvailableRewards(from, from + 1))
        grants.Add(*reward);
    turn.Me().PushPlayer();
    grants.Release();
    answer.Results = grants.Records();
}

const Handlers handlers(CoreLevelUpgrade);

} // namespace
} // namespace corvane
