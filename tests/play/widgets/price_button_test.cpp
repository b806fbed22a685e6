/*
 * Checks what a price button shows and whether it takes presses, from the raw text forms up to
 * lines worked out for shop and store items. StorePrices turns an item into price data,
 * PriceButton puts that data on a ButtonController, and the tests read the text, state and plate
 * from there. Purchases and currency go through the booted client, so a test that changes the
 * account asks for new price data afterwards. The last tests leave the buttons alone and look at
 * the price data and the reward search.
 */
#include "game/presentation/kit/widgets/buttons/price_button.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/i_store.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/shop/price_item_data.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// The price buttons of the gallery's widgets page, on a new account with 20 crystals and 500 coins: a crate for 40
// crystals, three sacks for 100 coins each, and a salvage crate that is sold out.
class PriceButtons : public testing::Test {
protected:
    PriceButtons() {
        client.ServerSetup.AllowsCheats = true;
        client.Options.Settings["Debug.Gallery"] = "true";
        client.Boot();
        client.Tap("WidgetsTab");
        // The page gets time to open before the tests look up its buttons by name.
        client.Run(0.3f);
    }

    // Both helpers below go through here, which turns the currency's data into the config id that
    // AddCurrency takes.
    void Add(const Ptr<ICurrencyData>& currency, int32_t count) {
        AddCurrency(client, ConfigId<CurrencyConfig>(currency->Config()), count);
    }
    void AddCrystals(int32_t count) { Add(AppController::Currency()->CrystalCurrency(), count); }
    void AddCoins(int32_t count) { Add(AppController::Currency()->CreditCurrency(), count); }

    // Takes the bare name of a shop item: "CoinCrate" loads the config "shop_items/CoinCrate".
    static Ptr<ShopItemConfig> Item(std::string_view name) {
        return ConfigId<ShopItemConfig>(ConfigUtils::IdOf(std::string("shop_items/") + std::string(name))).Load();
    }

    Ref<ButtonController> Button(std::string_view name) { return client.Get<ButtonController>(name); }
    std::string Text(std::string_view name) { return Button(name)->Text->Text(); }

    ClientDriver client;
};

TEST_F(PriceButtons, AShortPriceInvitesWithItsIconAndAPressExplainsInsteadOfBuying) {
    const Ref<ButtonController> crate = Button("CrateBuy");
    EXPECT_EQ(Text("CrateBuy"), "<size=17><sprite=1></size> 40") << "the crystals' inline icon is the second";
    EXPECT_EQ(crate->Text->FontSize(), 25);
    // 20 crystals do not cover 40, yet the state stays the inviting one; only ClickEnabled tells
    // that a press will not buy.
    EXPECT_EQ(crate->GetState(), ButtonState::CallToAction);
    EXPECT_FALSE(crate->ClickEnabled);
    // Kept to compare with the colour once the price can be paid.
    const Color inviting = crate->Text->Color();
    EXPECT_EQ(client.Get<Label>("CrateBuy/Plate/Text")->Text(), "2 of 3 left");
    EXPECT_EQ(client.Get<Image>("CrateBuy/Plate")->Sprite()->Name(), "pill");

    int clicks = 0;
    int explained = 0;
    // Two counters tell a real press from one on a button that refuses it; a tap must raise
    // exactly one of them.
    crate->Clicked.Add(Owner::None(), [&] { ++clicks; });
    crate->DisabledClicked.Add(Owner::None(), [&] { ++explained; });
    client.Tap("CrateBuy");
    client.Run(0.3f);
    EXPECT_TRUE(client.Sees("Get more"));
    EXPECT_EQ(explained, 1);
    EXPECT_EQ(clicks, 0);
    // The second tap below needs the window gone, so it is closed and given half a second.
    WarningWindow::CloseWarning();
    client.Run(0.5f);

    // Paid for, the same line takes presses; the look was the inviting one all along.
    AddCrystals(20);
    // Worked out after the crystals arrived: 20 + 20 equals the price of 40, and an exact match
    // counts as enough.
    const Ptr<PriceItemData> price = StorePrices::PriceOf(*Item("CoinCrate"), 1, false);
    EXPECT_TRUE(price->CurrencyEnough);
    client.Get<PriceButton>("CrateBuy")->SetData(*price);
    EXPECT_TRUE(crate->ClickEnabled);
    EXPECT_EQ(crate->Text->Color(), inviting);
    EXPECT_EQ(client.Get<Label>("CrateBuy/Plate/Text")->Text(), "2 of 3 left") << "an empty plate text keeps the last";
    client.Tap("CrateBuy");
    // The earlier tap, made while the price was short, is not in this count.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PriceButtons, ACountGoesBeforeThePriceAndASoldItemShowsItsLabelDimmed) {
    EXPECT_EQ(Text("SalvageTriple"), "x3 <size=17><sprite=0></size> 180");
    // The 500 coins of the new account cover 180, so this line takes presses from the start.
    EXPECT_TRUE(Button("SalvageTriple")->ClickEnabled);

    const Ref<ButtonController> sold = Button("SalvageSold");
    EXPECT_EQ(Text("SalvageSold"), "Purchased");
    // Unlike a price that is merely short, a sold out item loses the inviting state as well as its
    // presses.
    EXPECT_EQ(sold->GetState(), ButtonState::Disabled);
    EXPECT_FALSE(sold->ClickEnabled);
    EXPECT_NE(sold->Text->Color(), Button("SalvageTriple")->Text->Color()) << "an impossible purchase looks off";
    EXPECT_EQ(client.Get<Image>("SalvageSold/Plate")->Sprite()->Name(), "well");
}

