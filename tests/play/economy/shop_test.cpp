#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/services/sdk/nuvra_sdk.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/shop/bank_provider.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sent, not answered: the answer names no request id.
constexpr std::string_view BuyLine = R"("request":"BuyRequest","requestId")";

template <class T>
Ptr<T> ShopConfig(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

Ptr<ShopItemConfig> Product(std::string_view name) {
    return ShopConfig<ShopItemConfig>(Args("shop_items/{0}", name));
}

class Shop : public testing::Test {
protected:
    Shop() { client.ServerSetup.AllowsCheats = true; }

    void Boot() {
        client.Boot();
        AppController::Shop()->BuyEvent.Add(
            Owner::None(), [&](const Ptr<ShopItemConfig>& item, const auto&) { bought.push_back(item->ShortName()); });
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Each answer is kept as it came: absent for a purchase that did not happen.
    IShopManager::BuyCallback Keep() {
        return {Owner::None(), [this](const IShopManager::Results& results) { answers.push_back(results); }};
    }

    ClientDriver client;
    std::vector<IShopManager::Results> answers;
    std::vector<std::string> bought;
};

TEST_F(Shop, ThreeCratesWithACouponCostOneHundredAndEightAndASecondTapWhileWaitingGetsNothing) {
    Boot();
    client.Server().Change(
        Uid(), [](Turn& turn) { Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("discounts/SaleCoupon")), 1); });
    AddCurrency(client, "Crystals", 180); // 200
    client.Run(0.5f);
    const Ref<IShopManager> shop = AppController::Shop();
    EXPECT_EQ(AppController::Shop()->GetRealPrice(*Product("CoinCrate")->Price)->Value, 36);

    const int32_t coins = HeldCurrency("Coins");
    shop->Buy(Product("CoinCrate"), ConfigId<AbstractStoreConfig>(), 3, Keep());
    shop->Buy(Product("CoinCrate"), Keep()); // before the answer
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    client.WaitUntil([&] { return answers.size() == 2; });
    client.Run(0.5f);

    ASSERT_TRUE(answers[1].has_value());
    ASSERT_EQ(answers[1]->size(), 3u) << "one group for each unit";
    for (int32_t unit = 0; unit < 3; ++unit) {
        EXPECT_EQ(answers[1]->at(unit).As<RewardResultCurrency>()->Value, 100);
        EXPECT_EQ(answers[1]->at(unit)->Group, unit);
    }
    EXPECT_EQ(bought, std::vector<std::string>{"CoinCrate"});
    EXPECT_EQ(client.Lines.Count(BuyLine), 1);
    EXPECT_EQ(HeldCurrency("Crystals"), 200 - 108);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 200 - 108);
    EXPECT_EQ(HeldCurrency("Coins"), coins + 300);
}

TEST_F(Shop, CanBePaidForWhenTheCurrencyCoversTheRealPriceAndTheItemItsOwnValue) {
    Boot();
    client.Server().Change(
        Uid(), [](Turn& turn) { Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("discounts/SaleCoupon")), 1); });
    AddCurrency(client, "Crystals", 36 - HeldCurrency("Crystals"));
    client.Run(0.5f);
    ASSERT_EQ(HeldCurrency("Crystals"), 36);
    EXPECT_TRUE(CommonUtility::CanPurchase(*Product("CoinCrate"))) << "40 less the coupon's tenth";
    AddCurrency(client, "Crystals", -1);
    client.Run(0.5f);
    EXPECT_FALSE(CommonUtility::CanPurchase(*Product("CoinCrate")));
    EXPECT_TRUE(CommonUtility::CanPurchase(*Product("CoinCrate"), false)) << "the currency left untested";
    EXPECT_FALSE(CommonUtility::CanPurchase(*Product("MothCraft"))) << "no blueprints held";
    EXPECT_TRUE(CommonUtility::CanPurchase(*Product("MothCraft"), true, false));
}

