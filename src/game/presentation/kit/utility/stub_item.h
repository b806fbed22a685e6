#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

class IRewardObject;
class RewardResultBase;

// The item ids of display-only objects, which the server never names.
enum class StubItemId : int32_t {
    Default = -100, // Built from a config.
    Reward = -101,  // Built from a reward result.
};

// Ships, drones and items that the player may not own, built for a slot or an info popup to show.
namespace StubItem {

// A ship or drone of that level, an item of that count, or, for any other record, the record itself.
Ptr<Object> GetItemData(const Ptr<Object>& config, int32_t level = 0, int32_t count = 1);
// An item reward as the item it gives (after its alternative when that is due, unless skipped); any other reward
// definition as it is.
Ptr<Object> GetObjectFromReward(const Ptr<IRewardObject>& rewardObject, bool skipAlternative = false);
// A reward result as what it gave. An item that the player does not hold is shown at level 0 and its config's lowest
// rank; a result without a config is itself.
Ptr<Object> GetObjectFromReward(const Ptr<RewardResultBase>& rewardObject);

} // namespace StubItem
} // namespace corvane
