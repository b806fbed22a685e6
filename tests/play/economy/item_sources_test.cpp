/*
 * Checks which source a lacking item is given and what opening that source does, with a client
 * that runs against a local server. ItemSources boots the client, asks the factory or a single
 * manager for a source, and tells its kind by casting it. The effect of opening is read from the
 * scene, by counting active windows, and from the log lines. PassSource builds on that fixture
 * with a pass whose event still waits, and follows its activation when granted, refused or not yet
 * possible. Answers from the server show up once the client has run, so a run or a wait stands
 * between such an action and its check.
 */
#include "game/model/economy/items/sources/item_sources.h"

#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/economy/chests/chest_item_source.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/sources/item_source_factory.h"
#include "game/model/economy/items/sources/patrol_item_source.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/tournament/tournament_item_source.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/game_events/game_event_views.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/social/accounts_save_warning_view.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

// Where a lacking item can be had. The sample's Moth is the main item of the current chest and of the tournament,
// the Halcyon of the tournament alone, and the Vanta is sold in the shop from time to time and at the shipyard to a
// pilot with 80 crystals.

namespace corvane {
namespace {

Ptr<ItemConfig> Item(std::string_view path) {
    return ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path));
}

class ItemSources : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    // The factory decides from the state at the time of the call, so a test that changes the
    // wallet or the stores has to ask again for a new source. Passing true asks for a way to
    // collect the item's cards, as the store test does for the Wasp.
    static Ptr<IItemSource> SourceOf(std::string_view path, bool isCardCollect = false) {
        return AppContainerHolder::Container()->Get<ItemSourceFactory>()->Create(Item(path), isCardCollect);
    }

    // Counts the windows of type T that are active and open or opening. Opening counts too, so a
    // window can be seen straight after the call that shows it, while one that is closing or sits
    // under an inactive node does not count.
    template <class T>
    static int Open() {
        const auto found = World::Current().FindComponents<T>();
        return static_cast<int>(std::ranges::count_if(found, [](auto& window) {
            return window->Node().IsActiveInHierarchy() &&
                   (window->State() == WindowState::Open || window->State() == WindowState::Opening);
        }));
    }
    static int Indicators() { return Open<LoadWindow>(); }
    // Goes by activity alone, with no window state, so it tells how many popups show now and not
    // how often one was opened.
    static int Popups() {
        const auto found = World::Current().FindComponents<AccountsSaveWarningView>();
        return static_cast<int>(
            std::ranges::count_if(found, [](auto& view) { return view->Node().IsActiveInHierarchy(); }));
    }

    // GoogleTest builds a new fixture for each test, so each has a driver of its own.
    ClientDriver client;
};

TEST_F(ItemSources, TheCurrentChestComesFirstAndTellsItsTime) {
    const Ptr<IItemSource> source = SourceOf("drones/Moth");
    ASSERT_TRUE(source.As<ChestItemSource>()) << "before the tournament that lists it too";
    // Shows that the tournament could serve the Moth as well, so the cast above proves an order
    // and not just the lack of a rival.
    EXPECT_TRUE(AppContainerHolder::Container()->Get<TournamentManager>()->GetItemSource(Item("drones/Moth")));
    EXPECT_TRUE(source->Available());
    EXPECT_TRUE(source->IsLimited());
    EXPECT_TRUE(source->ButtonEnabled());
    EXPECT_EQ(source->ButtonTitle(), "Offer");
    // Holds only if two loads of the same path compare equal.
    EXPECT_EQ(source->Item(), Item("drones/Moth"));
    const TimeSpan left = source->Remaining();
    EXPECT_GT(left, TimeSpan::Zero);
    client.Clock.Advance(TimeSpan::FromHours(1));
    client.Run(1);
    EXPECT_LT(source->Remaining(), left);
}

// The pass lists the Moth too, and its screen can open: the pass offers the Moth, and the current chest still comes
// first.
TEST_F(ItemSources, TheCurrentChestComesBeforeAPassThatListsTheItemToo) {
    const Ref<IBattlePassManager> passes = AppContainerHolder::Container()->Get<IBattlePassManager>();
    // Asks the manager directly, past the factory, to show that the pass is a real rival to the
    // chest.
    const Ptr<IItemSource> pass = passes->GetItemSource(Item("drones/Moth"));
    ASSERT_TRUE(pass.As<UniversalEventItemSource>());
    EXPECT_TRUE(pass->Available());
    EXPECT_TRUE(SourceOf("drones/Moth").As<ChestItemSource>());
}