TEST_F(Shop, ALargePurchaseWaitsForTheConfirmationOfItsCurrencysThreshold) {
    Boot();
    client.Run(0.5f);
    const Ref<IWindowManager> windows = AppController::Window();
    for (const Ref<WindowBehaviour>& window : windows->OpenedWindows()) // the welcome
        windows->CloseWindow(*window, true);
    client.Run(0.5f);
    int confirmed = 0;
    const Action confirm{Owner::None(), [&] { ++confirmed; }};
    ShopUtility::ConfirmPurchase(CurrencyNamed("Crystals").Load(), 99, Color{1, 0, 0, 1}, 40, confirm);
    ShopUtility::ConfirmPurchase(CurrencyNamed("Coins").Load(), 5000, Color{1, 0, 0, 1}, 40, confirm);
    EXPECT_EQ(confirmed, 2) << "below the threshold, and a currency without one, never ask";
    client.Run(0.5f);
    EXPECT_TRUE(windows->OpenedWindows().empty());

    ShopUtility::ConfirmPurchase(CurrencyNamed("Crystals").Load(), 100, Color{1, 0, 0, 1}, 40, confirm);
    client.Run(0.5f);
    EXPECT_EQ(confirmed, 2) << "the threshold itself asks";
    ASSERT_EQ(windows->OpenedWindows().size(), 1u);
    const Ref<PopupYesNo> popup = windows->OpenedWindows()[0]->Node().GetComponentInChildren<PopupYesNo>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetQuestionText(), "Spend <sprite=1><color=#FF0000><size=40>100</size></color> on this?");
    popup->ActionInfoClicked();
    client.Run(0.5f);
    EXPECT_EQ(confirmed, 3);
    EXPECT_TRUE(windows->OpenedWindows().empty());
}

TEST_F(Shop, WhatThePlayerCannotAffordOrTheServerRefusesCostsNothingAndOpensNoWindow) {
    Boot();
    const Ref<IShopManager> shop = AppController::Shop();
    shop->Buy(Product("CoinCrate"), ConfigId<AbstractStoreConfig>(), 3, Keep()); // 120 of 20 crystals
    EXPECT_EQ(client.Lines.Count(BuyLine), 0) << "refused before anything is sent";

    client.Server().Plan("BuyRequest", Fault::Refuse);
    shop->Buy(Product("EnergyPack"), Keep());
    client.WaitUntil([&] { return answers.size() == 2; });
    client.Run(0.5f);
    EXPECT_FALSE(answers[0].has_value());
    EXPECT_FALSE(answers[1].has_value());
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(HeldCurrency("Crystals"), 20);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20);
    EXPECT_FALSE(ServerErrorWindow::Top());

    // The buying mark is cleared by the refusal: the next purchase goes through.
    shop->Buy(Product("EnergyPack"), Keep());
    client.WaitUntil([&] { return answers.size() == 3; });
    EXPECT_TRUE(answers[2].has_value());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 10);
}

// The server applies the purchase and the socket goes before the answer: the client signs in again without a window
// and repeats the request under its old id, which the server answers from its store.
TEST_F(Shop, APurchaseWhoseAnswerIsLostWithTheSocketIsPaidOnceAndAnsweredOnce) {
    Boot();
    std::vector<uint64_t> changes;
    const Token listening = AppController::Server()->AddEventListener<CurrencyChangedEventResponse>(
        {Owner::None(), [&](const CurrencyChangedEventResponse& event) { changes.push_back(event.Id); }});
    client.Server().Plan("BuyRequest", Fault::DropAnswer);
    AppController::Shop()->Buy(Product("EnergyPack"), Keep());
    client.Run(3);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_EQ(client.Lines.Count(BuyLine), 2) << "sent, and repeated after the new login";
    ASSERT_EQ(changes.size(), 2u) << "crystals paid and energy given, each once";
    EXPECT_EQ(changes[1], changes[0] + 2) << "one purchase's events";
    EXPECT_EQ(HeldCurrency("Crystals"), 10);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 10);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

TEST_F(Shop, AStorePackWhoseFreeLimitHasRoomIsGivenWithoutTheStore) {
    Boot();
    const Ref<IShopManager> shop = AppController::Shop();
    shop->Buy(Product("CrystalPackGift"), Keep());
    client.WaitUntil([&] { return answers.size() == 1; });
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);
    EXPECT_EQ(client.ServiceCalls("purchaseProduct"), 0);

    // Used up for the day, it is paid in the store.
    shop->Buy(Product("CrystalPackGift"), Keep());
    client.WaitUntil([&] { return answers.size() == 2; });
    EXPECT_TRUE(answers[1].has_value());
    EXPECT_EQ(client.ServiceCalls("purchaseProduct(crystals_gift"), 1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 40);
    EXPECT_EQ(client.Lines.Count(BuyLine), 1);
}

