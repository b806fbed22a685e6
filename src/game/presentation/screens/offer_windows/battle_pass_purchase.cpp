/*
 * Starts a purchase, first activating the pass's event if that is still to be done, and sorts what
 * the purchase gave into popup entries.
 */
#include "game/presentation/screens/offer_windows/battle_pass_purchase.h"

#include "base/token.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane::BattlePassPurchase {
namespace {

// One activation's wait: its handler goes with the first change of the event or with the indicator's end.
struct ActivationWaiter final : Object {
    Token Handler;
};

} // namespace

void BuyWhenActive(const Ref<IGameEventData>& gameEvent, Action buy) {
    // Without an event, or in a status other than CanActivate, there is nothing to wait for.
    if (!gameEvent || gameEvent->Status() != GameEventStatus::CanActivate) {
        LoadWindow::ShowSingle(LoadLifetime, {});
        buy();
        return;
    }
    const auto waiter = Make<ActivationWaiter>();
    // Subscribed before Activate, so a change raised during that call is caught too. The token
    // sits in the shared waiter because both callbacks must be able to drop it.
    waiter->Handler = gameEvent->ChangeEvent.Subscribe(Owner::None(), [waiter, buy](IGameEventData& changed) {
        // Dropped first, so a further change cannot run buy a second time.
        waiter->Handler.Dispose();
        if (changed.Status() == GameEventStatus::Active)
            buy();
        else
            LoadWindow::HideSingle();
    });
    // Shown before Activate; otherwise a handler running inside that call could hide the indicator
    // before it appears.
    LoadWindow::ShowSingle(ActivationWait, {Owner::None(), [waiter] { waiter->Handler.Dispose(); }});
    gameEvent->Activate();
}

void AddCardsThenRest(CommonRewardsContainer& container, const RewardResultBase::List& results) {
    RewardResultBase::List cards;
    RewardResultBase::List rest;
    // Order is kept within both lists. For card, currency, null, card, the cards are the first and
    // last, the rest is the currency, and the null is dropped.
    for (const Ptr<RewardResultBase>& result : results) {
        const Ptr<RewardResultItem> item = result.As<RewardResultItem>();
        if (item && item->Item.Load().As<CardItemConfig>())
            cards.push_back(result);
        else if (result)
            rest.push_back(result);
    }
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (!cards.empty() && prefabs)
        container.AddRewardView<ICardRewardView>(prefabs->CardRewardsItem.Id(),
                                                 Make<CardRewardPresenter>(std::move(cards)));
    if (!rest.empty())
        CommonRewardsContainerExtensions::AddRewardsGroup(container, rest, true, false, false, false);
}

} // namespace corvane::BattlePassPurchase