TEST_F(PriceButtons, TheCurrencyFormsHideTheTextWithoutACurrencyAndScaleOnlyTheBarePricesIcon) {
    const Ref<ButtonController> sack = Button("SalvageTriple");
    sack->TextIconMultiplier = 1.5f;
    // The amount is 7, the label's font size becomes 30, and 12.5 goes into the size tag around
    // the icon.
    sack->SetText(ConfigId<CurrencyConfig>(AppController::Currency()->CrystalCurrency()->Config()), 7, 30, 12.5f);
    EXPECT_EQ(sack->Text->Text(), "<size=12.5><sprite=1></size> 7");
    EXPECT_EQ(sack->Text->FontSize(), 30);
    EXPECT_EQ(sack->Text->Style().IconScale, 1.5f);

    // Without a currency the whole label object is switched off, so no old text stays in sight.
    sack->SetText(ConfigId<CurrencyConfig>::Invalid, 7);
    EXPECT_FALSE(sack->Text->Node().IsActive());
    // A valid price switches the label on again, and the sizes return to 25 and 17: the 30 and
    // 12.5 given above do not stick.
    sack->SetText("x2", AppController::Currency()->CrystalCurrency()->Config(), 14);
    EXPECT_TRUE(sack->Text->Node().IsActive());
    EXPECT_EQ(sack->Text->Text(), "x2 <size=17><sprite=1></size> 14");
    EXPECT_EQ(sack->Text->FontSize(), 25);
    // In this form the leading text is required: an empty one hides the label although the
    // currency is valid.
    sack->SetText("", AppController::Currency()->CrystalCurrency()->Config(), 14);
    EXPECT_FALSE(sack->Text->Node().IsActive());

    // Announced ahead of the call that writes it. Without a label SetText logs and returns.
    client.ExpectLog("[ButtonController] Text is null!");
    sack->Text = nullptr;
    sack->SetText(ConfigId<CurrencyConfig>(AppController::Currency()->CrystalCurrency()->Config()), 7);
}

// A hangar store item bought up to its three purchases a day: the plate counts down, the price grows, and the sold
// out item names its warning and shows the purchased label.
TEST_F(PriceButtons, AStoreItemsLineCountsWhatIsLeftAndEndsPurchased) {
    // Plenty of both currencies, so that only the daily limit can end the purchases.
    AddCoins(5000);
    AddCrystals(100); // the coin sack is paid in crystals
    const Ptr<IStore> hangar =
        AppController::Offer()->Store<IStore>(ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf("stores/HangarStore")));
    ASSERT_TRUE(hangar);
    ASSERT_FALSE(hangar->StoreItems().empty());
    // The id is kept, and the item is asked for again in each round.
    const ConfigId<ShopItemConfig> product(hangar->StoreItems().front()->ShopItemConfig());
    // Starts at zero so that the first price passes the comparison; after that each price must
    // exceed the one before.
    int32_t paid = 0;
    for (const int32_t left : {3, 2, 1}) {
        const Ptr<IStoreItem> item = hangar->StoreItem(product);
        const Ptr<PriceItemData> price = StorePrices::PriceOf(*item);
        EXPECT_EQ(price->LimitText, "Left: " + std::to_string(left));
        EXPECT_TRUE(price->Available && price->CanBuy && price->CurrencyEnough);
        EXPECT_TRUE(price->Warning.empty());
        EXPECT_EQ(price->Count, 0);
        EXPECT_GT(price->Price->Value, paid) << "each purchase of the day costs more";
        paid = price->Price->Value;
        // Buying goes on after this call returns. The result is ignored here because the loop
        // waits for Processing to end instead.
        item->Buy({Owner::None(), [](bool, const std::optional<RewardResultBase::List>&) {}});
        // Has to be read before the wait below, while the purchase is still under way.
        EXPECT_FALSE(StorePrices::PriceOf(*item)->CanBuy) << "not while it is being bought";
        // The next round expects one fewer left, which holds only once this purchase is through.
        client.WaitUntil([&] { return !item->Processing(); });
    }
    const Ptr<PriceItemData> soldOut = StorePrices::PriceOf(*hangar->StoreItem(product));
    EXPECT_FALSE(soldOut->Available);
    EXPECT_FALSE(soldOut->CanBuy);
    EXPECT_EQ(soldOut->Warning, "lobby_shop_item_purchased_warning");
    EXPECT_EQ(soldOut->LimitText, "Left: 0");

    // This data has a plate text of its own, so it replaces the one the button had.
    client.Get<PriceButton>("CrateBuy")->SetData(*soldOut);
    EXPECT_EQ(Text("CrateBuy"), "Purchased");
    EXPECT_EQ(Button("CrateBuy")->GetState(), ButtonState::Disabled);
    EXPECT_EQ(client.Get<Label>("CrateBuy/Plate/Text")->Text(), "Left: 0");
}

