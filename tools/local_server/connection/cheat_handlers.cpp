// Cheats, which the server takes only when it was started with them on.

#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/requests/cheat_requests.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/modes/mode_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/modes/mode_progress.h"

namespace corvane {
namespace {

// Only the id is checked here. The count goes on with its sign, so a negative one reaches the
// wallet as a negative change.
void AddCurrency(Turn& turn, const ResourceCount& data) {
    Require(ResourceId(data.resourceId).Id != 0, "There is no such currency");
    Wallet::Change(turn, data.resourceId, data.count);
}

// So many times over.
void ApplyReward(Turn& turn, const ResourceCount& data) {
    // The reward is loaded once and the same object is granted on each pass: a count of 3 makes
    // three separate grants. The cap of 100 bounds the work of one request.
    const Ptr<IRewardObject> reward = ConfigId<IRewardObject>(ResourceId(data.resourceId).Id).Load();
    Require(reward != nullptr, "There is no such reward");
    Require(data.count >= 1 && data.count <= 100, "The count is out of range");
    for (int32_t time = 0; time < data.count; ++time)
        Grant::Reward(turn, *reward);
}

// A negative count takes pieces away.
void AddItem(Turn& turn, const ResourceCount& data) {
    Require(ResourceId(data.resourceId).Id != 0, "There is no such item");
    // INT32_MIN has no positive counterpart in 32 bits, so the negation below would overflow. With
    // it refused, a count of -5 takes 5 pieces.
    Require(data.count != INT32_MIN, "The count is out of range");
    if (data.count < 0)
        Inventory::Take(turn, data.resourceId, -data.count);
    else
        Inventory::Grant(turn, data.resourceId, data.count);
}

// Completes the mode's points up to the target, each at least at the complexity.
void UnlockStory(Turn& turn, const UnlockStoryData& data) {
    // An id that loads nothing and a mode of another kind both end as null here, and the check
    // below refuses both.
    const Ptr<MultiplyPointMode> mode =
        ConfigId<ModeConfig>(ResourceId(data.resourceId).Id).Load().As<MultiplyPointMode>();
    Require(mode != nullptr, "There is no such map mode");
    Require(data.count >= 0 && data.count <= INT16_MAX, "The point is out of range");
    // The number comes raw from the client, and the cast accepts any value. Comparing it with the
    // three known complexities refuses the rest before a point is touched.
    const auto complexity = static_cast<MissionComplexity>(data.complexity);
    Require(complexity == MissionComplexity::Easy || complexity == MissionComplexity::Normal ||
                complexity == MissionComplexity::Hard,
            "There is no such complexity");
    // Points are chosen by their number and not by their place in the array, and null entries are
    // passed over. With points 1 to 5 and a count of 3, points 1, 2 and 3 are completed.
    for (const Ptr<ModePointConfig>& point : OrEmpty(mode->Points))
        if (point && point->Number <= data.count)
            ModeProgress::Complete(turn, data.resourceId, point->Number, data.complexity);
}

// The action decides which type the data must have. As gives null for missing data and for data of
// another type, and the four actions that need arguments refuse it before they change anything.
void Cheat(Turn& turn, const CheatAccountRequest& request, CheatAccountResponse&) {
    switch (request.action) {
    case CheatAccountAction::CheatAddCurrency: {
        const Ptr<ResourceCount> data = request.data.As<ResourceCount>();
        Require(data != nullptr, "The cheat has no arguments");
        return AddCurrency(turn, *data);
    }
    case CheatAccountAction::ApplyReward: {
        const Ptr<ResourceCount> data = request.data.As<ResourceCount>();
        Require(data != nullptr, "The cheat has no arguments");
        return ApplyReward(turn, *data);
    }
    case CheatAccountAction::CheatAddItem: {
        const Ptr<ResourceCount> data = request.data.As<ResourceCount>();
        Require(data != nullptr, "The cheat has no arguments");
        return AddItem(turn, *data);
    }
    case CheatAccountAction::UnlockStory: {
        const Ptr<UnlockStoryData> data = request.data.As<UnlockStoryData>();
        Require(data != nullptr, "The cheat has no arguments");
        return UnlockStory(turn, *data);
    }
    case CheatAccountAction::SendRobberyMessage: {
        // A count is the bit set of what the raid destroys; without one it destroys every platform on a stage.
        const Ptr<CountData> data = request.data.As<CountData>();
        // No raider is named, so a rival makes the raid. In the bit set a pair of binary 11 is a
        // platform that is present and destroyed, and binary 10 one that is present and survives.
        return Raids::Raid(turn, data ? data->count : Raids::AllStanding(turn));
    }
    // An action without a case above is answered with a refusal and not silently accepted.
    default: throw Refusal("The local server has no such cheat");
    }
}

const Handlers handlers(Cheat);

} // namespace
} // namespace corvane
