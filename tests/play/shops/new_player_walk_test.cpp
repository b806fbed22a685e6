#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/chests/chest_offer_presenter.h"
#include "game/presentation/screens/chests/chest_window.h"
#include "game/presentation/screens/chests/chests_result_window.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/map_node.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/offers/double_offer_popup.h"
#include "game/presentation/screens/offers/starter_offer_popups.h"
#include "game/presentation/screens/offers/unlock_ship_popup.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "game/presentation/screens/shops/daily_rewards_tab.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/offerwall_popup.h"
#include "game/presentation/screens/shops/premium_popup.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
Ref<T> Shown() {
    for (const Ref<T>& view : World::Current().FindComponents<T>())
        if (view->Node().IsActiveInHierarchy())
            return view;
    return nullptr;
}

ShopsWindow* Shops() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
}

Ref<StoreTab> Store() {
    ShopsWindow* shops = Shops();
    return shops && shops->Content() ? shops->Content()->GetComponent<StoreTab>() : nullptr;
}

// The sample announces its chests to pilots past the first level; here a new pilot is announced to at once.
const SampleVariant& ChestAnnounced() {
    static const SampleVariant game({{"configs/chest_offer_presenters.yaml", R"(
type: ChestOfferPresenterConfig
records:
  LobbyChestsAnnouncement: {ChestQueue: LobbyChests, Prefab: chest_offer_popup}
)"}});
    return game;
}

// The crystals that an opening's rewards granted.
int32_t GrantedCrystals(const ChestsResultWindowData& data) {
    int32_t crystals = 0;
    for (const Ptr<OpenLootBoxReward>& entry : data.Rewards)
        if (const Ptr<RewardResultCurrency> currency = entry->Reward().As<RewardResultCurrency>())
            if (currency->Config == CurrencyNamed("Crystals"))
                crystals += currency->Value;
    return crystals;
}

// The node of a point of the chapter that the lobby shows.
Ref<StoryMapNode> StoryNode(int32_t number) {
    const Ref<SceneController> controller = AppController::Scene()->Controller();
    const Ref<SubScene> scene = controller ? controller->FindSubScene(controller->ActiveSubScene()) : nullptr;
    const Ref<StoryMapSpace> space = scene ? scene->Node().GetComponent<StoryMapSpace>() : nullptr;
    if (space)
        for (const Ref<MapNode>& node : space->Nodes())
            if (const Ref<StoryMapNode> story = node.As<StoryMapNode>(); story && story->Number() == number)
                return story;
    return nullptr;
}

template <class T>
Ref<T> ScreenIs() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<T>(dynamic_cast<T*>(screen.Get())) : nullptr;
}

class NewPlayerWalk : public testing::Test {
protected:
    // Taps the middle of the screen until the rewards have been seen.
    void SeeRewards() {
        client.WaitUntil([] { return Shown<CommonRewardsPopup>() != nullptr; });
        for (int taps = 0; taps < 30 && Shown<CommonRewardsPopup>(); ++taps) {
            client.TapAt({270, 480});
            client.Run(0.5f);
        }
        ASSERT_EQ(Shown<CommonRewardsPopup>(), nullptr);
    }

    // Turns the store's offers by the pager's arrow to the offer's tile, and taps it.
    void TapOffer(std::string_view store) {
        const ConfigId<OfferStoreConfig> wanted(ConfigUtils::IdOf(std::string("stores/") + std::string(store)));
        for (int turns = 0; turns < 10; ++turns) {
            const Ref<OffersPanel> panel = Store()->OffersPanel();
            const auto* page = dynamic_cast<OfferScrollItem*>(panel->Scroll()->CurrentPageItem().Get());
            if (page && page->View() && page->View()->Offer() &&
                page->View()->Offer()->Config()->ConfigId() == wanted.Id && !panel->Scroll()->Moving()) {
                client.Tap(Ref<SceneObject>(&page->View()->Node()));
                return;
            }
            client.Tap(panel->Scroll()->Node().Find("Next"));
            client.Run(0.6f);
        }
        FAIL() << "no tile for " << store;
    }

    int32_t Held(std::string_view item) {
        int32_t count = 0;
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            count = Inventory::Count(turn.Me().Model(), ResourceId(ConfigUtils::IdOf(std::string(item))));
        });
        return count;
    }

    DateTime PremiumOnServer() {
        DateTime end;
        client.Server().Change(AppController::Server()->Uid().Id,
                               [&](Turn& turn) { end = turn.Me().Player().Premium; });
        return end;
    }

    Rank RankOnServer(std::string_view item) {
        Rank rank = Rank::None;
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            for (const ServerData::Item& held : OrEmpty(turn.Me().Model().items))
                if (held.Config == ResourceId(ConfigUtils::IdOf(std::string(item))))
                    rank = held.Rank;
        });
        return rank;
    }

    ClientDriver client;
};

