/*
 * Plays a client against a local server to check the life of an amulet: bought by a craft,
 * unfinished until it is completed, equipped to a ship, removed, and loaded again at login. The
 * fixture boots the client and counts amulet changes, and its helpers turn callbacks into plain
 * return values by running the client until the answer is in. Some tests also alter the server's
 * own records, and a push or a restart must then carry the change to the client before it is
 * checked.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Takes the name without its folder: Product("StarCharm") is the id of "shop_items/StarCharm".
ConfigId<ShopItemConfig> Product(std::string_view name) {
    return ConfigId<ShopItemConfig>(ConfigUtils::IdOf(Args("shop_items/{0}", name)));
}

// A window that is closing, or whose node is inactive, is not counted even while its component can
// still be found, so zero means that no wait is showing.
int WaitWindowsUp() {
    const auto open = World::Current().FindComponents<LoadWindow>();
    return static_cast<int>(std::ranges::count_if(open, [](auto& window) {
        return window->Node().IsActiveInHierarchy() &&
               (window->State() == WindowState::Open || window->State() == WindowState::Opening);
    }));
}

class Amulets : public testing::Test {
protected:
    Amulets() {
        // Set before Boot() starts the client, for the equipping test, which tops up its crystals
        // with a cheat request.
        client.ServerSetup.AllowsCheats = true;
        // A lobby loaded while an amulet is unfinished would open its craft screen.
        client.AllowLog("the craft screen that an unfinished amulet opens at the lobby's load");
    }

    void Boot() {
        client.Boot();
        // The manager comes out of the container, so it can be fetched only once the client has
        // booted. A test that restarts the app has to fetch it again.
        amulets = AppContainerHolder::Container()->Get<IAmuletManager>();
        amulets->AmuletChangedEvent.Add(Owner::None(), [&](const Ptr<AmuletData>&) { ++changes; });
    }

    static int32_t Crystals() { return AppController::Currency()->CrystalCurrency()->Value(); }
    static bool ShopLocked() { return AppContainerHolder::Container()->Get<IBuyCurrencyManager>()->IsShopLocked(); }
    static bool CoopLocked() { return AppController::Coop()->IsLocked(); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Crafted, and waiting to be completed.
    Ptr<AmuletData> Craft() {
        // The size before the purchase tells the new amulet from those already held: a second
        // craft waits for the list to go from 1 to 2. The account must be able to pay, or the
        // callback does not come and the wait below has nothing to end it.
        const size_t before = amulets->Amulets().size();
        bool called = false;
        amulets->Craft(Product("StarCharm"), {Owner::None(), [&] { called = true; }});
        EXPECT_TRUE(called) << "the callback does not wait for the purchase";
        // The new amulet is pushed before the purchase's answer, which takes the wait down and sets the locks: a
        // frame may pass between the two.
        client.WaitUntil([&] { return amulets->Amulets().size() > before && WaitWindowsUp() == 0; });
        // Relies on the manager adding new amulets at the end of its list.
        return amulets->Amulets().back();
    }

    // Sends a request and runs the client until its callback comes. The optional keeps "no answer
    // yet" apart from an answer of false, so a failed request returns false instead of being
    // waited for.
    bool Answered(const std::function<void(Callback<void(bool)>)>& send) {
        std::optional<bool> ok;
        send({Owner::None(), [&](bool success) { ok = success; }});
        client.WaitUntil([&] { return ok.has_value(); });
        return *ok;
    }

    // Copies the records out of the server's turn, so a test can look at them after the turn has
    // ended. They show what the server holds, which can differ from the client's model until a
    // request or a push has arrived.
    std::vector<ServerData::Amulet> OnServer() {
        std::vector<ServerData::Amulet> records;
        client.Server().Change(Uid(), [&](Turn& turn) { records = *turn.Me().Model().amulets; });
        return records;
    }

    // Declared first and so destroyed last: the reference to the manager is released while the
    // client still exists.
    ClientDriver client;
    Ref<IAmuletManager> amulets;
    // Counts the change events of all amulets since Boot(), so a test sets it to 0 just before the
    // step it wants to measure.
    int changes = 0;
};

TEST_F(Amulets, ACraftedAmuletIsUnfinishedAndLocksCoopAndTheCurrencyShopUntilItIsCompleted) {
    Boot();
    const int32_t crystals = Crystals();
    const Ptr<AmuletData> amulet = Craft();
    // The craft costs 15 crystals and the reroll below another 5, which makes the 20 that is still
    // the total after completing.
    EXPECT_EQ(Crystals(), crystals - 15);
    EXPECT_EQ(amulet->Id, 1u);
    EXPECT_FALSE(amulets->IsFinished(amulet));
    ASSERT_TRUE(amulet->ShipConfig);
    EXPECT_EQ(amulet->Modifiers.size(), 2u) << "one from each list";
    // The amulet has its ship already, yet it is not offered for that ship while it is unfinished.
    EXPECT_TRUE(amulets->GetAmuletsForShip(ConfigId<ShipConfig>(amulet->ShipConfig)).empty());
    EXPECT_TRUE(ShopLocked());
    EXPECT_TRUE(CoopLocked()) << "co-op invitations wait with the shop";

    EXPECT_TRUE(Answered([&](auto done) { amulets->RerollShip(amulet, done); }));
    EXPECT_EQ(Crystals(), crystals - 20);

    // Drops the events of the craft and the reroll. From here completing raises one, the first
    // RemoveNewMark a second, and the repeated RemoveNewMark none, which gives the 1 and the 2
    // below.
    changes = 0;
    EXPECT_TRUE(Answered([&](auto done) { amulets->CompleteAmulet(amulet, done); }));
    EXPECT_FALSE(ShopLocked());
    EXPECT_FALSE(CoopLocked()) << "co-op invitations wait with the shop";
    EXPECT_TRUE(amulets->IsFinished(amulet));
    EXPECT_TRUE(amulets->IsNewMark(amulet));
    EXPECT_EQ(changes, 1);
    amulets->RemoveNewMark(amulet);
    amulets->RemoveNewMark(amulet);
    EXPECT_FALSE(amulets->IsNewMark(amulet));
    EXPECT_EQ(changes, 2) << "only a mark that was there raises the event";
    EXPECT_EQ(Crystals(), crystals - 20) << "completing is free";
}

// The purchase's answer names the new amulet, so the reward screens can show it.
TEST_F(Amulets, KeepTheMotionOfTheirRouletteWithTheUsualValuesForWhatTheyLeaveOut) {
    Boot();
    const Ptr<AmuletConfig> charm = ConfigId<AmuletConfig>(ConfigUtils::IdOf("amulets/StarCharm")).Load();
    ASSERT_TRUE(charm && charm->RouletteMoving);
    // Refers into the loaded config, so charm has to be held for as long as moving is read. The
    // assertion above ends the test before a missing config or roulette is dereferenced.
    const RouletteMovingParams& moving = *charm->RouletteMoving;
    EXPECT_EQ(moving.Velocity, -1500);
    EXPECT_EQ(moving.FirstDropDelay, 2);
    EXPECT_EQ(moving.AccelerationEase, EaseInterpolatorType::Linear);
    EXPECT_FLOAT_EQ(moving.AccelerationTime, 0.6f);
    EXPECT_EQ(moving.FinishVelocity, -420);
    EXPECT_EQ(moving.DecelerationEase, EaseInterpolatorType::QuadEaseOut);
    EXPECT_EQ(charm->Rank, Rank::S) << "the fields after it are still read";
}

TEST_F(Amulets, ABoughtAmuletIsAResultOfItsPurchase) {
    Boot();
    // Two layers: the outer optional says that the answer has come, the inner one that the
    // purchase succeeded. That is why the list is reached through two dereferences below.
    std::optional<IShopManager::Results> bought;
    // Goes to the shop directly, because the callback of Craft() carries no results to look at.
    AppController::Shop()->Buy(ResourceSystem::Load<ShopItemConfig>(Product("StarCharm").Id),
                               {Owner::None(), [&](const IShopManager::Results& results) { bought = results; }});
    client.WaitUntil([&] { return bought.has_value(); });
    ASSERT_TRUE(bought->has_value());
    ASSERT_EQ((*bought)->size(), 1u);
    const auto result = (**bought)[0].As<RewardResultAmulet>();
    ASSERT_TRUE(result);
    ASSERT_EQ(amulets->Amulets().size(), 1u);
    EXPECT_EQ(result->Id, amulets->Amulets()[0]->Id);
    EXPECT_EQ(result->AmuletConfig, ConfigId<AmuletConfig>(amulets->Amulets()[0]->Config));
    EXPECT_EQ(result->GetSlotData()->Rank, amulets->Amulets()[0]->Config->Rank);
}

TEST_F(Amulets, AreEquippedOneToAShipAndTakenOffByEquippingAgain) {
    Boot();
    // Two crafts at 15 crystals each need 30, so 100 are added first and neither depends on what
    // the account starts with.
    bool topped = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddCurrency(
        100, AppController::Currency()->CrystalCurrency()->Config()->ToResourceId(),
        {Owner::None(), [&] { topped = true; }}));
    client.WaitUntil([&] { return topped; });
    const Ptr<AmuletData> first = Craft();
    ASSERT_TRUE(Answered([&](auto done) { amulets->CompleteAmulet(first, done); }));
    Ptr<AmuletData> second = Craft();
    // Make both for the same ship, on the server and through its push.
    client.Server().Change(Uid(), [&](Turn& turn) {
        // Replacing one amulet by another needs both on one ship, and the craft does not let the
        // test choose it. The record is altered before it goes into the event, so that the push
        // carries the new ship.
        for (ServerData::Amulet& record : *turn.Me().Model().amulets)
            if (record.id == second->Id) {
                record.shipResId = first->ShipConfig->ToResourceId();
                AmuletChangedEventResponse event;
                event.Data = record;
                turn.Me().Push(event);
            }
    });
    // Watches the pointer that Craft() returned: the push has to update that same object and not
    // put another in its place.
    client.WaitUntil([&] { return second->ShipConfig == first->ShipConfig; });
    ASSERT_TRUE(Answered([&](auto done) { amulets->CompleteAmulet(second, done); }));
    const ConfigId<ShipConfig> ship(first->ShipConfig);

    // Each waits for the server's pushes: one for the amulet equipped, and one more for the amulet it replaces.
    changes = 0;
    amulets->Equip(ship, first);
    EXPECT_EQ(amulets->GetEquippedAmulet(ship), first) << "at once, before the answer";
    client.WaitUntil([&] { return changes == 1; });
    // The server's list is in the order of crafting, so index 0 is the first amulet and index 1
    // the second.
    EXPECT_TRUE(OnServer()[0].equipped);
    amulets->Equip(ship, second);
    EXPECT_EQ(amulets->GetEquippedAmulet(ship), second);
    // One event from the first equip and two from the second, one for each amulet whose state
    // changed, make 3.
    client.WaitUntil([&] { return changes == 3; });
    EXPECT_TRUE(OnServer()[1].equipped);
    EXPECT_FALSE(OnServer()[0].equipped) << "the one it replaces is taken off";
    // Asked again after the pushes, since neither of them may undo the choice that the client made
    // at once.
    EXPECT_EQ(amulets->GetEquippedAmulet(ship), second);
    EXPECT_EQ(amulets->GetAmuletsForShip(ship).size(), 2u);

    // Equipping the amulet that is already on takes it off. The client shows this at once, while
    // the server's record follows with the request, so the wait polls the record.
    amulets->Equip(ship, second);
    EXPECT_EQ(amulets->GetEquippedAmulet(ship), nullptr);
    client.WaitUntil([&] { return !OnServer()[1].equipped; });
}

TEST_F(Amulets, ARemovedUnfinishedAmuletLeavesEverySetAndReleasesCoopAndTheShop) {
    Boot();
    const Ptr<AmuletData> amulet = Craft();
    ASSERT_TRUE(ShopLocked());
    EXPECT_TRUE(CoopLocked()) << "co-op invitations wait with the shop";
    std::vector<uint32_t> removed;
    amulets->AmuletRemovedEvent.Add(Owner::None(), [&](const Ptr<AmuletData>& gone) {
        removed.push_back(gone->Id);
        // This amulet was not completed, so the answer can be true only because IsFinished() no
        // longer finds it among the unfinished ones.
        EXPECT_TRUE(amulets->IsFinished(gone)) << "out of the sets before the event";
    });
    client.Server().Change(Uid(), [&](Turn& turn) {
        // The record is erased as well as the removal pushed, so the server and the client agree
        // afterwards.
        std::erase_if(*turn.Me().Model().amulets, [&](const auto& record) { return record.id == amulet->Id; });
        AmuletRemovedEventResponse event;
        event.AmuletId = amulet->Id;
        turn.Me().Push(event);
    });
    client.WaitUntil([&] { return !removed.empty(); });
    EXPECT_TRUE(amulets->Amulets().empty());
    EXPECT_FALSE(ShopLocked());
    EXPECT_FALSE(CoopLocked()) << "co-op invitations wait with the shop";
    Ptr<AmuletData> unfinished;
    EXPECT_FALSE(amulets->TryLockUnfinishedAmulet(unfinished));
}

TEST_F(Amulets, AtLoginAnUnfinishedOneIsNeverEquippedAndOneWithAnUnknownModifierIsSkipped) {
    Boot();
    const ResourceId charm(ConfigUtils::IdOf("amulets/StarCharm"));
    const ResourceId kestrel(ConfigUtils::IdOf("ships/Kestrel"));
    const ResourceId shield(ConfigUtils::IdOf("complexity_modifiers/ShieldedStart"));
    // Two records that login has to correct. The first is both equipped and in progress, and must
    // load as not equipped. The second is finished but names modifier 12345, which has no config,
    // and must be left out, so one amulet remains of two.
    client.Server().Change(Uid(), [&](Turn& turn) {
        *turn.Me().Model().amulets = {
            {.equipped = true,
             .amuletResId = charm,
             .shipResId = kestrel,
             .inprogress = true,
             .id = 1,
             .modifiers = std::vector{shield}},
            {.equipped = true,
             .amuletResId = charm,
             .shipResId = kestrel,
             .inprogress = false,
             .id = 2,
             .modifiers = std::vector{shield, ResourceId(12345)}},
        };
    });
    // Announced before the restart, because the load during the restart writes the line. The
    // number in it is the id of the amulet's config, not the record's id 2.
    client.ExpectLog("Please, restart app or need update server. (Amulet #" + std::to_string(charm.Id) + ")");
    client.AllowLog("12345.json"); // The config database's own report of the missing modifier.
    Runner::RestartApp("");
    client.WaitForRestart();
    client.WaitUntil(&ClientDriver::IsBooted);
    // The lobby's load finds the unfinished amulet and holds its lock, as its craft screen does.
    EXPECT_TRUE(ShopLocked());
    // Fetched again so that the checks below ask the manager that loaded the two records.
    amulets = AppContainerHolder::Container()->Get<IAmuletManager>();
    ASSERT_EQ(amulets->Amulets().size(), 1u);
    const Ptr<AmuletData> unfinished = amulets->Amulets()[0];
    EXPECT_FALSE(amulets->IsFinished(unfinished));
    EXPECT_FALSE(amulets->IsEquipped(unfinished));
    EXPECT_EQ(amulets->GetEquippedAmulet(ConfigId<ShipConfig>(kestrel)), nullptr);
    Ptr<AmuletData> locked;
    // The lobby holds the lock by now, so this also shows that locking a second time succeeds and
    // hands out the same amulet.
    EXPECT_TRUE(amulets->TryLockUnfinishedAmulet(locked));
    EXPECT_EQ(locked, unfinished);
    EXPECT_TRUE(ShopLocked());
    EXPECT_TRUE(CoopLocked()) << "co-op invitations wait with the shop";
}

TEST_F(Amulets, AFailedCraftHidesItsWaitAndOpensNothing) {
    Boot();
    // The Craft() helper would wait for an amulet that does not come, so the manager is called
    // directly. Its callback does not depend on the answer and comes even though the purchase is
    // refused.
    client.Server().Plan("BuyRequest", Fault::Refuse);
    bool called = false;
    amulets->Craft(Product("StarCharm"), {Owner::None(), [&] { called = true; }});
    EXPECT_TRUE(called);
    EXPECT_EQ(WaitWindowsUp(), 1) << "the purchase is waited for";
    client.WaitUntil([&] { return WaitWindowsUp() == 0; });
    // Half a second more after the wait has gone, so that an amulet or a lock that came late would
    // still be caught.
    client.Run(0.5f);
    EXPECT_TRUE(amulets->Amulets().empty());
    EXPECT_FALSE(ShopLocked());
    EXPECT_FALSE(CoopLocked()) << "co-op invitations wait with the shop";
}

TEST_F(Amulets, ACraftThatCannotBePaidForNeverCallsBack) {
    Boot();
    const ResourceId crystals = AppController::Currency()->CrystalCurrency()->Config()->ToResourceId();
    // Taking away exactly the count that the wallet holds leaves 0. The test then waits until the
    // client knows it too, so that the craft starts from an empty balance on both sides.
    client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, crystals, -Wallet::Count(turn, crystals)); });
    client.WaitUntil([&] { return Crystals() == 0; });
    bool called = false;
    amulets->Craft(Product("StarCharm"), {Owner::None(), [&] { called = true; }});
    // The currency prompt opens the crystal shop.
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<ShopsWindow>(); });
    EXPECT_FALSE(called);
    // The server holds no amulet either, so the craft stopped at the prompt and nothing was
    // bought.
    EXPECT_TRUE(OnServer().empty());
}

} // namespace
} // namespace corvane
