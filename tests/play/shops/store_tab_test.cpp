#include "game/presentation/screens/shops/store_tab.h"

#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/shops/crystal_tab.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<ShopItemConfig> Product(std::string_view name) {
    return ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf(Args("shop_items/{0}", name)));
}

ConfigId<AbstractStoreConfig> Hangar() {
    return ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf("stores/HangarStore"));
}

Ptr<IStoreItem> HangarItem(std::string_view name) {
    const Ptr<StoreData> store = AppController::Offer()->Store<StoreData>(Hangar());
    return store ? store->StoreItem(ConfigId<ShopItemConfig>(Product(name))) : nullptr;
}

ShopsWindow* Window() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
}

Ref<StoreTab> Tab() {
    ShopsWindow* window = Window();
    return window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
}

Ref<StoreStackItem> Tile(std::string_view name) {
    const Ref<StoreTab> tab = Tab();
    const Ref<StoreStack> stack = tab ? tab->Stack(Hangar()) : nullptr;
    if (!stack)
        return nullptr;
    return stack->Tile(ConfigId<ShopItemConfig>(Product(name)).Id);
}

std::string PriceText(const Ref<StoreStackItem>& tile) {
    return tile->Node().Find("Buy/Content/Text")->GetComponent<Label>()->Text();
}

class StoreTabScreen : public testing::Test {
protected:
    void OpenFromLobby() {
        client.Boot();
        client.WaitUntil([] { return HangarItem("StoreCrystalTin") != nullptr; });
        client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
        client.Tap("Frame/Body/Ok");
        client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
        client.Tap("Side/Shop");
        client.WaitUntil([] { return Tab() != nullptr; });
        client.Run(1);
    }

    ClientDriver client;
};

// The shop button opens the store tab: the offers, the energy block, the hangar store's three goods and the footer's
// two-unit countdown to new goods. The 200-coin crystal tin is paid once however often it is tapped while it waits;
// its crystals fly from the tile to the header, the tile then asks 300, and the server keeps the use across a restart.
TEST_F(StoreTabScreen, TheShopButtonOpensTheStoreAndAGoodIsPaidOnceAndGrowsDearer) {
    OpenFromLobby();
    const Ref<StoreTab> tab = Tab();
    EXPECT_GE(tab->OffersPanel()->OfferCount(), 1);
    EXPECT_TRUE(tab->EnergyStack()->Node().IsActiveInHierarchy());
    EXPECT_EQ(tab->Stack(Hangar())->GoodCount(), 3);
    EXPECT_TRUE(client.Sees("Hangar Store"));
    EXPECT_TRUE(Window()->FooterText().starts_with("New goods in 11h ")) << Window()->FooterText();

    const Ref<StoreStackItem> tin = Tile("StoreCrystalTin");
    ASSERT_TRUE(tin);
    EXPECT_NE(PriceText(tin).find("200"), std::string::npos);
    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    const Ref<UICurrencyItem> counter = Window()->Node().Find("Safe/Header/Crystals")->GetComponent<UICurrencyItem>();
    client.Tap(Ref<SceneObject>(&tin->PriceButton()->Node()));
    EXPECT_FALSE(tin->PriceButton()->ButtonController()->ClickEnabled) << "disabled while the purchase runs";
    tin->OnBuyClick(); // a second tap before the answer
    client.WaitUntil([] { return !HangarItem("StoreCrystalTin")->Processing(); });
    client.Run(0.1f);
    EXPECT_EQ(counter->Value(), crystals) << "the header waits for the icons";
    client.Run(3);
    EXPECT_EQ(counter->Value(), crystals + 10);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - 200);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 10);
    EXPECT_NE(PriceText(Tile("StoreCrystalTin")).find("300"), std::string::npos) << PriceText(Tile("StoreCrystalTin"));
    EXPECT_TRUE(client.Sees("Left: 2"));

    Runner::RestartApp("");
    client.WaitForRestart();
    client.WaitUntil([] { return HangarItem("StoreCrystalTin") != nullptr; });
    EXPECT_EQ(HangarItem("StoreCrystalTin")->UsageCount(), 1) << "as the server holds it";
}

