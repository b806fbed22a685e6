#include "game/presentation/screens/shops/shops_window.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/shops/crystal_tab.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "game/presentation/screens/shops/offerwall_popup.h"
#include "game/presentation/screens/shops/premium_popup.h"
#include "game/presentation/screens/shops/shops_window_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/social/post.h"
#include "local_server/store/account_store.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/hands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
T* ShopsScreenAs() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<T*>(screen.Get()) : nullptr;
}

template <class T>
bool ShopsWindowOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (window && dynamic_cast<T*>(window.Get()))
            return true;
    return false;
}

std::vector<std::string> CrystalRowPrices(const ShopsWindow& window) {
    std::vector<std::string> prices;
    const Ref<CrystalView> tab = window.Content() ? window.Content()->GetComponent<CrystalView>() : nullptr;
    if (!tab)
        return prices;
    for (const Ref<SceneObject>& row : tab->Rows())
        prices.push_back(row->Find("Buy/Content/Text")->GetComponent<Label>()->Text());
    return prices;
}

// Taps the rewards popup on until it has closed.
void TapThroughRewards(ClientDriver& client) {
    for (int frames = 0; frames < 600 && ShopsWindowOpen<CommonRewardsPopup>(); ++frames) {
        for (const Ref<WindowBehaviour>& popup : AppController::Window()->OpenedWindows())
            if (dynamic_cast<CommonRewardsPopup*>(popup.Get()) && Hands::CanTap("common_rewards_popup.template/Tap"))
                client.Tap(popup->Node().Find("Tap"));
        client.Step();
    }
}

void RequestCrystals() {
    AppController::BuyCurrency()->OpenBuyCurrencyWindow(CurrencyManagerConfig::Instance()->CrystalCurrency.Load(), {});
}

class ShopsWindowScreen : public testing::Test {
protected:
    void Boot() {
        client.Boot();
        client.WaitUntil([] { return ShopsScreenAs<PlayWindow>() != nullptr; });
        const Ptr<ShopItemConfig> pack = ShopManagerConfig::Instance()->BuyCrystalShopItems.at(0).Load();
        client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(pack) != "???"; });
    }

    void OpenFromLobby() {
        // A new pilot is greeted first.
        client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
        client.Tap("Frame/Body/Ok");
        client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
        client.Tap("Side/Shop");
        client.WaitUntil([] { return ShopsScreenAs<ShopsWindow>() != nullptr; });
        client.Run(1);
    }

    // The shop opens on its store tab; the crystal packs are one tap away.
    void OpenCrystalsFromLobby() {
        OpenFromLobby();
        client.Tap("Safe/Tabs/Crystals");
        client.WaitUntil([] {
            const ShopsWindow* window = ShopsScreenAs<ShopsWindow>();
            return window && window->Content() && window->Content()->GetComponent<CrystalView>();
        });
        client.Run(0.5f);
    }

    ClientDriver client;
};

// The lobby's shop button opens the window; the crystal tab lists its ladder of packs at the store's prices, and
// one bought through the test store is credited once, however often its button is tapped while it waits.
TEST_F(ShopsWindowScreen, TheShopButtonOpensTheCrystalsAndAPackBoughtThroughTheStoreIsPaidOnce) {
    Boot();
    OpenCrystalsFromLobby();
    ShopsWindow& window = *ShopsScreenAs<ShopsWindow>();
    EXPECT_EQ(CrystalRowPrices(window), (std::vector<std::string>{"$7.99", "$14.99", "$29.99", "$59.99"}));
    EXPECT_EQ(window.FooterText(), "");

    const int32_t before = CurrencyOnServer(client, "Crystals");
    client.Tap("$7.99");
    EXPECT_TRUE(ShopsWindowOpen<LoadWindow>()) << "input is held until the store answers";
    // A second press while the store works, as a double tap would land before the loading window took the input.
    window.Content()->GetComponent<CrystalView>()->Rows()[0]->GetComponent<CrystalItemView>()->OnButtonClick();
    client.WaitUntil([] { return ShopsWindowOpen<CommonRewardsPopup>(); });
    EXPECT_FALSE(ShopsWindowOpen<LoadWindow>());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), before + 50);
    EXPECT_EQ(HeldCurrency("Crystals"), before + 50);

    // The header keeps the old count until the crystals have flown there.
    const Ref<UICurrencyItem> counter = window.Node().Find("Safe/Header/Crystals")->GetComponent<UICurrencyItem>();
    client.Run(1);
    EXPECT_EQ(counter->Value(), before);
    TapThroughRewards(client);
    EXPECT_FALSE(ShopsWindowOpen<CommonRewardsPopup>());
    EXPECT_EQ(counter->Value(), before + 50);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), before + 50) << "the second tap bought nothing";

    client.Back();
    client.WaitUntil([] { return ShopsScreenAs<PlayWindow>() != nullptr; });
}

