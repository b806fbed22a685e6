/*
 * Upgrades and evolves ships and drones through the client and compares three views: the client's
 * records, the balances and the server's own model. The fixture's Boot has to run first, since it
 * fetches the interactor and the mate manager that the tests call. SetCurrency and AddItem then
 * bring the account to an exact holding, so that one coin or card too many or too few shows in the
 * result. A call the client refuses answers before it returns and sends nothing, while an accepted
 * one is awaited; the count of request lines tells the two apart.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Takes the whole path, folder included, since these tests load ships, drones and shop items
// alike.
template <class T>
Ptr<T> UpgradeConfig(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

class Upgrades : public testing::Test {
protected:
    Upgrades() { client.ServerSetup.AllowsCheats = true; }

    // Used instead of client.Boot(): it also fills the two references below, which are fetched
    // from the app once it has started.
    void Boot() {
        client.Boot();
        interactor = AppContainerHolder::Container()->Get<ItemUpgradeInteractor>();
        mates = AppController::Mate();
    }

    void AddItem(std::string_view path, int32_t count) {
        // The cheat's callback has no result, so this only marks that an answer came; the tests
        // check the counts themselves.
        std::optional<bool> ok;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
            count, ResourceId(ConfigUtils::IdOf(path)), {Owner::None(), [&] { ok = true; }}));
        client.WaitUntil([&] { return ok.has_value(); });
        client.Run(2);
    }

    // Sets what the player holds of the currency.
    void SetCurrency(std::string_view name, int32_t count) {
        // The cheat adds, so the wanted total becomes a difference, which may be negative: from
        // 500 held to 0 it sends -500.
        const int32_t delta = count - Held(name);
        if (delta == 0)
            return;
        AddCurrency(client, CurrencyId(name), delta);
        client.Run(2);
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs
        // on.
        ASSERT_EQ(Held(name), count);
    }

    static ConfigId<CurrencyConfig> CurrencyId(std::string_view name) {
        return ConfigId<CurrencyConfig>(ConfigUtils::IdOf(Args("currencies/{0}", name)));
    }

    static int32_t Held(std::string_view name) { return AppController::Currency()->Count(CurrencyId(name)); }

    static int32_t Cards(std::string_view name) {
        return AppController::Item()->Count(ConfigId<ItemConfig>(ConfigUtils::IdOf(Args("evolution_cards/{0}", name))));
    }

    // Reads the item inside a server turn and returns a copy, usable after the turn has ended. An
    // unknown id gives a default Item.
    ServerData::Item OnServer(ItemId id) {
        ServerData::Item found;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Item& item : *turn.Me().Model().items)
                if (item.Id == id)
                    found = item;
        });
        return found;
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Waits for the answer, unless the call was refused at once.
    std::optional<bool> Await(std::optional<bool>& result) {
        client.WaitUntil([&] { return result.has_value(); });
        client.Run(2);
        return result;
    }

    // Counts over the whole test so far, so later checks have to include the requests sent
    // earlier.
    int Sent(std::string_view request) const {
        return client.Lines.Count(Args(R"("request":"{0}","requestId")", request));
    }

    ClientDriver client;
    Ref<ItemUpgradeInteractor> interactor;
    Ref<IMateManager> mates;
};

TEST_F(Upgrades, TwoShipUpgradesInARowSendOneRequestAndARefusalLeavesTheNextFree) {
    Boot();
    const Ptr<ShipConfig> kestrel = UpgradeConfig<ShipConfig>("ships/Kestrel");
    // Held through the whole test: the upgrade must show in this same record.
    const Ptr<ItemData> ship = AppController::Item()->Item(*kestrel);
    ASSERT_EQ(ship->Level, 1);
    const int32_t price = Magic::GetShipUpgradeCreditPrice(Rank::C, 2).Value;
    ASSERT_GT(price, 0);

    // One coin short of the price is the narrowest case that must be refused.
    SetCurrency("Coins", price - 1);
    // Announced before the call that writes it, as the refusal is logged during Upgrade.
    client.ExpectLog("Can't upgrade item Assets/Editor/Configs/ships/Kestrel.asset: No enough currency");
    std::optional<bool> refused;
    interactor->Upgrade(*kestrel, {Owner::None(), [&](bool ok) { refused = ok; }});
    // Checked without Await, which shows that the callback ran before Upgrade returned.
    EXPECT_EQ(refused, false) << "refused at once";
    EXPECT_EQ(Sent("UpgradeRequest"), 0);

    // Enough for one upgrade with 5 left over, so the remainder shows exactly what was taken.
    SetCurrency("Coins", price + 5);
    std::optional<bool> first, second;
    interactor->Upgrade(*kestrel, {Owner::None(), [&](bool ok) { first = ok; }});
    // The client is not run between the two calls, so the first cannot have been answered yet.
    interactor->Upgrade(*kestrel, {Owner::None(), [&](bool ok) { second = ok; }});
    EXPECT_EQ(second, false) << "the first is still waiting";
    EXPECT_FALSE(first.has_value());
    EXPECT_EQ(Await(first), true);
    EXPECT_EQ(Sent("UpgradeRequest"), 1);
    EXPECT_EQ(ship->Level, 2) << "from the server's event";
    EXPECT_EQ(Held("Coins"), 5) << "one price";
    EXPECT_EQ(OnServer(ship->Id).Level, 2);
}

TEST_F(Upgrades, AShipEvolvesForCrystalsWithUniversalCardsMakingUpItsOwn) {
    Boot();
    const Ptr<ShipConfig> kestrel = UpgradeConfig<ShipConfig>("ships/Kestrel");
    const Ptr<ItemData> ship = AppController::Item()->Item(*kestrel);
    // Three cards of its own are too few for the five needed, so two universal ones must make up
    // the rest and one is left.
    AddItem("evolution_cards/KestrelCard", 3);
    AddItem("evolution_cards/UniversalShipCard", 3);
    // Just the price in crystals and no coins at all, so the evolution can be paid in crystals
    // only.
    SetCurrency("Crystals", 20);
    SetCurrency("Coins", 0);
    std::optional<bool> evolved;
    interactor->Evolute(*kestrel, 3, {Owner::None(), [&](bool ok) { evolved = ok; }});
    EXPECT_EQ(Await(evolved), true);
    EXPECT_EQ(ship->Rank, Rank::B);
    EXPECT_EQ(Cards("KestrelCard"), 0);
    EXPECT_EQ(Cards("UniversalShipCard"), 1) << "five cards: three of its own and two universal ones";
    EXPECT_EQ(Held("Crystals"), 0);
    EXPECT_EQ(OnServer(ship->Id).Rank, Rank::B);
}

TEST_F(Upgrades, EvolvingADroneSpendsItsOwnCardsFirstAndTheDronesCurrencyOnce) {
    Boot();
    const Ptr<MateConfig> wasp = UpgradeConfig<MateConfig>("drones/Wasp");
    const Ptr<MateData> mate = mates->Mate(*wasp);
    ASSERT_TRUE(mate && mate->Unlocked());
    ASSERT_EQ(mate->Rank(), Rank::C);
    // Four of its own and three universal cards are the seven that rank B takes, so both counts
    // end at zero.
    AddItem("evolution_cards/WaspCard", 4);
    AddItem("evolution_cards/UniversalDroneCard", 3);
    SetCurrency("Coins", 1000);
    SetCurrency("Crystals", 0); // the ships' evolution currency has no say in a drone's
    const float power = mate->Power();
    EXPECT_TRUE(EvolveUtils::IsCanEvolute(*wasp, Rank::B));
    EXPECT_FALSE(EvolveUtils::IsEvolveItemsEnough(*wasp, Rank::A)) << "A asks 12 cards";

    std::vector<std::string> events;
    // Both events and the callback write into one list, which gives their order as well as their
    // number.
    mates->MateRankChangeEvent.Add(Owner::None(), [&](ConfigId<MateConfig>) { events.emplace_back("rank"); });
    mates->MateLevelChangeEvent.Add(Owner::None(), [&](ConfigId<MateConfig>) { events.emplace_back("level"); });
    std::optional<bool> evolved, again;
    // Offers ten cards where only four are owned; the client lowers the number before it sends the
    // request.
    mates->Evolute(*wasp, 10, {Owner::None(), [&](bool ok) {
                                   evolved = ok;
                                   events.emplace_back("callback");
                               }});
    // Called before the client runs again, while the first request is still open.
    mates->Evolute(*wasp, 10, {Owner::None(), [&](bool ok) { again = ok; }});
    EXPECT_EQ(again, false) << "a second evolution before the answer would be paid twice";
    EXPECT_EQ(Await(evolved), true);
    EXPECT_EQ(client.Lines.Count(R"("baseCount":4)"), 1) << "no more than the player owns";
    EXPECT_EQ(Sent("EvoluteRequest"), 1);
    EXPECT_EQ(mate->Rank(), Rank::B);
    EXPECT_EQ(mate->Level(), 1) << "the level stays";
    EXPECT_EQ(Cards("WaspCard"), 0);
    EXPECT_EQ(Cards("UniversalDroneCard"), 0);
    // One payment of 300 out of 1000; a second would have left 400.
    EXPECT_EQ(Held("Coins"), 700) << "the drones' own evolution currency";
    EXPECT_EQ(Held("Crystals"), 0);
    EXPECT_GT(mate->Power(), power) << "an evolved drone is stronger at the same level";
    EXPECT_THAT(events, testing::ElementsAre("rank", "level", "callback"));

    // Into A: 12 cards, with 4 of its own and 3 universal ones.
    SetCurrency("Coins", 1000);
    // Seven cards again, enough for the last step but five short of this one.
    AddItem("evolution_cards/WaspCard", 4);
    AddItem("evolution_cards/UniversalDroneCard", 3);
    client.ExpectLog("Can't upgrade item Assets/Editor/Configs/drones/Wasp.asset: No cards");
    std::optional<bool> short_;
    mates->Evolute(*wasp, 10, {Owner::None(), [&](bool ok) { short_ = ok; }});
    EXPECT_EQ(short_, false);
    // Still the one request of the first evolution.
    EXPECT_EQ(Sent("EvoluteRequest"), 1);

    // The server does not take the client's word for the cards: more than owned, or fewer than none, is refused.
    for (const int32_t offered : {5, -1}) {
        std::optional<bool> answer;
        AppController::Server()->Evolute(mate->Item->Id, offered, {Owner::None(), [&](const Ptr<EvoluteResponse>& r) {
                                                                       // A missing response counts as a refusal too.
                                                                       answer = r && r->Status == StatusCode::Ok;
                                                                   }});
        EXPECT_EQ(Await(answer), false) << offered;
    }
    // Neither refused call may have taken any cards or coins.
    EXPECT_EQ(Cards("WaspCard"), 4);
    EXPECT_EQ(Cards("UniversalDroneCard"), 3);
    EXPECT_EQ(Held("Coins"), 1000);
    EXPECT_EQ(mate->Rank(), Rank::B);
}

TEST_F(Upgrades, ADroneLevelTakesExperienceAndCreditsAndCrystalLevelsStopAtTheCap) {
    Boot();
    const Ptr<MateConfig> wasp = UpgradeConfig<MateConfig>("drones/Wasp");
    const Ptr<MateData> mate = mates->Mate(*wasp);
    // Experience and credits are both paid in coins, so the sum of the two is exactly what one
    // level takes.
    const int32_t cost = MateUtility::GetMateUpgradeExperience(2) + MateUtility::GetMateUpgradeCreditPrice(2);
    SetCurrency("Coins", cost);
    EXPECT_TRUE(MateUtility::IsCanUpgrade(mate.Get()));
    int levelEvents = 0;
    mates->MateLevelChangeEvent.Add(Owner::None(), [&](ConfigId<MateConfig>) { ++levelEvents; });
    std::optional<bool> upgraded;
    mates->Upgrade(mate, {Owner::None(), [&](bool ok) { upgraded = ok; }});
    EXPECT_EQ(Await(upgraded), true);
    EXPECT_EQ(mate->Level(), 2);
    EXPECT_EQ(Held("Coins"), 0) << "free experience first, then the price, from the same coins";
    EXPECT_EQ(levelEvents, 1);

    // Three levels up from level 2 cost the prices of levels 3, 4 and 5 together.
    const int32_t price = MateUtility::GetMateUpgradeCrystalPrice(2, 3).Value;
    EXPECT_EQ(price, MateUtility::GetMateUpgradeCrystalPrice(3) + MateUtility::GetMateUpgradeCrystalPrice(4) +
                         MateUtility::GetMateUpgradeCrystalPrice(5));
    SetCurrency("Crystals", price + 100);
    std::optional<bool> byCrystal;
    mates->UpgradeByCrystal(mate, 3, {Owner::None(), [&](bool ok) { byCrystal = ok; }});
    EXPECT_EQ(Await(byCrystal), true);
    EXPECT_EQ(mate->Level(), 5);
    EXPECT_EQ(Held("Crystals"), 100);

    // The client does not test the count against the cap; the server refuses it and charges nothing.
    std::optional<bool> past;
    // Sixteen levels on top of 5 would make 21, one past the cap of 20.
    mates->UpgradeByCrystal(mate, 16, {Owner::None(), [&](bool ok) { past = ok; }});
    EXPECT_EQ(Await(past), false);
    EXPECT_EQ(mate->Level(), 5);
    EXPECT_EQ(Held("Crystals"), 100);
    // One event for the level paid in coins and one for the three levels bought together.
    EXPECT_EQ(levelEvents, 2);

    std::optional<bool> none;
    // Without a drone the callback still runs, at once and with false.
    mates->Upgrade(nullptr, {Owner::None(), [&](bool ok) { none = ok; }});
    EXPECT_EQ(none, false);
    EXPECT_EQ(levelEvents, 2);
}

TEST_F(Upgrades, ADroneAtItsCapIsRefusedBeforeAnyRequest) {
    Boot();
    const Ptr<MateConfig> wasp = UpgradeConfig<MateConfig>("drones/Wasp");
    const Ptr<MateData> mate = mates->Mate(*wasp);
    // Nineteen levels from level 1 lead exactly to the cap of 20.
    SetCurrency("Crystals", MateUtility::GetMateUpgradeCrystalPrice(1, 19).Value);
    std::optional<bool> toCap;
    mates->UpgradeByCrystal(mate, 19, {Owner::None(), [&](bool ok) { toCap = ok; }});
    EXPECT_EQ(Await(toCap), true);
    ASSERT_EQ(mate->Level(), 20);
    // Plenty of coins, so that the cap is the only reason left to refuse.
    SetCurrency("Coins", 100000);
    client.ExpectLog("Can't upgrade item Assets/Editor/Configs/drones/Wasp.asset: Max level");
    std::optional<bool> capped;
    mates->Upgrade(mate, {Owner::None(), [&](bool ok) { capped = ok; }});
    EXPECT_EQ(capped, false);
    // The levels bought with crystals went out under another request name and do not count here.
    EXPECT_EQ(Sent("UpgradeRequest"), 0);
}

TEST_F(Upgrades, ADroneNotOwnedIsAPlaceholderUntilItsCraftBringsTheRealItemIntoTheSameRecord) {
    Boot();
    const Ptr<MateConfig> moth = UpgradeConfig<MateConfig>("drones/Moth");
    // Every known drone has a record, owned or not. It is kept to show later that the craft fills
    // this one and does not replace it.
    const Ptr<MateData> record = mates->Mate(*moth);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(mates->Mates().size(), 3u) << "the Wasp, the Moth and the Dragonfly";
    // A placeholder has a negative id; an item the server has given has an id of 1 or more.
    EXPECT_LT(record->Item->Id.Id, 0);
    EXPECT_EQ(record->Item->Count(), 0);
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(record->Rank(), Rank::C);
    EXPECT_FALSE(record->Unlocked());
    // Mate() finds the record of a drone not owned, while OwnedMate() gives nothing for it.
    EXPECT_FALSE(mates->OwnedMate(ConfigId<MateConfig>(moth->ConfigId())));
    EXPECT_EQ(mates->OwnedMates().size(), 1u);
    EXPECT_EQ(mates->GetSortedMates().front()->Config->ShortName(), "Wasp") << "owned first";
    EXPECT_EQ(mates->GetMateConfigByShip(*moth->GetShipConfig()), moth);
    // A ship without a drone of its own gives null, not some default drone.
    EXPECT_EQ(mates->GetMateConfigByShip(*UpgradeConfig<ShipConfig>("ships/Kestrel")), nullptr);

    // The slot data is asked for again after the cards arrive, since the flag depends on the cards
    // held.
    EXPECT_FALSE(record->GetSlotData()->IsEvoluteItem);
    AddItem("evolution_cards/MothCard", 10);
    EXPECT_TRUE(record->GetSlotData()->IsEvoluteItem) << "its craft price is covered";

    std::optional<bool> bought;
    AppController::Shop()->Buy(
        UpgradeConfig<ShopItemConfig>("shop_items/MothCraft"),
        {Owner::None(), [&](const IShopManager::Results& results) { bought = results.has_value(); }});
    EXPECT_EQ(Await(bought), true);
    // Compares the pointers: whoever held the record before the craft now sees the real item
    // through it.
    EXPECT_EQ(mates->Mate(*moth), record) << "the same record";
    EXPECT_GE(record->Item->Id.Id, 1);
    EXPECT_TRUE(record->Unlocked());
    EXPECT_TRUE(MateUtility::IsNewMate(record.Get()));
    EXPECT_EQ(Cards("MothCard"), 0);
    EXPECT_EQ(record->TournamentScores(), 0) << "no rows for its rank";

    // Own cards beyond the price stay; no universal card is touched then.
    AddItem("evolution_cards/MothCard", 9);
    AddItem("evolution_cards/UniversalDroneCard", 2);
    SetCurrency("Coins", 300);
    std::optional<bool> evolved;
    mates->Evolute(*moth, 9, {Owner::None(), [&](bool ok) { evolved = ok; }});
    EXPECT_EQ(Await(evolved), true);
    EXPECT_EQ(record->Rank(), Rank::B);
    EXPECT_EQ(Cards("MothCard"), 2);
    EXPECT_EQ(Cards("UniversalDroneCard"), 2);
    EXPECT_EQ(Held("Coins"), 0);
}

} // namespace
} // namespace corvane