// A new pilot's account, from the lobby and back by taps alone: the shop button, a good of the hangar store for
// coins, the Halcyon's starter offer through the test store, a double pack for coins, the ace wing for coins, the
// Kestrel's rank-up for crystals, the energy block's pack for crystals, today's daily reward, and the crystal tab's
// pack and the premium day through the test store. The server holds each purchase once.
TEST_F(NewPlayerWalk, FromTheLobbyThroughTheShopAndItsOffersAndBack) {
    client.Boot();
    const Ptr<ShopItemConfig> halcyon =
        ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/OfferStarterHalcyon"));
    client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(halcyon) != "???"; });
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
    client.Tap("Frame/Body/Ok");
    client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
    client.Tap("Side/Shop");
    client.WaitUntil([] { return Store() != nullptr; });
    client.Run(1);
    ASSERT_EQ(CurrencyOnServer(client, "Coins"), 500);
    ASSERT_EQ(CurrencyOnServer(client, "Crystals"), 20);

    // The hangar store's crystal tin, for 200 coins.
    const Ref<StoreStack> hangar =
        Store()->Stack(ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf("stores/HangarStore")));
    const Ref<StoreStackItem> tin = hangar->Tile(ConfigUtils::IdOf("shop_items/StoreCrystalTin"));
    ASSERT_TRUE(tin);
    client.Tap(Ref<SceneObject>(&tin->PriceButton()->Node()));
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 300);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);

    // The Halcyon's starter offer, through the test store.
    TapOffer("StarterHalcyonDeal");
    client.WaitUntil([] { return Shown<StarterOfferAbcPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap("$1.99");
    client.WaitUntil([] { return Shown<StarterOfferAbcPopup>() == nullptr; });
    SeeRewards();
    EXPECT_EQ(Held("ships/Halcyon"), 1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 80);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 900);

    // The scout's double pack, for 150 coins.
    TapOffer("DoubleDeal");
    client.WaitUntil([] { return Shown<DoubleOfferPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return Shown<DoubleOfferPopup>() == nullptr; });
    SeeRewards();
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 900 - 150 + 100);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 90);

    // The ace wing, for 400 coins.
    TapOffer("StarterWingDeal");
    client.WaitUntil([] { return Shown<StarterOfferPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return Shown<StarterOfferPopup>() == nullptr; });
    SeeRewards();
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 850 - 400 + 100);
    EXPECT_EQ(Held("ship_skins/KestrelAce"), 1);
    EXPECT_EQ(Held("drones/Moth"), 1);

    // The Kestrel's rank-up, for 45 crystals; its evolution screen follows the rewards, and back leads to the shop.
    TapOffer("KestrelRankDeal");
    client.WaitUntil([] { return Shown<UnlockShipPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Frame/Body/Evolution/Sale");
    client.WaitUntil([] { return Shown<UnlockShipPopup>() == nullptr; });
    SeeRewards();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EvolutionWindow>(); });
    client.Run(1);
    client.Back();
    client.WaitUntil([] { return Store() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(RankOnServer("ships/Kestrel"), Rank::B);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 90 + 10 - 45) << "the wing's handful, less the rank-up";

    // The energy block's pack, for 10 crystals.
    const int32_t energy = CurrencyOnServer(client, "Energy");
    client.Tap(Store()->EnergyStack()->Node().Find("Buy"));
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 55 - 10);
    EXPECT_GT(CurrencyOnServer(client, "Energy"), energy);

    // Today's reward of the daily tab.
    client.Tap("Safe/Tabs/Daily");
    client.WaitUntil(
        [] { return Shops() && Shops()->Content() && Shops()->Content()->GetComponent<DailyRewardsView>(); });
    client.Run(0.5f);
    const Ref<DailyRewardsView> daily = Shops()->Content()->GetComponent<DailyRewardsView>();
    const Ref<DailyRewardsItem> today =
        daily->Items()[static_cast<size_t>(AppController::DailyBonus()->CurrentIndex())];
    client.Tap(today->GetButton());
    client.WaitUntil([] { return !AppController::DailyBonus()->HasReward(); });
    client.Run(3);
    for (int taps = 0; taps < 30 && Shown<CommonRewardsPopup>(); ++taps) {
        client.TapAt({270, 480});
        client.Run(0.5f);
    }
    const int32_t crystals = CurrencyOnServer(client, "Crystals");

    // The crystal tab's fifty through the test store, and the premium day.
    client.Tap("Safe/Tabs/Crystals");
    client.WaitUntil([&] { return client.CanTap("$7.99"); });
    client.Tap("$7.99");
    SeeRewards();
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 50);
    client.Tap("Details");
    client.WaitUntil([] { return Shown<PremiumPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap("$4.99");
    SeeRewards();
    EXPECT_GT(PremiumOnServer(), AppController::Time()->SystemTimeUTC().AddDays(29.9)) << "thirty days of premium";
    client.Back();
    client.WaitUntil([] { return Shown<PremiumPopup>() == nullptr; });

    // Back to the lobby.
    client.Tap("Safe/Header/Back");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<PlayWindow>(); });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 50 + 300)
        << "the pack and premium's crystals at once, nothing paid twice on the way back";
}