// A purchase that the store cancels takes nothing, leaves no loading window behind and shows no rewards, and the tab
// stays usable: the next tap buys again.
TEST_F(ShopsWindowScreen, ACancelledPackLeavesTheTabUsableAndTakesNothing) {
    client.Options.Settings["TestStore.Outcome"] = "cancelled";
    Boot();
    OpenCrystalsFromLobby();
    const int32_t before = CurrencyOnServer(client, "Crystals");
    client.Tap("$7.99");
    client.WaitUntil([] { return !ShopsWindowOpen<LoadWindow>(); });
    client.Run(1);
    EXPECT_FALSE(ShopsWindowOpen<CommonRewardsPopup>());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), before);
    EXPECT_TRUE(ShopsScreenAs<ShopsWindow>());
    EXPECT_TRUE(client.CanTap("$7.99"));
}

// The hundred-crystal pack stands over the fifty: its row shows the old count and the bonus, and its rewards entry
// counts the fifty and the bonus apart.
TEST_F(ShopsWindowScreen, APackOverItsBasePackShowsTheBonusAndItsRewardsEntrySplitsIt) {
    Boot();
    OpenCrystalsFromLobby();
    const ShopsWindow& window = *ShopsScreenAs<ShopsWindow>();
    const Ref<SceneObject> row = window.Content()->GetComponent<CrystalView>()->Rows().at(1);
    EXPECT_EQ(row->Find("Words/Detail")->GetComponent<Label>()->Text(), "50");
    EXPECT_TRUE(row->Find("Offer")->IsActive());
    EXPECT_EQ(row->Find("Offer/Text")->GetComponent<Label>()->Text(), "+50 bonus");
    EXPECT_FALSE(window.Content()->GetComponent<CrystalView>()->Rows().at(0)->Find("Offer")->IsActive());

    client.Tap("$14.99");
    client.WaitUntil([] { return !World::Current().FindComponents<CrystalsRewardView>().empty(); });
    const Ref<CrystalsRewardView> entry = World::Current().FindComponents<CrystalsRewardView>().front();
    EXPECT_EQ(entry->Value() + entry->Bonus(), 100);
    EXPECT_EQ(entry->Bonus(), 50);
    TapThroughRewards(client);
    EXPECT_EQ(HeldCurrency("Crystals"), 120);
}

DateTime PremiumOnServer(ClientDriver& client) {
    DateTime end;
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [&](Turn& turn) { end = turn.Me().Player().Premium; });
    return end;
}

// The premium supply mails on the server: one for each day that premium ran.
int PremiumSupplies(ClientDriver& client) {
    int count = 0;
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    const ResourceId supply(ConfigUtils::IdOf("mail_templates/PremiumSupply"));
    client.Server().Change(uid, [&](Turn& turn) {
        for (const AccountStore::StoredMail& mail : turn.Store().MailsTo(uid))
            count += Post::Restore(mail).mailResource == supply ? 1 : 0;
    });
    return count;
}