// A container's amounts of one currency show as one result; a reward that hides its result is granted all the same.
TEST_F(Shop, AContainerShowsItsCoinsAsOneAmountAndGrantsItsHiddenCrystalWithoutAResult) {
    Boot();
    AppController::Shop()->Buy(Product("SalvageCrate"), Keep());
    client.WaitUntil([&] { return answers.size() == 1; });
    ASSERT_TRUE(answers[0].has_value());
    ASSERT_EQ(answers[0]->size(), 1u);
    const auto coins = answers[0]->at(0).As<RewardResultCurrency>();
    EXPECT_EQ(coins->Config, CurrencyNamed("Coins"));
    EXPECT_EQ(coins->Value, 15);
    EXPECT_EQ(coins->GetSlotData()->Count, 15);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 21);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 500 - 5 + 15);
}

// Real-money packs go through the test store of the local server, which credits each transaction once.
class Store : public Shop {
protected:
    void Boot() {
        Shop::Boot();
        Listen();
        client.WaitUntil([] { return AppController::Shop()->GetFormattedPrice(Product("CrystalPackSmall")) != "???"; });
    }

    void Listen() {
        AppController::Shop()->BonusEvent.Add(Owner::None(), [&](const RewardResultBase::List& rewards) {
            bonuses.push_back(rewards.empty() ? 0 : rewards[0].As<RewardResultCurrency>()->Value);
        });
        charges = AppController::Server()->AddEventListener<ExternalChargingEventResponse>(
            {Owner::None(),
             [&](const ExternalChargingEventResponse& event) { ordinals.push_back(event.Data->Ordinal); }});
    }

    // For this run and the next ones.
    void Outcome(const std::string& outcome) {
        client.Options.Settings["TestStore.Outcome"] = outcome;
        LaunchSettings::Set("TestStore.Outcome", outcome);
    }

    void Restart() {
        Runner::RestartApp("");
        client.WaitForRestart();
        Listen();
    }

    std::vector<int32_t> bonuses;
    std::vector<int32_t> ordinals;
    Token charges;
};

// The butler's fuel is sold in the store like any pack: its popup shows the store's prices, and a purchase adds his
// day to his shift.
TEST_F(Store, TheButlersFuelShowsItsStorePricesAndIsSold) {
    Boot();
    const Ref<IShopManager> shop = AppController::Shop();
    EXPECT_EQ(shop->GetFormattedPrice(Product("ButlerFuelDay")), "$1.99");
    EXPECT_EQ(shop->GetFormattedPrice(Product("ButlerFuelThreeDays")), "$4.49");

    shop->Buy(Product("ButlerFuelDay"), Keep());
    client.WaitUntil([&] { return answers.size() == 1; });
    EXPECT_TRUE(answers[0].has_value());
    EXPECT_EQ(client.ServiceCalls("purchaseProduct(butler_day"), 1);
    EXPECT_EQ(bought, std::vector<std::string>{"ButlerFuelDay"});
}

TEST_F(Store, APackShowsItsStorePriceAndIsCreditedOnce) {
    Boot();
    const Ref<IShopManager> shop = AppController::Shop();
    EXPECT_EQ(shop->GetFormattedPrice(Product("CrystalPackSmall")), "$2.99");
    EXPECT_EQ(shop->GetFormattedDiscountPrice(Product("CrystalPackSmall"), 75), "3.99");
    EXPECT_EQ(shop->GetFormattedDiscountPrice(Product("CrystalPackSmall"), 0), "???");

    shop->Buy(Product("CrystalPackSmall"), Keep());
    shop->Buy(Product("CrystalPackLarge"), Keep()); // while the first is with the store
    client.WaitUntil([&] { return answers.size() == 2; });
    client.Run(1);
    EXPECT_FALSE(answers[0].has_value());
    ASSERT_TRUE(answers[1].has_value());
    ASSERT_EQ(answers[1]->size(), 1u);
    EXPECT_EQ(answers[1]->at(0).As<RewardResultCurrency>()->Value, 10);
    EXPECT_EQ(bought, std::vector<std::string>{"CrystalPackSmall"});
    EXPECT_EQ(ordinals, std::vector<int32_t>{1});
    EXPECT_TRUE(bonuses.empty());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);
    EXPECT_EQ(client.Lines.Count(BuyLine), 0) << "a store pack is no buy request";
}