// The new pilot is in the running tournament; an item listed nowhere comes soon.
TEST_F(ItemSources, TheTournamentFollowsAndAnItemListedNowhereComesSoonUnlessTheShopSellsItAtTimes) {
    const Ptr<IItemSource> cup = SourceOf("ships/Halcyon");
    ASSERT_TRUE(cup.As<TournamentItemSource>());
    EXPECT_TRUE(cup->Available());
    EXPECT_EQ(cup->ButtonTitle(), "League Cup");
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    // Exact equality works because the clock does not move between the two readings: the client is
    // not run in between.
    EXPECT_EQ(cup->Remaining(), tournament->FinishTime() - AppController::Time()->SystemTimeUTC());
    EXPECT_EQ(tournament->GetItemSource(Item("drones/Wasp")), nullptr) << "not one of its main items";

    // The cases share one source type, so the title and the limited flag are what tells an item
    // listed nowhere from one the shop sells at times.
    struct Case {
        const char* Item;
        bool IsCardCollect;
        const char* Title;
        bool Limited;
    };
    for (const Case& test : {Case{"drones/Wasp", false, "Coming soon", true}, Case{"ships/Vanta", false, "Shop", false},
                             Case{"drones/Wasp", true, "Coming soon", true}}) {
        const Ptr<IItemSource> source = SourceOf(test.Item, test.IsCardCollect);
        ASSERT_TRUE(source.As<SoonItemSource>()) << test.Item;
        EXPECT_FALSE(source->ButtonEnabled()) << test.Item;
        EXPECT_FALSE(source->Available()) << test.Item;
        EXPECT_EQ(source->ButtonTitle(), test.Title) << test.Item;
        EXPECT_EQ(source->IsLimited(), test.Limited) << test.Item;
        EXPECT_THROW(source->Open(), StateError) << "the screens call it only on an available source";
    }
}

// The fleet's buy list sells the Vanta at once, but only while its shop item's condition holds.
TEST_F(ItemSources, AShipOnTheBuyListIsBoughtAtOnceWhileItsShopItemsConditionHolds) {
    ASSERT_TRUE(SourceOf("ships/Vanta").As<SoonItemSource>()) << "a new pilot lacks the crystals";
    const ResourceId crystals(ConfigUtils::IdOf("currencies/Crystals"));
    // The wallet takes a difference, not a total, so the current count is subtracted: a pilot with
    // 30 crystals gets 50 more, one with 100 loses 20, and both end at 80, the amount the shop
    // item's condition asks for.
    client.Server().Change(AppController::Server()->Uid().Id,
                           [&](Turn& turn) { Wallet::Change(turn, crystals, 80 - Wallet::Count(turn, crystals)); });
    // The change was made on the server; the client has to run before its own view of the wallet
    // can satisfy the condition.
    client.Run(1);

    const Ptr<IItemSource> source = SourceOf("ships/Vanta");
    const auto buyNow = source.As<BuyNowItemSource>();
    ASSERT_TRUE(buyNow);
    EXPECT_EQ(buyNow->ShopItem().ConfigId(), ConfigUtils::IdOf("shop_items/VantaBuyNow"));
    EXPECT_TRUE(source->Available());
    EXPECT_TRUE(source->ButtonEnabled());
    EXPECT_FALSE(source->IsLimited());
    // The greatest time span stands for no end, in line with the source not being limited.
    EXPECT_EQ(source->Remaining(), TimeSpan::MaxValue);
    EXPECT_EQ(source->ButtonTitle(), "Buy now");
    EXPECT_EQ(source->Description(), "Sold at the shipyard to pilots who can pay for it.");
    // Built by hand with the same shop item, so the item is the one thing that differs: the text
    // for a ship comes from the sale, the text for a booster does not.
    EXPECT_EQ(BuyNowItemSource(Item("boosters/ShieldBooster"), buyNow->ShopItem()).Description(),
              "Not in your hangar yet")
        << "an item that is no ship";

    source->OpenPopup();
    client.Run(1);
    EXPECT_EQ(client.Lines.Count(R"(logs Offer: {"offer":"UnlockShipOffer","item":"VantaBuyNow")"), 1)
        << "the server hears of the offer once";
    // Being available does not make this call valid here: a purchase source goes through
    // OpenPopup, and Open throws even while the ship can be bought.
    EXPECT_THROW(source->Open(), StateError);
}

