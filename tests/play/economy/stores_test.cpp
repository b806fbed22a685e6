/*
 * Plays purchases in stores and offers through a booted client, from the price shown to the
 * balance left on the server. Most tests wait until a store or offer has appeared, act through the
 * managers AppController hands out, and then wait for a callback or an event before they compare
 * anything. Purchases made with Keep() append to the fixture's answers, so a test reads its
 * results by position and must count the earlier ones. Refusals are tried both at the store, which
 * answers at once, and at the server by way of the shop. The price formula and the check of offer
 * descriptions need no client and stand outside the fixture.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/store_data.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Counted in the client's lines to tell how many purchases were sent. The quote before BuyRequest
// keeps longer request names that end the same way from matching.
constexpr std::string_view StoreBuyLine = R"("request":"BuyRequest","requestId")";

// The name is only the last part of the path: "StoreCoinSack" loads shop_items/StoreCoinSack.
Ptr<ShopItemConfig> StoreProduct(std::string_view name) {
    return ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf(Args("shop_items/{0}", name)));
}

// Builds the id from the path alone and loads nothing. The default type suits the calls that take
// any kind of store; offers name OfferStoreConfig, since their manager is asked with that id type.
template <class T = AbstractStoreConfig>
ConfigId<T> StoreId(std::string_view name) {
    return ConfigId<T>(ConfigUtils::IdOf(Args("stores/{0}", name)));
}

class Stores : public testing::Test {
protected:
    // Set in the constructor, so that it is in place before a test calls Boot; the tests grant
    // themselves currency with cheats.
    Stores() { client.ServerSetup.AllowsCheats = true; }

    // Looked up again on each call, so no test goes on using a store from before a restart or a
    // renewal. It can be null while the app is still starting.
    static Ptr<StoreData> Hangar() { return AppController::Offer()->Store<StoreData>(StoreId("HangarStore")); }

    // Gives null while the store is missing, which lets a wait condition call it from the first
    // moment on.
    static Ptr<IStoreItem> HangarItem(std::string_view product) {
        const Ptr<StoreData> store = Hangar();
        return store ? store->StoreItem(ConfigId<ShopItemConfig>(StoreProduct(product))) : nullptr;
    }

    // Each answer is kept as it came: absent rewards for a purchase that did not happen.
    IStoreItem::BuyCallback Keep() {
        // A purchase that went through is kept as {true, true} and a refused one as {false,
        // false}. The callback writes into the fixture, so the order of entries is the order of
        // the answers, not of the calls.
        return {Owner::None(), [this](bool success, const IShopManager::Results& rewards) {
                    answers.emplace_back(success, rewards.has_value());
                }};
    }

    ClientDriver client;
    // Success first, then whether rewards came with it.
    std::vector<std::pair<bool, bool>> answers;
};

TEST(StorePrices, GrowByTheMultiplierAndRoundUpToTens) {
    struct Case {
        int32_t Value;
        float Multiplier;
        int32_t Uses;
        int32_t Price;
    };
    // The price is value x multiplier^uses, rounded up to the next ten: 100 x 1.5^2 = 225 gives
    // 230, and 100 x 1.5^3 = 337.5 gives 340. Even an unused 95 becomes 100, while a multiplier of
    // 1 never raises the price. The last case grows far past 32 bits and must stop at the largest
    // int32_t instead of wrapping.
    for (const Case& c :
         {Case{95, 1, 0, 100}, Case{100, 1.5f, 0, 100}, Case{100, 1.5f, 1, 150}, Case{100, 1.5f, 2, 230},
          Case{100, 1.5f, 3, 340}, Case{100, 1, 5, 100}, Case{2000000000, 4, 8, 2147483647}})
        EXPECT_EQ(StoreItem::GrownPrice(c.Value, c.Multiplier, c.Uses), c.Price)
            << c.Value << " x " << c.Multiplier << "^" << c.Uses;
}

TEST_F(Stores, AProductGrowsDearerWithEachUseAndStaysSoldOutAcrossARestartUntilTheDayTurns) {
    client.Boot();
    // The goods are not there as soon as Boot returns, so every test waits for what it needs
    // before touching it.
    client.WaitUntil([] { return HangarItem("StoreCoinSack") != nullptr; });
    EXPECT_EQ(Hangar()->StoreItems().size(), 3u) << "the block's three goods";
    const Ref<IShopManager> shop = AppController::Shop();

    // The sack is paid in crystals: 10, then 15 and 22.5 rounded up to tens.
    AddCurrency(client, "Crystals", 100);
    // Read after the grant, so the sums below hold whatever the account started with.
    int32_t coins = CurrencyOnServer(client, "Coins");
    int32_t crystals = CurrencyOnServer(client, "Crystals");
    for (const int32_t price : {10, 20, 30}) {
        // Taken anew for each pass, so that the price is the one for the uses made so far.
        const Ptr<IStoreItem> item = HangarItem("StoreCoinSack");
        ASSERT_TRUE(item->Available());
        EXPECT_EQ(item->Price()->Value, price);
        item->Buy(Keep());
        item->Buy(Keep()); // while the first runs: ignored, never answered
        // The second Buy has to come before this wait: once Processing ends, it would be a
        // purchase of its own.
        client.WaitUntil([&] { return !item->Processing(); });
        coins += 250; // the sack holds two hundred and fifty
        crystals -= price;
        EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins);
        EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);
    }
    // Six calls to Buy left three entries, so the ignored ones were not even answered with a
    // failure.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>(3, {true, true})));
    const Ptr<IStoreItem> soldOut = HangarItem("StoreCoinSack");
    EXPECT_FALSE(soldOut->Available());
    EXPECT_EQ(soldOut->UsageCount(), 3);

    // Used up: refused by the store without a request, and by the server when asked past it.
    soldOut->Buy(Keep());
    // Nothing is waited for here: the refusal must arrive from within Buy itself.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3], std::make_pair(false, false));
    // One request for each of the three paid purchases. The count is taken before the shop is
    // asked directly below, as that goes past the store's own check.
    EXPECT_EQ(client.Lines.Count(StoreBuyLine), 3);
    // Two layers: the outer optional tells that an answer came, the inner one whether it carries
    // rewards. A refusal is therefore a filled outer value with an empty inner one.
    std::optional<IShopManager::Results> direct;
    shop->Buy(StoreProduct("StoreCoinSack"), StoreId("HangarStore"),
              {Owner::None(), [&](const IShopManager::Results& results) { direct = results; }});
    client.WaitUntil([&] { return direct.has_value(); });
    EXPECT_FALSE(direct->has_value());
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);

    // The restart drops the client's state, so the use count seen afterwards cannot be a leftover
    // in memory.
    Runner::RestartApp("");
    client.WaitForRestart();
    client.WaitUntil([] { return HangarItem("StoreCoinSack") != nullptr; });
    EXPECT_EQ(HangarItem("StoreCoinSack")->UsageCount(), 3);
    EXPECT_FALSE(HangarItem("StoreCoinSack")->Available());
    // Sold out or not, the price goes on growing with the uses: 10 x 1.5^3 = 33.75, rounded up to
    // 40.
    EXPECT_EQ(HangarItem("StoreCoinSack")->Price()->Value, 40);

    client.Run(1);
    // The step has to carry the clock over the turn of the day, which is what clears the uses.
    client.Clock.Advance(TimeSpan::FromHours(12));
    // The item is tested for null as well, since the store may be replaced while the day turns.
    client.WaitUntil([] { return HangarItem("StoreCoinSack") && HangarItem("StoreCoinSack")->Available(); });
    EXPECT_EQ(HangarItem("StoreCoinSack")->UsageCount(), 0);
    EXPECT_EQ(HangarItem("StoreCoinSack")->Price()->Value, 10);
    // The shop's reset and the end of the store's assortment are one and the same moment.
    EXPECT_EQ(AppController::Shop()->ResetTime(), Hangar()->ExpireTime());
}

// The hangar's goods are drawn from the account and the store, not from the clock: a fresh start of the same account
// lists them in the same order, and a reroll draws again.
TEST(StoreDraws, TheSameAccountIsDrawnTheSameAssortmentOnEveryRunAndARerollDrawsAnew) {
    // Repeats the fixture's lookup, because this test runs two clients one after the other and so
    // manages their lifetimes itself.
    const auto hangar = [] { return AppController::Offer()->Store<StoreData>(StoreId("HangarStore")); };
    // Collects ids in listing order, so comparing two assortments compares their order too. Ids
    // also stay comparable after the client that listed them is gone.
    const auto assortment = [&] {
        std::vector<uint32_t> goods;
        for (const Ptr<IStoreItem>& item : hangar()->StoreItems())
            goods.push_back(item->ShopItemConfig()->ConfigId());
        return goods;
    };
    std::vector<uint32_t> first;
    {
        // The inner scope ends the first client before the second is built; both are reached
        // through the same static AppController calls.
        ClientDriver earlier;
        earlier.Boot();
        earlier.WaitUntil([&] { return hangar() && !hangar()->StoreItems().empty(); });
        first = assortment();
    }
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.WaitUntil([&] { return hangar() && !hangar()->StoreItems().empty(); });
    EXPECT_EQ(assortment(), first) << "a fresh start of the same account";
    std::vector<std::vector<uint32_t>> rerolled;
    for (int reroll = 0; reroll < 3; ++reroll) {
        // Granted on every pass, since each reroll costs crystals and the next one costs more.
        AddCurrency(client, "Crystals", 100);
        std::optional<bool> done;
        hangar()->Reset({Owner::None(), [&](bool ok) { done = ok; }});
        client.WaitUntil([&] { return done.has_value(); });
        ASSERT_TRUE(*done);
        rerolled.push_back(assortment());
    }
    // A new draw may by chance repeat the first assortment, so one differing result out of three
    // is enough.
    EXPECT_TRUE(std::ranges::any_of(rerolled, [&](const auto& goods) { return goods != first; }))
        << "three rerolls, each its own draw";
}

TEST_F(Stores, ARerollIsPaidAtThePriceOfTheDaysRerollsAndBringsANewAssortment) {
    client.Boot();
    client.WaitUntil([] { return Hangar() && !Hangar()->StoreItems().empty(); });
    // Gives the item a use, without which the count of zero after the reroll would prove nothing.
    HangarItem("StoreSalvage")->Buy(Keep());
    client.WaitUntil([&] { return answers.size() == 1; });
    int refreshed = 0;
    // Subscribed after the purchase, so that only the reroll is counted.
    Hangar()->RefreshListEvent.Add(Owner::None(), [&](const Ptr<IStore>&) { ++refreshed; });
    EXPECT_EQ(Hangar()->ResetPrice()->Value, 5);

    // Read once the purchase is settled, leaving the reroll's price as the only difference.
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    std::optional<bool> rerolled;
    Hangar()->Reset({Owner::None(), [&](bool ok) { rerolled = ok; }});
    client.WaitUntil([&] { return rerolled.has_value(); });
    EXPECT_TRUE(*rerolled);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 5);
    EXPECT_EQ(HangarItem("StoreSalvage")->UsageCount(), 0) << "a new assortment starts afresh";
    // The day's first reroll cost 5 and the second is offered at 10.
    EXPECT_EQ(Hangar()->ResetPrice()->Value, 10);
    EXPECT_TRUE(Hangar()->IsNew());
    Hangar()->SetIsNew(false);
    EXPECT_FALSE(Hangar()->IsNew());
    // Once an assortment has been marked as seen, setting the flag again does not make it new.
    Hangar()->SetIsNew(true);
    EXPECT_FALSE(Hangar()->IsNew()) << "this assortment was seen";
}

TEST_F(Stores, TheTradeBayListsItsGoodsByTheCoinsThatOpenThemAndRenewsAfterTheLast) {
    client.Boot();
    // Asked for as AutoResetStoreData, whose elements carry the Value that opens each good and the
    // Buyed mark.
    const auto bay = [] { return AppController::Offer()->Store<AutoResetStoreData>(StoreId("TradeBay")); };
    client.WaitUntil([&] { return bay() && bay()->Elements().size() == 2; });
    EXPECT_EQ(bay()->Elements()[0].Value, 100);
    EXPECT_EQ(bay()->Elements()[1].Value, 300);
    int refreshed = 0;
    bay()->RefreshListEvent.Add(Owner::None(), [&](const Ptr<IStore>&) { ++refreshed; });
    for (const Ptr<IStoreItem>& item : bay()->StoreItems()) {
        item->Buy(Keep());
        // Each purchase is finished before the next begins, so the renewal can only follow the
        // last one.
        client.WaitUntil([&] { return !item->Processing(); });
    }
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>(2, {true, true})));
    client.WaitUntil([&] { return refreshed == 1; });
    // Both goods were just bought, so a cleared mark on each of them shows the renewal and not an
    // untouched list.
    for (const AutoResetStoreElement& element : bay()->Elements())
        EXPECT_FALSE(element.Buyed) << "renewed once the last was bought";
}

TEST_F(Stores, BuyingAnOffersOnlyProductClosesItAndASecondAttemptFails) {
    client.Boot();
    const Ref<IOfferManager> offers = AppController::Offer();
    const ConfigId<OfferStoreConfig> welcome = StoreId<OfferStoreConfig>("WelcomeDeal");
    // The offer may be absent as well as closed at first, so both are tested.
    client.WaitUntil([&] { return offers->Offer(welcome) && offers->Offer(welcome)->Available(); });
    std::vector<ConfigId<OfferStoreConfig>> deactivated;
    // Keeps the ids and not just a count, to show below that no other offer closed along with this
    // one.
    offers->DeactivateEvent.Add(Owner::None(), [&](ConfigId<OfferStoreConfig> offer) { deactivated.push_back(offer); });
    const Ptr<IOfferStoreData> vanta = offers->Offer(StoreId<OfferStoreConfig>("VantaDeal"));
    ASSERT_TRUE(vanta->Item());
    EXPECT_EQ(vanta->GetUiInfo()->Group, "ships") << "a ship offer of one ship is described by its item";
    int32_t highest = 0;
    for (const Ptr<IOfferStoreData>& each : offers->Offers())
        highest = std::max(highest, each->Config()->Priority);
    EXPECT_EQ(offers->Offers().front()->Config()->Priority, highest) << "highest first";

    // This handle is kept past the closing: it must then report itself unavailable and refuse a
    // purchase.
    const Ptr<IOfferStoreData> offer = offers->Offer(welcome);
    ASSERT_TRUE(offer->Item());
    offer->Item()->Buy(Keep());
    client.WaitUntil([&] { return answers.size() == 1; });
    EXPECT_EQ(answers[0], std::make_pair(true, true));
    // The answer and the closing are separate signals, so each has its own wait.
    client.WaitUntil([&] { return !deactivated.empty(); });
    EXPECT_EQ(deactivated, std::vector{welcome});
    EXPECT_FALSE(offer->Available());
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 500 - 200);

    // Refused on the spot, like a sold-out item, so the new entry is expected without a wait.
    offer->Buy(StoreProduct("OfferWelcomeCrystals"), Keep());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::make_pair(false, false));
    std::optional<IShopManager::Results> direct;
    // Goes past the offer's own check by naming its store to the shop, so it is the server that
    // has to refuse.
    AppController::Shop()->Buy(StoreProduct("OfferWelcomeCrystals"), StoreId("WelcomeDeal"),
                               {Owner::None(), [&](const IShopManager::Results& results) { direct = results; }});
    client.WaitUntil([&] { return direct.has_value(); });
    EXPECT_FALSE(direct->has_value()) << "the server no longer offers it";
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 300);
}

TEST_F(Stores, TheShipOfferSellsItsShipOnceAndAnOwnedShipGivesItsAlternative) {
    client.Boot();
    AddCurrency(client, "Crystals", 100);
    const Ref<IOfferManager> offers = AppController::Offer();
    const ConfigId<OfferStoreConfig> deal = StoreId<OfferStoreConfig>("VantaDeal");
    client.WaitUntil([&] { return offers->Offer(deal) && offers->Offer(deal)->Available(); });
    const Ptr<ItemConfig> vanta = ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("ships/Vanta"));
    // Loaded once and asked before and after the purchase: the answer follows what the player
    // holds now, not what was held at loading.
    const Ptr<IRewardObject> reward = StoreProduct("OfferVanta")->Reward.Load();
    EXPECT_FALSE(reward->NeedAlternativeReward());

    offers->Offer(deal)->Item()->Buy(Keep());
    client.WaitUntil([&] { return answers.size() == 1; });
    EXPECT_EQ(answers[0], std::make_pair(true, true));
    // The account's own 20 crystals and the granted 100, less the offer's price of 60.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 120 - 60);
    EXPECT_EQ(AppController::Item()->Count(ConfigId<ItemConfig>(vanta)), 1);
    EXPECT_TRUE(reward->NeedAlternativeReward()) << "the ship is held now";
    // A closed offer may be gone altogether or still be listed as unavailable; either will do.
    client.WaitUntil([&] { return !offers->Offer(deal) || !offers->Offer(deal)->Available(); });

    // Bought again outside the offer, the held ship gives its crystals instead.
    std::optional<IShopManager::Results> again;
    // No store is named here, so the closed offer has no say in this purchase.
    AppController::Shop()->Buy(StoreProduct("OfferVanta"),
                               {Owner::None(), [&](const IShopManager::Results& results) { again = results; }});
    client.WaitUntil([&] { return again.has_value(); });
    ASSERT_TRUE(again->has_value());
    // The 60 left pay the full price once more, and the alternative reward gives 40 back.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 60 - 60 + 40);
    EXPECT_EQ(AppController::Item()->Count(ConfigId<ItemConfig>(vanta)), 1) << "not doubled";
}

TEST_F(Stores, AMultiOfferKeepsWhatIsLeftAfterOnePurchaseAndClosesWhenItsDayIsOver) {
    client.Boot();
    const Ref<IOfferManager> offers = AppController::Offer();
    const ConfigId<OfferStoreConfig> deal = StoreId<OfferStoreConfig>("SupplyDeal");
    client.WaitUntil([&] { return offers->Offer(deal) && offers->Offer(deal)->Available(); });
    const Ptr<IOfferStoreData> offer = offers->Offer(deal);
    ASSERT_EQ(offer->Items()->size(), 2u);
    EXPECT_EQ(offer->GetUiInfo()->DiscountValue, 40);
    int activated = 0;
    // Subscribed once the offer is open, so its first opening is not counted. A purchase that
    // leaves something to sell raises the event again.
    offers->ActivateEvent.Add(Owner::None(), [&](ConfigId<OfferStoreConfig>) { ++activated; });

    offer->Buy(StoreProduct("OfferCrystalBundle"), Keep());
    client.WaitUntil([&] { return answers.size() == 1 && activated == 1; });
    EXPECT_EQ(answers[0], std::make_pair(true, true));
    ASSERT_EQ(offer->Items()->size(), 1u);
    // With one good left, Item() is that good.
    EXPECT_EQ(offer->Item()->ShopItemConfig, StoreProduct("OfferEnergyBundle"));
    EXPECT_TRUE(offer->Available());

    // At its end it closes with what it had left, and opens again at once, as the day's opening has room again.
    int deactivated = 0;
    offers->DeactivateEvent.Add(Owner::None(), [&](ConfigId<OfferStoreConfig>) { ++deactivated; });
    // One hour more than a day, to be past the offer's end.
    client.Clock.Advance(TimeSpan::FromHours(25));
    // The second activation is the reopening; the first came from the purchase.
    client.WaitUntil([&] { return deactivated == 1 && activated == 2; });
    EXPECT_TRUE(offer->Available());
    // The reopened offer lists both goods again, including the one already bought.
    EXPECT_EQ(offer->Items()->size(), 2u);
    EXPECT_GT(offer->ExpireTime(), client.Clock.UtcNow());
}

// An alternative description is followed while its condition holds, so a chain that leads back would never end.
TEST(OfferContent, AChainOfAlternativeDescriptionsThatLeadsBackIsRefused) {
    // Compiles a fresh copy of the real assets with one file added, so the errors listed can be
    // laid to the given descriptions. Each call has its own TestContent, and nothing carries over
    // between the cases.
    const auto errors = [](std::string descriptions) {
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        content.Write("configs/looks.yaml", std::move(descriptions));
        return content.Compile().Errors;
    };
    // The loop is reported once, at the line of its first record, and spelled out until it returns
    // to its start.
    EXPECT_EQ(errors("records:\n"
                     "  First: {type: OfferStoreUIInfoConfig, UiInfo: {AltUiInfo: Second}}\n"
                     "  Second: {type: OfferStoreUIInfoConfig, UiInfo: {Group: a, AltUiInfo: First}}\n"),
              std::vector<std::string>{"configs/looks.yaml:2: the offer descriptions configs/looks/First -> "
                                       "configs/looks/Second -> configs/looks/First lead back to themselves"});
    // The same chain without the link back compiles without errors: an alternative is fine as long
    // as the chain ends.
    EXPECT_EQ(errors("records:\n"
                     "  First: {type: OfferStoreUIInfoConfig, UiInfo: {AltUiInfo: Second}}\n"
                     "  Second: {type: OfferStoreUIInfoConfig, UiInfo: {Group: a}}\n"),
              std::vector<std::string>());
}

} // namespace
} // namespace corvane