// The crystal tab's premium strip leads to the premium popup, which sells thirty days through the test store with the
// crystals that the popup promises: 300 at once, and a mail with 50 on each day; the strip then counts the days down,
// and back leaves the popup without running the tab's result.
TEST_F(ShopsWindowScreen, ThePremiumStripSellsAMonthThroughThePopupAndThenCountsItDown) {
    Boot();
    OpenCrystalsFromLobby();
    const ShopsWindow& window = *ShopsScreenAs<ShopsWindow>();
    client.Tap("Details");
    client.WaitUntil([] { return ShopsWindowOpen<PremiumPopup>(); });
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("$4.99")) << "without premium the button shows the price alone";
    EXPECT_TRUE(client.Sees("More coins from every mission"));

    EXPECT_TRUE(client.Sees("300 crystals at once"));
    const int crystals = HeldCurrency("Crystals");
    EXPECT_EQ(PremiumSupplies(client), 0);

    client.Tap("$4.99");
    client.WaitUntil([] { return ShopsWindowOpen<CommonRewardsPopup>(); });
    EXPECT_GT(PremiumOnServer(client), AppController::Time()->SystemTimeUTC().AddDays(29.9));
    EXPECT_TRUE(AppController::Player()->Premium());
    TapThroughRewards(client);
    EXPECT_EQ(HeldCurrency("Crystals"), crystals + 300);
    EXPECT_EQ(PremiumSupplies(client), 1) << "the first day's crystals come with the purchase";
    EXPECT_FALSE(ShopsWindowOpen<CommonRewardsPopup>());
    client.Back();
    client.WaitUntil([] { return !ShopsWindowOpen<PremiumPopup>(); });
    client.Run(1.5f);
    const Ref<CrystalView> tab = window.Content()->GetComponent<CrystalView>();
    EXPECT_TRUE(tab->Node().Find("Premium/Active")->IsActive());
    EXPECT_FALSE(tab->Node().Find("Premium/Disabled")->IsActive());
    EXPECT_TRUE(client.Sees("Active: 29d 23h left") || client.Sees("Active: 30d 0h left"));

    // A second purchase on the same day sends no second mail; the next day, one more comes to the connected player.
    client.Clock.Advance(TimeSpan::FromHours(1));
    client.Run(1);
    EXPECT_EQ(PremiumSupplies(client), 1);
    client.Clock.Advance(TimeSpan::FromDays(1));
    client.WaitUntil([&] { return PremiumSupplies(client) == 2; });
}