// A store that sells the drone's blueprints: the source's button goes to the shops window through the router.
TEST_F(ItemSources, ACardOnSaleInAStoreLeadsToTheShopsWindow) {
    // The configs link to each other by id: store 9163 lists shop item 9162, whose reward 9161 is
    // the Wasp's card. The source is found by following that chain, so each number must match the
    // id its config was created with.
    const auto reward = ResourceSystem::Create<RewardItem>("Test/WaspCards", 9161);
    reward->Config = ItemConfigLinkSafe(ConfigId<ItemConfig>(ConfigUtils::IdOf("evolution_cards/WaspCard")));
    const auto product = ResourceSystem::Create<ShopItemConfig>("Test/WaspCardsForSale", 9162);
    product->Reward = IRewardObjectLinkSafe(ConfigId<IRewardObject>(9161));
    StoreItemInfo entry;
    entry.Item = ShopItemConfigLinkSafe(ConfigId<ShopItemConfig>(9162));
    StoreBlockInfo block;
    block.Items = std::vector<std::optional<StoreItemInfo>>{entry};
    block.Max = 1;
    ResourceSystem::Create<StoreConfig>("Test/BlueprintStore", 9163)->Blocks =
        std::vector<std::optional<StoreBlockInfo>>{block};
    // The list of shops belongs to a shared config, so the destructor puts it back even when an
    // ASSERT leaves the test early. Left in place, the added store could give a source to the
    // Wasp's cards in the test that expects them to come soon. The copy is read through the
    // reference, so the reference has to be declared first.
    struct Restore {
        std::vector<StoreConfigLinkSafe>& shops;
        std::vector<StoreConfigLinkSafe> before = shops;
        ~Restore() { shops = before; }
    } restore{ShopManagerConfig::Instance()->ShopConfigs};
    // Creating the store is not enough: it has to be in this list before the source is asked for.
    restore.shops.push_back(StoreConfigLinkSafe(ConfigId<StoreConfig>(9163)));

    const Ptr<IItemSource> source = SourceOf("drones/Wasp", true);
    ASSERT_TRUE(source.As<ShopItemSource>());
    ASSERT_TRUE(source->Available());
    source->OpenPopup();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<ShopsWindow>(); });
    EXPECT_EQ(client.Lines.Count("the shops window on"), 0) << "the source goes through the router";
}

// The craft window drops a source right after opening it: the patrol's answer still hides the indicator and opens the
// missions, here the save-warning popup, since the sample's patrol has no missions screen.
TEST_F(ItemSources, APatrolSourceOpensItsMissionsAfterItsHolderHasDroppedIt) {
    const Ptr<ModeConfig> patrol = ResourceSystem::Load<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol"));
    patrol->MissionsPresenter =
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("accounts_save_warning/AccountsSaveWarning"));
    // Taken from the mode manager, since the factory answers the Halcyon with the tournament.
    Ptr<IItemSource> source = AppController::Mode()->GetItemSource(Item("ships/Halcyon"));
    ASSERT_TRUE(source.As<PatrolItemSource>());
    EXPECT_TRUE(source->Available());
    EXPECT_TRUE(source->IsLimited());
    EXPECT_GT(source->Remaining(), TimeSpan::Zero);
    source->Open();
    // The indicator is up at once, before the client runs and the patrol's answer can be handled.
    EXPECT_EQ(Indicators(), 1);
    // Drops the test's reference while the answer is still awaited. Whatever handles the answer
    // must not count on the caller to keep the source alive, or the indicator would stay and no
    // missions would open.
    source = nullptr;
    client.Run(3);
    EXPECT_EQ(Indicators(), 0);
    EXPECT_EQ(Popups(), 1);
}