// The energy block's refill, unaffordable, leads to the crystal prompt, whose buy switches the same window to the
// crystal tab; the fifty-crystal pack bought there through the test store is on the server before the header shows
// it.
TEST_F(StoreTabScreen, AShortageLeadsToThePromptAndTheCrystalPromptToTheCrystalTab) {
    client.ServerSetup.AllowsCheats = true;
    OpenFromLobby();
    AddCurrency(client, "Crystals", -15);
    client.WaitUntil([] { return HeldCurrency("Crystals") == 5; });
    client.Run(0.5f);
    Tab()->EnergyStack()->ActionBuy();
    client.WaitUntil([&] { return client.CanTap("Get more"); });
    client.Tap("Get more");
    client.WaitUntil([] {
        ShopsWindow* window = Window();
        return window && window->Content() && window->Content()->GetComponent<CrystalView>();
    });
    client.WaitUntil([] { return World::Current().FindComponents<CurrencyBuyPopup>().empty(); });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 5) << "nothing was bought";
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("$7.99") && client.Sees("$14.99") && client.Sees("$29.99") && client.Sees("$59.99"));

    client.Tap("$7.99");
    client.WaitUntil([] { return !World::Current().FindComponents<CrystalsRewardView>().empty(); });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 55);
    const Ref<UICurrencyItem> counter = Window()->Node().Find("Safe/Header/Crystals")->GetComponent<UICurrencyItem>();
    EXPECT_EQ(counter->Value(), 5) << "until the icons land";
}

// A pack's alternative is tested against the price that the shop will charge: a premium player holding 8 crystals
// buys the 10-crystal refill at its premium fifth off, and is sent to the prompt only for five at once. Becoming
// premium also hides the energy block.
TEST_F(StoreTabScreen, AnAlternativeIsTestedAtTheDiscountedPriceAndPremiumHidesTheEnergyBlock) {
    client.ServerSetup.AllowsCheats = true;
    OpenFromLobby();
    AddCurrency(client, "Crystals", -12);
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) {
        turn.Me().Player().Premium = turn.Now.AddDays(1);
        turn.Me().PushPlayer();
    });
    client.WaitUntil([] { return AppController::Player()->Premium() && HeldCurrency("Crystals") == 8; });
    client.Run(0.5f);
    EXPECT_FALSE(Tab()->EnergyStack()->Node().IsActiveInHierarchy());

    const Ptr<StoreTabPresenter> presenter = StoreTabPresenterFactory().Create({});
    const Ptr<ShopItemConfig> refill = Product("EnergyRefill");
    EXPECT_FALSE(presenter->BuyItem({}, refill, 5, 5)) << "forty crystals are too many";
    client.WaitUntil([&] { return client.CanTap("Get more"); });
    client.Back();
    const int32_t energy = CurrencyOnServer(client, "Energy");
    EXPECT_TRUE(presenter->BuyItem({}, refill, 5, 1));
    client.WaitUntil([&] { return CurrencyOnServer(client, "Crystals") == 0; });
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), energy + 10);
}

// A tap on a good's picture tells what it is: the salvage crate's window is headed by its name.
TEST_F(StoreTabScreen, ATapOnTheSalvageCrateNamesIt) {
    OpenFromLobby();
    const Ref<StoreStackItem> crate = Tile("StoreSalvage");
    ASSERT_TRUE(crate && crate->Slot());
    client.Tap(Ref<SceneObject>(&crate->Slot()->Node()));
    client.WaitUntil([] { return !World::Current().FindComponents<Popup>().empty(); });
    client.Run(1);
    EXPECT_TRUE(client.Sees("Salvage Crate"));
    EXPECT_FALSE(client.Sees("reward_salvage_crate_title"));
}

// The salvage crate's crystal is a surprise that shows nothing and flies nothing; once the coins have landed the
// header's counters still hold what the server holds, the crystal with them.
TEST_F(StoreTabScreen, TheSalvageCratesHiddenCrystalReachesTheHeader) {
    OpenFromLobby();
    const Ref<StoreStackItem> crate = Tile("StoreSalvage");
    ASSERT_TRUE(crate);
    const Ref<UICurrencyItem> coins = Window()->Node().Find("Safe/Header/Coins")->GetComponent<UICurrencyItem>();
    const Ref<UICurrencyItem> crystals = Window()->Node().Find("Safe/Header/Crystals")->GetComponent<UICurrencyItem>();
    const int32_t crystalsBefore = CurrencyOnServer(client, "Crystals");
    client.Tap(Ref<SceneObject>(&crate->PriceButton()->Node()));
    client.WaitUntil([] { return !HangarItem("StoreSalvage")->Processing(); });
    client.Run(3);
    ASSERT_EQ(CurrencyOnServer(client, "Crystals"), crystalsBefore + 1) << "the crate holds one crystal";
    EXPECT_EQ(coins->Value(), CurrencyOnServer(client, "Coins"));
    EXPECT_EQ(crystals->Value(), crystalsBefore + 1);
}

TEST(StoreTabGrid, ColumnsCountTheCellsThatOneRowHolds) {
    struct Case {
        float Width, Cell, Spacing;
        int Columns;
    };
    for (const Case& c : {Case{508, 156, 12, 3}, Case{500, 156, 12, 3}, Case{480, 156, 12, 2}, Case{100, 156, 12, 0},
                          Case{156, 156, 12, 1}, Case{508, 0, 12, 0}})
        EXPECT_EQ(StoreTab::Columns(c.Width, c.Cell, c.Spacing), c.Columns) << c.Width << " " << c.Cell;
}

} // namespace
} // namespace corvane