// The same new pilot's chest, offer wall, wallet and energy, by taps: the lobby's announcement leads to the Starfall
// chest, opened once and then ten times, each paid once; what the offer wall paid in meanwhile opens its popup on the
// way back, collected once as crystals; the header's "+" shows the wallet; and a briefing without energy opens the
// energy popup, whose refill is paid once, after which play starts the mission.
TEST_F(NewPlayerWalk, AChestOnceAndTenTimesTheOfferWallTheWalletAndTheEnergyForAMission) {
    client.ServerSetup.AllowsCheats = true;
    client.Options.Package = client.ServerSetup.Package = ChestAnnounced().Package();
    client.Boot();
    client.WaitUntil([] { return Shown<ChestOfferView>() != nullptr; });
    AddCurrency(client, "Crystals", 330 - HeldCurrency("Crystals"));
    client.Run(1);

    // The announcement's chest, opened once: its first opening is free after a video.
    client.Tap("Take a look");
    client.WaitUntil([] { return ScreenIs<ChestWindow>() != nullptr; });
    client.Run(1);
    client.Tap(Ref<SceneObject>(&ScreenIs<ChestWindow>()->Buy()->Node()));
    client.Run(3);
    ASSERT_TRUE(ScreenIs<ChestWindow>()) << "the video has played on the chest";
    client.Tap(Ref<SceneObject>(&ScreenIs<ChestWindow>()->Buy()->Node()));
    client.WaitUntil([] { return ScreenIs<ChestsResultWindow>() != nullptr; });
    Ref<ChestsResultWindow> results = ScreenIs<ChestsResultWindow>();
    const auto rolled = [&] {
        return !results->Rolling() && !results->Block()->DroppedSlots().empty() && !results->Block()->InCollect();
    };
    client.WaitUntil(rolled);
    client.Run(1);
    ASSERT_TRUE(results->Controls().MultiButton->ClickEnabled);
    ASSERT_EQ(results->Data()->Rewards.size(), 1u);
    const int32_t afterOne = 330 + GrantedCrystals(*results->Data());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), afterOne) << "one opening, which took nothing";

    // Then ten at once, for 300, from the results.
    client.Tap(Ref<SceneObject>(&results->Controls().MultiButton->Node()));
    client.WaitUntil([&] { return results->Data()->Rewards.size() == 10u; });
    client.WaitUntil(rolled);
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), afterOne - 300 + GrantedCrystals(*results->Data()))
        << "ten openings, paid once";
    EXPECT_TRUE(results->Data()->AdditionalReward()) << "ten at once bring the bonus pouch";

    // Meanwhile the offer wall has paid in, which the lobby's base menu shows by itself; back there, past whatever
    // greets a new pilot, its popup is collected once as crystals.
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    AddCurrency(client, "WallPoints", 25);
    client.Tap(Ref<SceneObject>(&results->Controls().BackButton->Node()));
    client.WaitUntil([] { return ScreenIs<ChestWindow>() != nullptr; });
    client.Run(1);
    client.Back();
    client.WaitUntil([] { return ScreenIs<PlayWindow>() != nullptr; });
    bool collected = false;
    for (int steps = 0; steps < 20 && !(collected && client.CanTap("Safe/Header/Currencies")); ++steps) {
        client.Run(1);
        if (Shown<OfferwallPopup>() && client.CanTap("Frame/Body/Collect")) {
            client.Tap("Frame/Body/Collect");
            collected = true;
        } else if (client.CanTap("Frame/Body/Ok")) {
            client.Tap("Frame/Body/Ok");
        }
    }
    ASSERT_TRUE(collected) << "the offer wall's popup opened on the base menu";
    client.WaitUntil([] { return Shown<OfferwallPopup>() == nullptr; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 25);
    EXPECT_EQ(CurrencyOnServer(client, "WallPoints"), 0);

    // The wallet from the header's "+".
    client.Tap("Safe/Header/Currencies");
    client.WaitUntil([] { return Shown<CurrenciesPopup>() != nullptr; });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return Shown<CurrenciesPopup>() == nullptr; });

    // The first point's briefing without energy: the energy popup's refill, then the mission.
    const int32_t uid = AppController::Server()->Uid().Id;
    const ResourceId energy(CurrencyNamed("Energy").Id);
    client.Server().Change(uid, [&](Turn& turn) { Wallet::Change(turn, energy, -Wallet::Count(turn, energy)); });
    client.WaitUntil([] { return HeldCurrency("Energy") == 0; });
    int started = 0;
    Object owner;
    AppController::Mode()->ModeMissionStartEvent.Add(&owner, [&](const Ptr<ModeConfig>&) { ++started; });
    client.WaitUntil([&] { return client.CanTap("PLAY"); });
    client.Tap("PLAY");
    client.WaitUntil([] { return StoryNode(1) != nullptr; });
    client.Run(1.5f);
    client.Tap(Ref<SceneObject>(&StoryNode(1)->Node()));
    client.WaitUntil([] { return ScreenIs<BriefingWindow>() && ScreenIs<BriefingWindow>()->PlayButton; });
    client.Run(1);
    const Ref<BriefingWindow> briefing = ScreenIs<BriefingWindow>();
    client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node()));
    client.WaitUntil([] { return Shown<EnergyBuyPopup>() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(started, 0) << "nothing starts without energy";
    const int32_t beforeRefill = CurrencyOnServer(client, "Crystals");
    client.Tap("Buttons/Buy");
    client.WaitUntil([] { return Shown<EnergyBuyPopup>() == nullptr; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), beforeRefill - 10) << "the refill, paid once";
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 10);
    EXPECT_EQ(ScreenIs<BriefingWindow>(), briefing) << "the popup closes onto the briefing";
    client.WaitUntil([] { return HeldCurrency("Energy") == 10; });
    client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node()));
    client.WaitUntil([&] { return started == 1; });
    EXPECT_LT(CurrencyOnServer(client, "Energy"), 10) << "the mission took its energy";
    AppController::Mode()->ModeMissionStartEvent.RemoveAll(&owner);
}

} // namespace
} // namespace corvane
