/*
 * Plays through the paid revival offer when the player has too few crystals, from the revive
 * button to the crystal purchase and back. The fixture empties the wallet, writes a price into the
 * story's configuration and opens the offer over a stub system. The tests then press the windows'
 * own handlers and run client time. Outcomes are read from the crystal balance, the recorded
 * server events and the count of finishes, which rises both when the revival is paid and when the
 * countdown runs out.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/controller/gameplay_resurrect.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/crystal_buy_window.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// The balance as the client knows it, which follows a change on the server only after a while;
// hence the waits on it.
int32_t Crystals() {
    return AppController::Currency()->CrystalCurrency()->Value();
}

// The resurrect offer of the story without a battle around it: a price that the player cannot pay opens the crystal
// purchase of the sample packs, 100, 50 and 50 crystals for real money through the test store.
class BattleCrystalPurchase : public testing::Test, public Object {
protected:
    BattleCrystalPurchase() {
        client.ChecksMirror = false; // The story's price is changed at run time.
        client.Boot();
        client.WaitUntil([] {
            const Ptr<ShopItemConfig> pack = ShopManagerConfig::Instance()->BuyCrystalShopItems.at(1).Load();
            return AppController::Shop()->GetFormattedPrice(pack) != "???";
        });
        story = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id()).Load();
        SetCrystals(0);
        // Listening starts only after the balance has settled at zero, so that pushes records what
        // the test does and not this preparation.
        charged = AppController::Server()->AddEventListener<ExternalChargingEventResponse>(
            {this, [this](const ExternalChargingEventResponse&) { pushes.push_back("ExternalCharging"); }});
        changed = AppController::Server()->AddEventListener<CurrencyChangedEventResponse>(
            {this, [this](const CurrencyChangedEventResponse&) { pushes.push_back("CurrencyChanged"); }});
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Wallet::Change takes a difference, not a target: with 120 crystals held and 0 wanted it gets
    // -120. The wait then holds the test until the client shows the new balance.
    void SetCrystals(int32_t value) {
        const ResourceId currency(AppController::Currency()->CrystalCurrency()->Config()->ConfigId());
        const int32_t now = Crystals();
        client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, currency, value - now); });
        client.WaitUntil([&] { return Crystals() == value; });
    }

    // The offer with the story's first price set to this.
    Ref<ResurrectWindow> Offer(int32_t price) {
        // Written before Setup, which is handed this same story, so the system works with the
        // test's price.
        story->PaidResurrects->front()->PaidResurrectPrices->at(0)->Value = price;
        system = Make<GameplayResurrectStub>();
        system->Setup(story.Get(), nullptr, {});
        system->FinishEvent.Add(this, [this] { ++finished; });
        const PrefabId prefab = UIPrefabConfig::Instance()->ResurrectWindow.Id();
        EXPECT_TRUE(AppController::View()->OpenWindow<IResurrectView>(
            prefab, Make<GameplayResurrectPresenter>(Ref<IGameplayResurrectSystem>(system.Get())), false));
        // Two waits, as a window can be found before it has finished opening; the caller gets it
        // in the state Open.
        client.WaitUntil([&] { return Window<ResurrectWindow>(prefab) != nullptr; });
        const Ref<ResurrectWindow> window = Window<ResurrectWindow>(prefab);
        client.WaitUntil([&] { return window->State() == WindowState::Open; });
        return window;
    }

    // Null when no window of this prefab is found, and also when the one found is not a T. The
    // tests use it both to wait for a window and to wait for its disappearance.
    template <class T>
    static Ref<T> Window(PrefabId prefab) {
        const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(prefab);
        return window ? Ref<T>(dynamic_cast<T*>(window.Get())) : nullptr;
    }

    static PrefabId Purchase() {
        return PresenterConfigExtensions::GetPrefab(UIPrefabConfig::Instance()->CrystalBuyPresenter.Id());
    }

    ClientDriver client;
    Ptr<ModeConfig> story;
    Ptr<GameplayResurrectStub> system;
    // Counts instead of flagging, so a second finish would show up as 2.
    int finished = 0;
    // Names of the received events in order of arrival.
    std::vector<std::string> pushes;
    Token charged, changed;
};

TEST_F(BattleCrystalPurchase, TooFewCrystalsOfferTheFirstFiftyPackAndItsPurchasePaysTheResurrection) {
    // With 0 crystals a price of 30 cannot be paid, while one pack of 50 covers it.
    const Ref<ResurrectWindow> offer = Offer(30);
    offer->OnReviveClick();
    client.WaitUntil([&] { return Window<CrystallBuyWindow>(Purchase()) != nullptr; });
    const Ref<CrystallBuyWindow> window = Window<CrystallBuyWindow>(Purchase());
    client.WaitUntil([&] { return window->State() == WindowState::Open; });
    EXPECT_EQ(window->CrystallCount->Text(), "50");
    EXPECT_EQ(window->Price->Text(), "$7.99") << "the smallest pack";

    // The countdown holds while the purchase is open.
    client.Run(8);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(offer->CountingDown());

    // A real-money pack is paid in the store, which no holding of the price currency could cover.
    window->OnBuyButtonPressed();
    window->OnCloseButtonPressed(); // ignored while the purchase is under way
    client.WaitUntil([&] { return finished == 1; });
    // The balance is 50 and not 20: the purchase adds 50, and in this setup with the stub the
    // price of 30 is not taken from the wallet.
    EXPECT_EQ(Crystals(), 50);
    // Order matters here: the crystals arrive before the notice of the charge, and each is
    // received once.
    EXPECT_EQ(pushes, (std::vector<std::string>{"CurrencyChanged", "ExternalCharging"}));
    client.WaitUntil([&] {
        return !Window<ResurrectWindow>(UIPrefabConfig::Instance()->ResurrectWindow.Id()) &&
               !Window<CrystallBuyWindow>(Purchase());
    });
}

TEST_F(BattleCrystalPurchase, APackTooSmallForThePriceLetsTheCountdownRunOut) {
    // After the purchase the player holds 50 of the 80 needed, so the offer stays unpaid.
    const Ref<ResurrectWindow> offer = Offer(80);
    offer->OnReviveClick();
    client.WaitUntil([&] { return Window<CrystallBuyWindow>(Purchase()) != nullptr; });
    const Ref<CrystallBuyWindow> window = Window<CrystallBuyWindow>(Purchase());
    client.WaitUntil([&] { return window->State() == WindowState::Open; });
    window->OnBuyButtonPressed();
    client.WaitUntil([&] { return Crystals() == 50; });
    // A revival paid by the pack would have finished within this second. The nine that follow
    // bring the total to ten, enough for the resumed countdown to end.
    client.Run(1);
    EXPECT_EQ(finished, 0) << "nothing was paid for a price of 80";
    client.Run(9);
    EXPECT_EQ(finished, 1) << "the countdown ran out";
}

TEST_F(BattleCrystalPurchase, ClosingThePurchaseResumesTheCountdown) {
    const Ref<ResurrectWindow> offer = Offer(30);
    offer->OnReviveClick();
    client.WaitUntil([&] { return Window<CrystallBuyWindow>(Purchase()) != nullptr; });
    const Ref<CrystallBuyWindow> window = Window<CrystallBuyWindow>(Purchase());
    client.WaitUntil([&] { return window->State() == WindowState::Open; });
    // Time spent under the open purchase must not use up the countdown: one second after closing,
    // the offer is still unfinished.
    client.Run(3);
    window->OnCloseButtonPressed();
    client.Run(1);
    EXPECT_EQ(finished, 0);
    client.Run(9);
    EXPECT_EQ(finished, 1);
    // Still no crystals, so the finish came from the countdown and not from a payment.
    EXPECT_EQ(Crystals(), 0);
}

// Taps on the revive button while its purchase is up open no other one: each would hold the countdown and the battle
// paused until the player had closed them all.
TEST_F(BattleCrystalPurchase, TapsAgainUnderThePurchaseOpenNoOtherAndOneCloseResumesTheCountdown) {
    const Ref<ResurrectWindow> offer = Offer(30);
    // A closed window may still be in the list for a while, so its state is looked at as well as
    // its type.
    const auto purchases = [] {
        return std::ranges::count_if(AppController::Window()->OpenedWindows(), [](const Ref<WindowBehaviour>& window) {
            return window.As<CrystallBuyWindow>() != nullptr && window->State() != WindowState::Closed;
        });
    };
    for (int tap = 0; tap < 5; ++tap) {
        offer->OnReviveClick();
        // A second between the taps lets the purchase come up, so the later ones meet it already
        // open.
        client.Run(1);
    }
    EXPECT_EQ(purchases(), 1);
    const Ref<CrystallBuyWindow> window = Window<CrystallBuyWindow>(Purchase());
    ASSERT_TRUE(window);
    client.WaitUntil([&] { return window->State() == WindowState::Open; });
    window->OnCloseButtonPressed();
    // One close has to be enough. A second purchase left open would go on holding the countdown,
    // and finished would stay 0.
    client.Run(10);
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(finished, 1) << "the countdown ran out";
}

// A purchase that the store fails closes, and the revive that it held works again: it opens the purchase once more.
TEST_F(BattleCrystalPurchase, AfterAFailedPurchaseTheReviveOpensItAgain) {
    const Ref<ResurrectWindow> offer = Offer(30);
    offer->OnReviveClick();
    client.WaitUntil([&] { return Window<CrystallBuyWindow>(Purchase()) != nullptr; });
    const Ref<CrystallBuyWindow> window = Window<CrystallBuyWindow>(Purchase());
    client.WaitUntil([&] { return window->State() == WindowState::Open; });
    {
        // Ties the failing outcome to the block: the destructor writes the setting again on the
        // way out, even through an exception, so "failed" does not carry over into later purchases
        // or tests.
        struct Failing {
            Failing() { LaunchSettings::Set("TestStore.Outcome", "failed"); }
            ~Failing() { LaunchSettings::Set("TestStore.Outcome", ""); }
        } failing;
        window->OnBuyButtonPressed();
        // Waits inside the block, so the store's outcome is still set to fail while the purchase
        // runs its course.
        client.WaitUntil([&] { return !Window<CrystallBuyWindow>(Purchase()); });
    }
    EXPECT_EQ(Crystals(), 0);
    offer->OnReviveClick();
    client.Run(1);
    EXPECT_TRUE(Window<CrystallBuyWindow>(Purchase())) << "the revive opens the purchase again";
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace corvane