// A pass whose event waits for its screen, and that opens the save-warning popup, which nothing else opens here.
class PassSource : public ItemSources {
protected:
    void SetUp() override {
        // The base has to go first: it boots the client, and the clock, the event manager and the
        // configs below are used on a booted client.
        ItemSources::SetUp();
        client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc)); // Friday: the convoy waits.
        client.Run(1);
        convoy = AppController::GameEvent()->GameEvent(
            ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/WeekendConvoy")));
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on an
        // event that waits for activation.
        ASSERT_EQ(convoy->Status(), GameEventStatus::CanActivate);
        pass = ResourceSystem::Create<BattlePassConfig>("battle_passes/ProbeConvoyPass");
        pass->GameEvent = ConfigId<AbstractGameEventConfig>(convoy->Config());
        pass->ActiveGameEvent = pass->GameEvent;
        pass->AvailablePresenterCondition = Make<Condition>();
        // A forced condition gives the forced value whatever the pilot's state, so a test can
        // switch the pass between openable and not by changing one flag.
        pass->AvailablePresenterCondition->ForceResult = true;
        pass->AvailablePresenterCondition->ForceResultValue = true;
        pass->BattlePassPresenter =
            ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("accounts_save_warning/AccountsSaveWarning"));
        // Made directly because the factory would answer the Moth with the current chest, and
        // because the source must use this probe pass.
        source = Make<UniversalEventItemSource>(Item("drones/Moth"), pass,
                                                AppContainerHolder::Container()->Get<IGameEventManager>());
        ASSERT_TRUE(source->Available());
    }

    Ref<IGameEventData> convoy;
    Ptr<BattlePassConfig> pass;
    Ptr<UniversalEventItemSource> source;
};

// A pass that cannot be opened yet shows the banner of its not-available presenter over its active event.
TEST_F(PassSource, APassThatCannotBeOpenedYetShowsItsNotAvailableBanner) {
    // The source shares this config and reads the condition when it is opened, so a change made
    // after SetUp still counts.
    pass->AvailablePresenterCondition->ForceResultValue = false;
    pass->NotAvailablePresenterCondition = Make<Condition>();
    pass->NotAvailablePresenterCondition->ForceResult = true;
    pass->NotAvailablePresenterCondition->ForceResultValue = true;
    pass->NotAvailablePresenter = GameEventPresenterConfigLinkSafe(
        ConfigId<AbstractGameEventPresenterConfig>(ConfigUtils::IdOf("game_event_presenters/WeekendConvoyBanner")));
    source->Open();
    client.Run(1);
    EXPECT_EQ(Open<SimpleGameEventWindow>(), 1);
    EXPECT_EQ(Indicators(), 0) << "nothing is switched on";
    // Showing the banner must leave the event as it was: no activation is asked for.
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
}

TEST_F(PassSource, AnActivationShowsOneIndicatorAndOpensThePassOnceTheEventRuns) {
    source->Open();
    client.Run(2);
    EXPECT_EQ(convoy->Status(), GameEventStatus::Active);
    EXPECT_EQ(Indicators(), 0);
    EXPECT_EQ(Popups(), 1);
    // Announces a change by hand, with the event already running. The handler that opened the pass
    // must be gone by now. The log is counted, not the popups on screen, because it also tells of
    // an opening that is no longer visible.
    convoy->ChangeEvent(*convoy);
    client.Run(1);
    EXPECT_EQ(client.Lines.Count("Opening window Assets/Bundles/ui/windows/popup_shell"), 1)
        << "a later change opens nothing";
}

// The server does not announce a refused activation: the indicator ends after its wait, and an activation that comes
// after that opens nothing.
TEST_F(PassSource, ARefusedActivationEndsTheWaitAfterThirtySecondsAndALaterOneOpensNothing) {
    // Set before Open, which sends the request. It covers one request, as the later activation is
    // granted without a new plan.
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    source->Open();
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate) << "refused";
    // Together with the run of 1 above this stops 2 short of the wait: for a wait of 30 that is 1
    // + 27 = 28, with the indicator still up. The next run of 3 reaches 31, just past the end. The
    // two checks thus pin the length of the wait from both sides.
    client.Run(UniversalEventItemSource::ActivationWait - 3);
    EXPECT_EQ(Indicators(), 1);
    client.Run(3);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    convoy->Activate(); // Granted this time, after the wait.
    client.Run(2);
    // Proves that the event did change to active, so the missing popup below means that nobody was
    // listening any more, not that nothing happened.
    ASSERT_EQ(convoy->Status(), GameEventStatus::Active);
    EXPECT_EQ(Popups(), 0) << "the handler went with the wait";
}
} // namespace
} // namespace corvane
