#include "game/presentation/screens/offer_windows/battle_pass_purchase.h"

#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/screens/system/load_window.h"
#include "play/offer_windows/offer_window_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A battle pass's event that waits to be switched on and changes only when the test says so.
class WaitingEvent final : public Object, public IGameEventData {
public:
    GameEventStatus StatusNow = GameEventStatus::CanActivate;
    int Activations = 0;

    void Change(GameEventStatus status) {
        StatusNow = status;
        ChangeEvent(*this);
    }

    const Ptr<AbstractGameEventConfig>& Config() const override { return _config; }
    GameEventStatus Status() const override { return StatusNow; }
    DateTime StartTime() const override { return {}; }
    DateTime NextStartTime() const override { return {}; }
    DateTime EndTime() const override { return DateTime::MaxValue; }
    void Activate() override { ++Activations; }
    bool Available() const override { return true; }
    bool HasActivationMethod(ActivationMethod) const override { return true; }
    RulePeriod RealPeriod() const override { return {}; }
    void Dispose() override {}

private:
    Ptr<AbstractGameEventConfig> _config;
};

class PassPurchase : public OfferWindowTest {
protected:
    PassPurchase() : OfferWindowTest("SupplyDeal") {}

    // Starts a purchase; the purchase itself only counts and hides the indicator, as an answer would.
    void Start() {
        BattlePassPurchase::BuyWhenActive(Ref<IGameEventData>(_event.Get()), {Owner::None(), [this] {
                                                                                  ++_bought;
                                                                                  LoadWindow::HideSingle();
                                                                              }});
        client.Run(0.3f);
    }

    Ptr<WaitingEvent> _event = Make<WaitingEvent>();
    int _bought = 0;
};

// A waiting event is switched on first and the purchase follows its activation, once. The server does not announce
// a refusal: a change to another status, or no change in the 30 seconds of the wait, lets the player go at once, and
// an activation that comes later buys nothing.
TEST_F(PassPurchase, ThePurchaseFollowsTheActivationAndARefusedOrSilentOneLetsThePlayerGo) {
    Start();
    EXPECT_EQ(_event->Activations, 1);
    EXPECT_TRUE(OpenWindowOf<LoadWindow>()) << "the indicator holds input while the event switches on";
    EXPECT_EQ(_bought, 0);
    _event->Change(GameEventStatus::Active);
    client.Run(0.5f);
    EXPECT_EQ(_bought, 1);
    EXPECT_FALSE(OpenWindowOf<LoadWindow>());

    _event->StatusNow = GameEventStatus::CanActivate;
    Start();
    _event->Change(GameEventStatus::Inactive);
    client.Run(0.5f);
    EXPECT_FALSE(OpenWindowOf<LoadWindow>()) << "a refusal hides the indicator at once";
    _event->Change(GameEventStatus::Active);
    EXPECT_EQ(_bought, 1);

    _event->StatusNow = GameEventStatus::CanActivate;
    Start();
    client.Run(29);
    EXPECT_TRUE(OpenWindowOf<LoadWindow>());
    client.Run(2);
    EXPECT_FALSE(OpenWindowOf<LoadWindow>()) << "the wait ends after 30 seconds";
    _event->Change(GameEventStatus::Active);
    client.Run(0.5f);
    EXPECT_EQ(_bought, 1) << "a late activation buys nothing";

    // An event that needs no switching on buys at once.
    _event->StatusNow = GameEventStatus::Active;
    Start();
    EXPECT_EQ(_bought, 2);
    EXPECT_EQ(_event->Activations, 3);
}

} // namespace
} // namespace corvane
