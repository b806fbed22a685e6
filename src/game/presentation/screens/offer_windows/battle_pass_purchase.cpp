#include "game/presentation/screens/offer_windows/battle_pass_purchase.h"

#include "base/token.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane::BattlePassPurchase {
namespace {

// One activation's wait: its handler goes with the first change of the event or with the indicator's end.
struct ActivationWaiter final : Object {
    Token Handler;
};

} // namespace

void BuyWhenActive(const Ref<IGameEventData>& gameEvent, Action buy) {
    if (!gameEvent || gameEvent->Status() != GameEventStatus::CanActivate) {
        LoadWindow::ShowSingle(LoadLifetime, {});
        buy();
        return;
    }
    const auto waiter = Make<ActivationWaiter>();
    waiter->Handler = gameEvent->ChangeEvent.Subscribe(Owner::None(), [waiter, buy](IGameEventData& changed) {
        waiter->Handler.Dispose();
        if (changed.Status() == GameEventStatus::Active)
            buy();
        else
            LoadWindow::HideSingle();
    });
    LoadWindow::ShowSingle(ActivationWait, {Owner::None(), [waiter] { waiter->Handler.Dispose(); }});
    gameEvent->Activate();
}

} // namespace corvane::BattlePassPurchase
