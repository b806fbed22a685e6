/*
 * Checks what a player sees when a price is too high, when a purchase is large and when a balance
 * changes, in a booted client with the gallery open. Tests set the balance with AddCurrency, then
 * call ShopUtility with a price and look for the popup or warning that follows, or read the
 * counters on the page. A counter mostly holds a gain back until UICurrencyItem::ChangeCurrency is
 * called for that currency, while spending shows by itself. Windows and counts take time, so most
 * checks follow a run of the client.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/evolution_price.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The no-break space that the counters put between thousands, so 1500 is shown as "1", this space
// and "500". An ordinary space in an expected text would not match.
const std::string Nbsp = "\u00A0";

// Searches the account's currencies in order and returns the first with this short name, or null
// if there is none. It reads the currency manager, so the client has to be booted first.
Ptr<CurrencyConfig> Named(std::string_view name) {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == name)
            return currency->Config();
    return nullptr;
}

// The gallery's widgets page, on a new account with 20 crystals, 500 coins and a full tank of 30 energy.
class CurrencyWidgets : public testing::Test {
protected:
    CurrencyWidgets() {
        client.ServerSetup.AllowsCheats = true;
        client.Options.Settings["Debug.Gallery"] = "true";
        client.Boot();
        std::optional<bool> loaded; // The popups' bundle.
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        client.Tap("WidgetsTab");
        client.Run(0.3f);
        // Buying currency as the lobby offers it once its currencies button is open; the sample locks it.
        LobbyConfig::Instance()->DisabledMenu = std::vector<BattleshipMenuType>{};
    }

    // Gives the text as drawn, with its separators and limit, where UICurrencyItem::Value gives
    // the bare number.
    std::string Shown(std::string_view counter) { return client.Get<Label>(std::string(counter) + "/Text")->Text(); }

    // A popup counts only while it and all its parents are active, so one that is present but
    // hidden adds 0.
    static int OpenPurchasePopups() {
        int open = 0;
        for (const Ref<CurrencyBuyPopup>& popup : World::Current().FindComponents<CurrencyBuyPopup>())
            open += popup->Node().IsActiveInHierarchy();
        return open;
    }

    ClientDriver client;
};

TEST_F(CurrencyWidgets, AShortPriceOfCrystalsOpensThePurchasePopupAndAPayableOneNothing) {
    // 20 + 80 makes 100 crystals: a price of 100 can just be paid and returns false, while 120 is
    // 20 short, returns true and opens the popup.
    AddCurrency(client, "Crystals", 80);
    ShopItemConfigPrice price;
    price.CurrencyConfig = ConfigId<CurrencyConfig>(Named("Crystals"));
    price.Value = 100;
    EXPECT_FALSE(ShopUtility::ShowCurrencyBuyIfNeed(price));
    client.Run(0.5f);
    EXPECT_EQ(OpenPurchasePopups(), 0);

    price.Value = 120;
    EXPECT_TRUE(ShopUtility::ShowCurrencyBuyIfNeed(price));
    client.Run(0.5f);
    EXPECT_EQ(OpenPurchasePopups(), 1);
    EXPECT_TRUE(client.Sees("Get more"));

    // The buy button closes the popup and opens the shop on its crystal tab. The gallery has no screen under the
    // popup to place it on, so its button is pressed by its binding.
    client.Get<CurrencyBuyPopup>("currency_buy_popup")->OnBuyClicked();
    // The shop does not become the current screen at once, so the test waits for it before it
    // checks that the popup has gone.
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<ShopsWindow>(); });
    client.Run(0.5f);
    EXPECT_EQ(OpenPurchasePopups(), 0);
}

TEST_F(CurrencyWidgets, CoinsThatNoPopupSellsShowTheWarningAndTheUpgradeAndEvolutionFormsKeepTheirOwnWays) {
    ShopItemConfigPrice coins;
    coins.CurrencyConfig = ConfigId<CurrencyConfig>(Named("Coins"));
    // One more than the 500 coins in hand, the smallest price that cannot be paid. The key passed
    // along picks the text of the warning.
    coins.Value = 501;
    EXPECT_TRUE(ShopUtility::ShowCurrencyBuyIfNeed(coins, "lobby_shop_item_condition_warning"));
    client.Run(0.5f);
    EXPECT_EQ(OpenPurchasePopups(), 0);
    EXPECT_TRUE(client.Sees("This is not unlocked yet."));

    // One more than the full tank of 30. The upgrade form is given no key and opens the purchase
    // popup for energy.
    ItemUpgradePrice energy{31, Named("Energy"), {}};
    EXPECT_TRUE(ShopUtility::ShowCurrencyBuyIfNeed(energy));
    client.Run(0.5f);
    EXPECT_EQ(OpenPurchasePopups(), 1);
}

// With buying currency switched off in the lobby, the shop and upgrade prices tell the lobby's text, even for coins
// in the upgrade form, while an evolution still offers the popup.
TEST_F(CurrencyWidgets, SwitchedOffBuyingLeavesOnlyTheEvolutionPriceItsPopup) {
    LobbyConfig::Instance()->DisabledMenu = std::vector{BattleshipMenuType::CreditsTop};
    // Closes an earlier warning first, so that the text read at the end belongs to this call
    // alone. It also expects the call to return true, and gives an empty text if no warning is
    // showing.
    const auto toast = [&](const std::function<bool()>& lead) {
        WarningWindow::CloseWarning();
        client.Run(0.5f);
        EXPECT_TRUE(lead());
        client.Run(0.5f);
        std::string shown;
        for (const Ref<WarningWindow>& window : World::Current().FindComponents<WarningWindow>())
            if (window->Node().IsActiveInHierarchy())
                shown = window->WarningText->Text();
        return shown;
    };
    ShopItemConfigPrice energy;
    energy.CurrencyConfig = ConfigId<CurrencyConfig>(Named("Energy"));
    energy.Value = 31;
    EXPECT_EQ(toast([&] { return ShopUtility::ShowCurrencyBuyIfNeed(energy); }), "Not enough resources.");
    ShopItemConfigPrice coins;
    coins.CurrencyConfig = ConfigId<CurrencyConfig>(Named("Coins"));
    coins.Value = 501;
    // This is the text of a warning, since toast reads nothing else; the check that no purchase
    // popup is open, further down, confirms it.
    EXPECT_EQ(toast([&] { return ShopUtility::ShowCurrencyBuyIfNeed(coins); }), "Get more");
    EXPECT_EQ(toast([&] { return ShopUtility::ShowCurrencyBuyIfNeed(ItemUpgradePrice{501, Named("Coins"), {}}); }),
              "Not enough resources.");
    EXPECT_EQ(OpenPurchasePopups(), 0);

    // The account has 20 crystals here: 21 is one short and still opens the popup despite the
    // disabled menu, while 20 can be paid exactly and returns false.
    EvolutionPrice evolution;
    evolution.CrystallPrice = 21;
    EXPECT_TRUE(ShopUtility::ShowCurrencyBuyIfNeed(evolution, Named("Crystals"), nullptr));
    client.Run(0.5f);
    EXPECT_EQ(OpenPurchasePopups(), 1);
    evolution.CrystallPrice = 20;
    EXPECT_FALSE(ShopUtility::ShowCurrencyBuyIfNeed(evolution, Named("Crystals"), nullptr));
}

// Crystals ask from 100 on; coins never ask.
TEST_F(CurrencyWidgets, ALargePurchaseAsksFirstAndASmallOneGoesAhead) {
    // Gathers the question popups that are visible, so that the test can both count them and
    // answer one.
    const auto openQuestions = [] {
        std::vector<Ref<PopupYesNo>> open;
        for (const Ref<PopupYesNo>& popup : World::Current().FindComponents<PopupYesNo>())
            if (popup->Node().IsActiveInHierarchy())
                open.push_back(popup);
        return open;
    };
    int bought = 0;
    // 99 is the largest amount of crystals that goes ahead unasked. The account holds only 20
    // crystals and 500 coins, yet both actions run: ConfirmPurchase asks about large amounts and
    // does not compare the price with the balance.
    ShopUtility::ConfirmPurchase(Named("Crystals"), 99, Color::White, 20, {Owner::None(), [&] { ++bought; }});
    ShopUtility::ConfirmPurchase(Named("Coins"), 1000000, Color::White, 20, {Owner::None(), [&] { ++bought; }});
    client.Run(0.5f);
    EXPECT_EQ(bought, 2);
    EXPECT_TRUE(openQuestions().empty());

    ShopUtility::ConfirmPurchase(Named("Crystals"), 100, Color::White, 20, {Owner::None(), [&] { ++bought; }});
    client.Run(0.5f);
    const std::vector<Ref<PopupYesNo>> asked = openQuestions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(bought, 2) << "not before the answer";
    // Answers yes through the popup's own handler, and only then does the action run, taking the
    // count from 2 to 3.
    asked.front()->ActionInfoClicked();
    client.Run(0.5f);
    EXPECT_EQ(bought, 3);
}

TEST_F(CurrencyWidgets, TheEnergyPackOnSaleAndAStorePriceInMillionths) {
    const Ptr<ShopItemConfig> pack = ShopUtility::FindEnergyBuyItem();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Key, "energy_pack");
    // 1990000 / 1000000 = 1.99, compared with a float's tolerance because 1.99 has no exact binary
    // form.
    EXPECT_FLOAT_EQ(ShopUtility::PriceMicrosToValue(1990000), 1.99f);
}

TEST_F(CurrencyWidgets, AGainWaitsForItsPickupAndThenCountsUp) {
    EXPECT_EQ(Shown("WalletCrystals"), "20");
    EXPECT_EQ(Shown("WalletEnergy"), "30/30") << "a counter with a limit shows it below 1000";
    AddCurrency(client, "Crystals", 80);
    // With true as the second argument the counter jumps to the balance, 20 + 80 = 100, so it is
    // read without running the client.
    UICurrencyItem::ChangeCurrency(Named("Crystals"), true);
    EXPECT_EQ(Shown("WalletCrystals"), "100");

    AddCurrency(client, "Crystals", 1400);
    // A second is longer than a whole count takes, so an unchanged 100 means that none was
    // started, not that one is under way.
    client.Run(1);
    EXPECT_EQ(Shown("WalletCrystals"), "100") << "the server's push alone does not move it";

    // Without the second argument the counter climbs from 100 to 1500. After 0.25 s it has to be
    // strictly between the two, and after 0.55 s in all it has arrived.
    UICurrencyItem::ChangeCurrency(Named("Crystals"));
    client.Run(0.25f);
    const int32_t halfway = client.Get<UICurrencyItem>("WalletCrystals")->Value();
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 1500);
    client.Run(0.3f);
    EXPECT_EQ(Shown("WalletCrystals"), "1" + Nbsp + "500");

    // Spending shows without a pickup.
    AddCurrency(client, "Crystals", -1000);
    client.Run(0.6f);
    EXPECT_EQ(Shown("WalletCrystals"), "500");
}

// Refilled energy comes without flying icons, so its counter takes gains as they come.
TEST_F(CurrencyWidgets, TheEnergyCounterShowsAGainWithoutAPickup) {
    // 30 - 5 = 25, then 25 + 3 = 28. Both stay below the limit of 30, and ChangeCurrency is not
    // called for either.
    AddCurrency(client, "Energy", -5);
    client.Run(0.6f);
    EXPECT_EQ(Shown("WalletEnergy"), "25/30");
    AddCurrency(client, "Energy", 3);
    client.Run(0.6f);
    EXPECT_EQ(Shown("WalletEnergy"), "28/30");
}

TEST_F(CurrencyWidgets, SpendingDuringACountUpEndsOnWhatIsLeft) {
    // The count sets out from 20 for 1500, and two steps later 100 are spent. It has to end on
    // 1400, not on the target it started with.
    AddCurrency(client, "Crystals", 1480);
    UICurrencyItem::ChangeCurrency(Named("Crystals"));
    client.Step(2);
    AddCurrency(client, "Crystals", -100);
    // If the counter had already passed 1400, the spend would no longer fall into a rise that is
    // still below the new balance, and the test would prove nothing.
    ASSERT_LT(client.Get<UICurrencyItem>("WalletCrystals")->Value(), 1400) << "the spend came while the count was low";
    client.Run(0.6f);
    EXPECT_EQ(Shown("WalletCrystals"), "1" + Nbsp + "400");
}

TEST_F(CurrencyWidgets, HidingACounterMidCountShowsTheFinalAmount) {
    AddCurrency(client, "Crystals", 980);
    UICurrencyItem::ChangeCurrency(Named("Crystals"));
    client.Step(3);
    client.Find("Counters")->SetActive(false);
    // 20 + 980 = 1000, read right after the parent of the counters is hidden and with no step
    // between: the count has to finish as it is hidden, not wait to be shown again.
    EXPECT_EQ(client.Get<UICurrencyItem>("WalletCrystals")->Value(), 1000);
}

// The laboratory's store holds 5000 tech points; its bar counts a rise up over a second.
TEST_F(CurrencyWidgets, TheStoreBarsTextFollowsTheNewestUpdateNotAnOlderCount) {
    AddCurrency(client, "TechPoints", 2000);
    client.Run(0.2f);
    const Ref<Label> text = client.Get<Label>("LabStore/Text");
    EXPECT_NE(text->Text(), "2000 / 5000") << "it counts";
    // 2000 + 3000 fills the store to its 5000 while the first count is still on its way to 2000.
    AddCurrency(client, "TechPoints", 3000);
    EXPECT_EQ(text->Text(), "5000 / 5000") << "a full store is written at once";
    // Runs past the end of the first count, which would by then have written its own smaller
    // numbers over the full store if it were still alive.
    client.Run(1.5f);
    EXPECT_EQ(text->Text(), "5000 / 5000");
}

} // namespace
} // namespace corvane
