#pragma once

#include "base/callback.h"
#include "game/ground/content/configs/config_link.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class CommonRewardsContainer;
class IGameEventData;

// The purchases made during a battle pass, which switch the pass's event on first when it waits for that.
namespace BattlePassPurchase {

// How long the indicator waits for the event to turn active. The server does not announce a refused activation.
inline constexpr float ActivationWait = 30; // Seconds.
inline constexpr float LoadLifetime = 999999;

// Shows the single loading indicator and runs `buy`, at once or as soon as the event reports itself active; `buy`
// hides the indicator when its purchase answers. A change to another status hides the indicator and buys nothing,
// and so does the end of the wait, after which a late activation buys nothing either.
void BuyWhenActive(const Ref<IGameEventData>& gameEvent, Action buy);

// Adds what a purchase gave to the rewards popup: the cards in an entry of their own, then the rest in one group.
void AddCardsThenRest(CommonRewardsContainer& container, const RewardResultBase::List& results);

} // namespace BattlePassPurchase
} // namespace corvane