// The header's "+" shows the wallet; a crystal shortage's prompt leads to the crystal tab, an energy shortage's to the
// energy popup, which after a purchase stays open with one refill fewer on its plate.
TEST_F(ShopsWindowScreen, TheWalletAndTheShortagePromptsLeadToTheCrystalTabAndTheEnergyPopup) {
    Boot();
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
    client.Tap("Frame/Body/Ok");
    client.WaitUntil([&] { return client.CanTap("Safe/Header/Currencies"); });
    client.Tap("Safe/Header/Currencies");
    client.WaitUntil([] { return !World::Current().FindComponents<CurrenciesPopup>().empty(); });
    client.Run(0.5f);
    const Ref<CurrenciesPopup> wallet = World::Current().FindComponents<CurrenciesPopup>().front();
    std::vector<std::string> counts;
    for (const Ref<CurrenciesItem>& item : wallet->BasicItems())
        counts.push_back(item->Node().Find("Count")->GetComponent<Label>()->Text());
    EXPECT_EQ(counts, (std::vector<std::string>{"500", "20", "30"}));
    EXPECT_EQ(wallet->AdvancedItems().size(), 2u);
    // An entry tells what its currency is, over the wallet, which back shows again.
    const std::string energyInfo = "Each mission costs energy. It refills by itself over time.";
    client.Tap(Ref<SceneObject>(&wallet->BasicItems().back()->Node()));
    client.WaitUntil([&] { return client.Sees(energyInfo); });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([&] { return !client.Sees(energyInfo); });
    client.Run(0.5f);
    ASSERT_FALSE(World::Current().FindComponents<CurrenciesPopup>().empty());
    client.Back();
    client.WaitUntil([] { return World::Current().FindComponents<CurrenciesPopup>().empty(); });

    ShopUtility::ShowCurrencyBuy(CurrencyNamed("Crystals").Load());
    client.WaitUntil([&] { return client.CanTap("Get more"); });
    client.Tap("Get more");
    client.WaitUntil([] { return ShopsScreenAs<ShopsWindow>() != nullptr; });
    client.Run(1);
    EXPECT_TRUE(ShopsScreenAs<ShopsWindow>()->Content()->GetComponent<CrystalView>());
    client.Back();
    client.WaitUntil([] { return ShopsScreenAs<PlayWindow>() != nullptr; });

    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    const ResourceId energy(CurrencyNamed("Energy").Id);
    client.Server().Change(uid, [&](Turn& turn) { Wallet::Change(turn, energy, -Wallet::Count(turn, energy)); });
    client.WaitUntil([] { return HeldCurrency("Energy") == 0; });
    ShopUtility::ShowCurrencyBuy(CurrencyNamed("Energy").Load());
    client.WaitUntil([&] { return client.CanTap("Get more"); });
    client.Tap("Get more");
    client.WaitUntil([&] { return client.CanTap("Buttons/Buy"); });
    EXPECT_TRUE(client.Sees("Energy"));
    EXPECT_TRUE(client.Sees("5/5 today"));
    EXPECT_TRUE(std::ranges::any_of(Hands::Texts(), [](const std::string& text) {
        return text.starts_with("Next unit in 5m");
    })) << "the next unit of an empty tank, six minutes after the last";
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Tap("Buttons/Buy");
    client.WaitUntil([] { return HeldCurrency("Energy") == 10; });
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 10);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 10);
    EXPECT_FALSE(World::Current().FindComponents<EnergyBuyPopup>().empty()) << "the normal form stays";
    EXPECT_TRUE(client.Sees("4/5 today"));
}

// What the offer wall has paid in opens its popup on the base menu by itself; collect turns it into as many crystals
// on the server, once, and the popup closes when they have flown to the header.
TEST_F(ShopsWindowScreen, TheOfferWallsPaymentOpensItsPopupAndIsCollectedOnceAsCrystals) {
    client.ServerSetup.AllowsCheats = true;
    Boot();
    AddCurrency(client, "WallPoints", 25);
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
    client.Tap("Frame/Body/Ok");
    client.WaitUntil([] { return ShopsWindowOpen<OfferwallPopup>(); });
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("25 waiting for you"));
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Tap("Frame/Body/Collect");
    client.WaitUntil([] { return !ShopsWindowOpen<OfferwallPopup>(); });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 25);
    EXPECT_EQ(CurrencyOnServer(client, "WallPoints"), 0);
    EXPECT_EQ(HeldCurrency("Crystals"), crystals + 25);
    EXPECT_EQ(client.Lines.Count(R"("request":"TakeOfferwallRewardsRequest","requestId")"), 1);
}

// While the window is open a crystal request switches it to the crystal tab, or closes it when that tab shows; once
// it has closed, the request opens the window again through the handler that was there before.
TEST_F(ShopsWindowScreen, ACrystalRequestGoesToTheOpenWindowAndBackToTheDefaultOnceItCloses) {
    Boot();
    RequestCrystals();
    client.WaitUntil([] { return ShopsScreenAs<ShopsWindow>() != nullptr; });
    client.Run(1);
    ShopsWindow& window = *ShopsScreenAs<ShopsWindow>();
    ASSERT_TRUE(window.Content());
    EXPECT_TRUE(window.Content()->GetComponent<CrystalView>());

    RequestCrystals();
    client.WaitUntil([] { return ShopsScreenAs<PlayWindow>() != nullptr; });

    RequestCrystals();
    client.WaitUntil([] { return ShopsScreenAs<ShopsWindow>() != nullptr; });
}

// A shop whose purchases wait until the test answers them; the rest is the client's own.
class HeldShop final : public Object, public IShopManager {
public:
    explicit HeldShop(Ref<IShopManager> real) : _real(std::move(real)) {}