TEST_F(Store, ACancelledPurchaseGetsNothingAndTheNextOneWorks) {
    client.Options.Settings["TestStore.Outcome"] = "cancelled";
    Boot();
    AppController::Shop()->Buy(Product("CrystalPackSmall"), Keep());
    client.Run(0.5f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    // The store's report of the cancel repeats the payload, which carries the device id.
    const std::optional<std::string> udid = NuvraManager::Instance().OpenUDID();
    ASSERT_TRUE(udid && !udid->empty());
    EXPECT_TRUE(client.Lines.Has(R"(has purchase {"item":)"));
    EXPECT_EQ(client.Lines.Count(*udid), 0) << "the device id goes to the store and into no log";

    Outcome("");
    AppController::Shop()->Buy(Product("CrystalPackSmall"), Keep());
    client.WaitUntil([&] { return answers.size() == 2; });
    EXPECT_TRUE(answers[1].has_value());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);
}

// Only a report of the product being bought ends its purchase; the store may still charge it.
TEST_F(Store, AFailureOfAnotherProductOrWithNothingPendingEndsNoPurchase) {
    client.Options.Settings["TestStore.Outcome"] = "pending";
    Boot();
    auto& store = dynamic_cast<INuvraBankDelegate&>(*AppContainerHolder::Container()->Get<IBankProvider>());
    const auto fail = [&](std::string_view name) {
        store.OnReceiveFailedPurchase({{Product(name)->Price->ItemId()}, "", NuvraError{1, "Declined", "Bank"}});
        client.Run(0.2f);
    };
    fail("CrystalPackSmall"); // nothing pending
    AppController::Shop()->Buy(Product("CrystalPackSmall"), Keep());
    client.Run(0.5f);
    fail("CrystalPackLarge");
    EXPECT_TRUE(answers.empty()) << "the small pack is still with the store";
    AppController::Shop()->Buy(Product("CrystalPackLarge"), Keep());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value()) << "one store purchase at a time";

    fail("CrystalPackSmall");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].has_value());
    EXPECT_TRUE(bought.empty());

    // The store had the small pack all along, and charges it at the next start.
    Outcome("");
    Restart();
    client.WaitUntil([&] { return HeldCurrency("Crystals") == 30; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);
}

// The store keeps a purchase back until the next one has begun, as a charge would that the client missed before a
// restart: it arrives while the other is pending, is a bonus, and the other completes on its own charge.
TEST_F(Store, ALateChargeIsABonusAndThePendingPurchaseCompletesOnItsOwn) {
    client.Options.Settings["TestStore.Outcome"] = "late";
    Boot();
    AppController::Shop()->Buy(Product("CrystalPackSmall"), Keep());
    client.Run(1);
    EXPECT_TRUE(answers.empty()) << "an unanswered purchase never fails";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20);

    Restart();
    client.WaitUntil([] { return AppController::Shop()->GetFormattedPrice(Product("CrystalPackLarge")) != "???"; });
    AppController::Shop()->Buy(Product("CrystalPackLarge"), Keep());
    client.WaitUntil([&] { return !answers.empty(); });
    client.Run(1);
    EXPECT_EQ(bonuses, std::vector<int32_t>{10});
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(answers[0]->at(0).As<RewardResultCurrency>()->Value, 40);
    EXPECT_EQ(ordinals, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 70);

    // Both are answered, and nothing is sent again after the next start.
    Outcome("");
    Restart();
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 70);
    EXPECT_EQ(client.ServiceCalls("autoRestorePurchase"), 3);
    EXPECT_EQ(ordinals, (std::vector<int32_t>{1, 2})) << "the same as before the start";
}