// A search without a store walks every store; with one, only that store.
TEST_F(PriceButtons, ARewardIsFoundInTheStoreThatSellsItOrInAnyStore) {
    // What each store sells now; its goods arrive after the sign-in.
    const auto sold = [] {
        // Rewards are told apart by address, not by content, so plain pointers are enough.
        std::vector<std::pair<Ptr<IStore>, std::vector<const IRewardObject*>>> stores;
        for (const Ptr<IStore>& store : AppController::Offer()->Stores()) {
            auto& [each, rewards] = stores.emplace_back(store, std::vector<const IRewardObject*>{});
            // Items that are not available or have no reward are passed over. A combined reward is
            // split into its simple ones, since those are what gets compared.
            for (const Ptr<IStoreItem>& item : store->StoreItems())
                if (const Ptr<IRewardObject> reward = item->ShopItemConfig()->Reward.Load();
                    item->Available() && reward)
                    for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
                        rewards.push_back(simple.Get());
        }
        return stores;
    };
    // A reward of one store that another does not sell.
    const IRewardObject* reward = nullptr;
    Ptr<IStore> seller, other;
    // Collects everything anew on each try, because the goods may not have arrived yet. A store is
    // also compared with itself, but its own list holds the candidate, so the seller and the other
    // store always differ once this returns true.
    client.WaitUntil([&] {
        const auto stores = sold();
        for (const auto& [a, fromA] : stores)
            for (const IRewardObject* candidate : fromA)
                for (const auto& [b, fromB] : stores)
                    if (std::ranges::find(fromB, candidate) == fromB.end()) {
                        reward = candidate;
                        seller = a;
                        other = b;
                        return true;
                    }
        return false;
    });
    // Copies the pointer, so it must be made after the wait has filled it in.
    const auto isIt = [reward](const IRewardObject& each) { return &each == reward; };
    EXPECT_TRUE(ShopUtility::HasRewardInShop(isIt));
    EXPECT_TRUE(ShopUtility::HasRewardInShop(isIt, seller->StoreConfig()));
    EXPECT_FALSE(ShopUtility::HasRewardInShop(isIt, other->StoreConfig()));
}

// The Vanta sells for buy-now only to a player who holds 80 crystals.
TEST_F(PriceButtons, AFailedConditionNamesTheConditionWarningBeforeTheShortCurrency) {
    // With 20 crystals both the condition and the price fail, and the warning names the condition.
    // The item still counts as available: a failed condition is not the same as sold out.
    const Ptr<PriceItemData> price = StorePrices::PriceOf(*Item("VantaBuyNow"), 1, false);
    EXPECT_FALSE(price->CanBuy);
    EXPECT_FALSE(price->CurrencyEnough);
    EXPECT_EQ(price->Warning, "lobby_shop_item_condition_warning");
    EXPECT_TRUE(price->Available);

    // Five crates at 40 make 200, far more than the 20 crystals held. Passing true leaves the
    // currency check out, so the price counts as covered and no warning is set.
    const Ptr<PriceItemData> ignored = StorePrices::PriceOf(*Item("CoinCrate"), 5, true);
    EXPECT_EQ(ignored->Price->Value, 200);
    EXPECT_TRUE(ignored->CurrencyEnough);
    EXPECT_TRUE(ignored->Warning.empty());
}

} // namespace
} // namespace corvane