    void Answer(const Results& results) { std::exchange(_held, {})(results); }

    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    DateTime ResetTime() const override { return _real->ResetTime(); }
    const std::vector<Ptr<DiscountConfig>>& GlobalDiscounts() const override { return _real->GlobalDiscounts(); }
    void Buy(const Ptr<ShopItemConfig>&, BuyCallback callback, ConfigId<BuyPlacementConfig>) override {
        _held = std::move(callback);
    }
    void Buy(const Ptr<ShopItemConfig>&, ConfigId<AbstractStoreConfig>, BuyCallback callback,
             ConfigId<BuyPlacementConfig>) override {
        _held = std::move(callback);
    }
    void Buy(const Ptr<ShopItemConfig>&, ConfigId<AbstractStoreConfig>, int32_t, BuyCallback callback,
             ConfigId<BuyPlacementConfig>) override {
        _held = std::move(callback);
    }
    void Buy(const Ptr<ShopItemConfig>&, ConfigId<ChestQueueConfig>, BuyCallback callback,
             ConfigId<BuyPlacementConfig>) override {
        _held = std::move(callback);
    }
    Ptr<ShopItemConfigPrice> GetRealPrice(const ShopItemConfigPrice& price) const override {
        return _real->GetRealPrice(price);
    }
    ItemUpgradePrice GetRealPrice(const ItemUpgradePrice& price) const override { return _real->GetRealPrice(price); }
    int32_t Count(const ShopItemConfigPrice& price) const override { return _real->Count(price); }
    bool CheckPrice(const std::vector<Ptr<ShopItemConfigPrice>>& prices) const override {
        return _real->CheckPrice(prices);
    }
    bool CheckPrice(const ShopItemConfigPrice& price) const override { return _real->CheckPrice(price); }
    bool CheckPrice(const ItemUpgradePrice& price) const override { return _real->CheckPrice(price); }
    std::string GetFormattedPrice(const Ptr<ShopItemConfig>& config) const override {
        return _real->GetFormattedPrice(config);
    }
    std::string GetFormattedDiscountPrice(const Ptr<ShopItemConfig>& config, float discount) const override {
        return _real->GetFormattedDiscountPrice(config, discount);
    }

private:
    Ref<IShopManager> _real;
    BuyCallback _held;
};

// A pack charged after the tab has closed, as when back is pressed while the store works, still shows its rewards
// and leaves no loading window behind.
TEST_F(ShopsWindowScreen, APackChargedAfterTheTabClosedStillShowsItsRewards) {
    Boot();
    OpenCrystalsFromLobby();
    const Ref<CrystalView> view = ShopsScreenAs<ShopsWindow>()->Content()->GetComponent<CrystalView>();
    const Ptr<HeldShop> shop = Make<HeldShop>(AppController::Shop());
    Ptr<CrystalPresenter> presenter = Make<CrystalPresenter>(Ref<IShopManager>(shop), AppController::Currency(),
                                                             AppController::Player(), AppController::Time());
    presenter->OnOpen(*view);
    presenter->OnBuy(ShopManagerConfig::Instance()->BuyCrystalShopItems.at(1).Load());
    client.Run(0.5f);
    ASSERT_TRUE(ShopsWindowOpen<LoadWindow>());
    presenter->OnClose(*view);
    presenter = nullptr;
    client.Run(0.5f);
    EXPECT_FALSE(ShopsWindowOpen<LoadWindow>());

    const Ptr<RewardResultCurrency> crystals = Make<RewardResultCurrency>();
    crystals->Config = ConfigId<CurrencyConfig>(CurrencyManagerConfig::Instance()->CrystalCurrency.Id());
    crystals->Value = 50;
    shop->Answer(RewardResultBase::List{crystals});
    client.WaitUntil([] { return ShopsWindowOpen<CommonRewardsPopup>(); });
    EXPECT_FALSE(ShopsWindowOpen<LoadWindow>());
}

} // namespace
} // namespace corvane