// A purchase that the player begins on the store's page is taken once the store's products are known, at the start
// and on each return from the background, and is credited once without a payload.
TEST_F(Store, APackBegunOnTheStorePageIsTakenAndCreditedOnce) {
    Outcome("promoted:crystals_small");
    Boot(); // the check may be done by now
    client.WaitUntil([&] { return HeldCurrency("Crystals") == 30; });
    client.Run(1);
    EXPECT_TRUE(client.Lines.Has("Callback for ProceedPendingPayment with result=True"))
        << "its charge completes the purchase that the check began";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);

    Outcome("promoted:crystals_large");
    int waits = 0;
    AppController::Window()->WindowOpening.Add(
        Owner::None(), [&](WindowBase& window) { waits += dynamic_cast<LoadWindow*>(&window) != nullptr; });
    client.Run(3);
    EXPECT_EQ(HeldCurrency("Crystals"), 30) << "nothing asks the store while the game is in front";
    client.StayInBackground(TimeSpan::FromMinutes(1));
    client.WaitUntil([&] { return bought.size() == 1; });
    client.Run(1);
    EXPECT_EQ(bought, std::vector<std::string>{"CrystalPackLarge"});
    EXPECT_TRUE(bonuses.empty());
    EXPECT_EQ(ordinals, std::vector<int32_t>{2});
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 70);
    EXPECT_EQ(client.ServiceCalls("proceedPromotion"), 2);
    EXPECT_EQ(client.ServiceCalls("purchaseProduct"), 0);
    EXPECT_EQ(waits, 1);
    const auto up = [](const Ref<LoadWindow>& window) {
        return window->Node().IsActiveInHierarchy() &&
               (window->State() == WindowState::Open || window->State() == WindowState::Opening);
    };
    EXPECT_FALSE(std::ranges::any_of(World::Current().FindComponents<LoadWindow>(), up)) << "the wait is over";
    Outcome("");
}

// A pack begun on the store's page whose own condition fails is let go, with the reason in the log.
TEST_F(Store, APackBegunOnTheStorePageThatItsConditionRefusesIsLetGo) {
    Boot();
    const Ptr<ShopItemConfig> large = Product("CrystalPackLarge");
    const Ptr<Condition> before = large->Condition;
    large->Condition = Make<Condition>(); // forced to fail
    const int32_t crystals = HeldCurrency("Crystals");
    Outcome("promoted:crystals_large");
    client.StayInBackground(TimeSpan::FromMinutes(1));
    client.WaitUntil([&] { return client.ServiceCalls("resetPromotion") == 1; });
    client.Run(1);
    EXPECT_TRUE(client.Lines.Has("Skip Purchase Through Product Config"));
    EXPECT_TRUE(client.Lines.Has("Condition Mode: True Condition Limit: True")) << "it has no limit records to fail";
    EXPECT_EQ(client.ServiceCalls("proceedPromotion"), 0);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(HeldCurrency("Crystals"), crystals);
    large->Condition = before;
    Outcome("");
}

// A purchase begun on the store's page while another is with the store waits for the next check, so that the other's
// buyer still hears of it.
TEST_F(Store, APackBegunOnTheStorePageWaitsWhileAnotherPurchaseIsPending) {
    Outcome("pending");
    Boot();
    AppController::Shop()->Buy(Product("CrystalPackSmall"), Keep());
    client.Run(0.5f);
    Outcome("promoted:crystals_large");
    client.StayInBackground(TimeSpan::FromMinutes(1));
    client.Run(5); // past the checks that follow
    EXPECT_EQ(client.ServiceCalls("proceedPromotion"), 0);

    auto& store = dynamic_cast<INuvraBankDelegate&>(*AppContainerHolder::Container()->Get<IBankProvider>());
    store.OnReceiveFailedPurchase({{"crystals_small"}, "", NuvraError{1, "Declined", "Bank"}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    client.StayInBackground(TimeSpan::FromMinutes(1));
    client.WaitUntil([&] { return bought.size() == 1; });
    EXPECT_EQ(bought, std::vector<std::string>{"CrystalPackLarge"});
    EXPECT_EQ(answers.size(), 1u);

    // The store still holds the small pack, and charges it at the next start.
    Outcome("");
    Restart();
    client.WaitUntil([&] { return HeldCurrency("Crystals") == 70; });
}

// A purchase that the store has not answered when the client goes is sent again at the next start, before the login,
// which then brings it: it is credited once.
TEST_F(Store, AnUnansweredPurchaseIsCreditedOnceAfterTheNextStart) {
    Outcome("late");
    Boot();
    AppController::Shop()->Buy(Product("CrystalPackSmall"), Keep());
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20);
    Outcome("");
    Restart();
    client.WaitUntil([&] { return CurrencyOnServer(client, "Crystals") == 30; });
    client.Run(1);
    EXPECT_EQ(HeldCurrency("Crystals"), 30);
    Restart();
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);
    EXPECT_EQ(HeldCurrency("Crystals"), 30);
    EXPECT_TRUE(answers.empty()) << "that run's buyer is gone";
}

} // namespace
} // namespace corvane
