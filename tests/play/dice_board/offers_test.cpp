#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"
#include "game/presentation/screens/dice_board/dice_board_offers.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/shop/offer_feature_view.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "play/dice_board/dice_board_scenes.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

// The nebula run's offers, reached by taps from its board on the Friday of the sample's spring season: the tile of
// the run's supplies opens a page for each of its two packs, and the star gate beside the start offers the run's pass.
// The rolls, and with them the offers, end at 23:00.

namespace corvane {
namespace {

using namespace DiceBoardScenes;

constexpr std::string_view OffersBoardButton = "Safe/Footer/DiceBoard/Button";
constexpr std::string_view SuppliesTile = "Run supplies";
constexpr std::string_view PassGate = "PassGate/Face/Tap";
constexpr std::string_view PageBuy = "Buy";

// The sample with the offers bound to the weekend convoy, which still waits for its switch on Friday: their purchases
// must switch it on first.
const SampleVariant& OffersOnTheConvoy() {
    static const SampleVariant game({{"configs/dice_board_offers_presenters.yaml", R"(
records:
  NebulaAugOffers:
    type: DedurazudAugOffersPresenterConfig
    OfferConfig: NebulaAugDeal
    AugOfferParams:
      - {Prefab: dice_board_aug_offer_page, Title: dice_offer_shards_title, SubTitle: dice_offer_shards_subtitle}
      - {Prefab: dice_board_aug_offer_page_keys, Title: dice_offer_keys_title, SubTitle: dice_offer_keys_subtitle}
    RoundPageItem: dice_board_aug_offer_scroll_item
    FeatureItem: offer_windows/offer_feature_line
    GameEvent: WeekendConvoy
    ActiveRule: ConvoyDays
    Prefab: dice_board_aug_offers_popup
  NebulaPassWindow:
    type: DedurazudBattlePassOfferPresenterConfig
    OfferConfig: NebulaPassDeal
    BonusBoxItem: NebulaStarBox
    FeaturesReward: offer_features_entry
    GameEvent: WeekendConvoy
    ActiveRule: ConvoyDays
    Prefab: dice_board_pass_offer_window
)"}});
    return game;
}

class DiceBoardOffers : public testing::Test {
protected:
    explicit DiceBoardOffers(DateTime now = DiceBoardScenes::Friday) {
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
        client.Clock.Set(now);
        client.AllowLog("the lobby camera");
    }

    void SetUp() override {
        client.Boot();
        ASSERT_TRUE(DiceBoardScenes::ToTheStoryMap(client));
        client.WaitUntil([&] { return client.CanTap(OffersBoardButton); });
        client.Tap(OffersBoardButton);
        client.WaitUntil([] { return Board() && Map() && !Map()->Moving(); });
        client.WaitUntil([&] { return client.CanTap(SuppliesTile); });
    }

    // The page on show of the supplies' popup: the one in the middle of the screen.
    static Ref<DedurazudAugOfferView> ShownPage() {
        Ref<DedurazudAugOfferView> shown;
        float best = 0;
        for (const Ref<DedurazudAugOfferView>& page : World::Current().FindComponents<DedurazudAugOfferView>()) {
            if (!page->Node().IsActiveInHierarchy())
                continue;
            const float off = std::abs(Hands::PointOf(Ref<SceneObject>(&page->Node())).x - Screen::Width() * 0.5f);
            if (!shown || off < best) {
                shown = page;
                best = off;
            }
        }
        return shown;
    }

    void OpenSupplies() {
        client.Tap(SuppliesTile);
        client.WaitUntil([] { return OpenWindow<CommonPopupContainerView>() && ShownPage(); });
        client.Run(0.5f);
    }

    void StoreOutcome(const std::string& outcome) {
        client.Options.Settings["TestStore.Outcome"] = outcome;
        LaunchSettings::Set("TestStore.Outcome", outcome);
    }

    ClientDriver client;
};

std::vector<std::string> FeatureTexts(const DedurazudAugOfferView& page) {
    std::vector<std::string> texts;
    for (const Ref<OfferFeatureView>& line : page.Features())
        texts.push_back(line->Node().GetComponentInChildren<Label>()->Text());
    return texts;
}

// Each pack has its page: its titles, what it gives with its count, its feature lines, the store's price and the time
// left of the rolls (13 hours to 23:00, not the months of the run). The second page buys the key chest once, however
// often buy is pressed, and the rewards popup lists the keys.
TEST_F(DiceBoardOffers, TheSuppliesShowAPageForEachPackAndBuyTheShownOneOnce) {
    OpenSupplies();
    Ref<SceneObject> page(&ShownPage()->Node());
    EXPECT_EQ(TextAt(page, "Title"), "Shard cache");
    EXPECT_EQ(TextAt(page, "SubTitle"), "For the charm forge");
    EXPECT_EQ(TextAt(page, "Description"), "12 charm shards, enough for two charms");
    EXPECT_EQ(FeatureTexts(*ShownPage()),
              (std::vector<std::string>{"Two nebula charms to forge", "New abilities for your ships",
                                        "Sold only while the rolls run"}));
    EXPECT_EQ(TextAt(page, "Buy"), "$2.99");
    EXPECT_EQ(TextAt(page, "Timer/Text"), "Ends in 12h 59m");

    client.Tap("Pager/Next");
    client.WaitUntil(
        [&] { return ShownPage() && TextAt(Ref<SceneObject>(&ShownPage()->Node()), "Title") == "Key chest"; });
    client.Run(0.5f);
    page = Ref<SceneObject>(&ShownPage()->Node());
    EXPECT_EQ(TextAt(page, "Description"), "30 nebula keys to open boxes with");
    EXPECT_EQ(FeatureTexts(*ShownPage()).front(), "Opens three nebula boxes");
    EXPECT_EQ(TextAt(page, "Buy"), "$1.99");

    const Ref<DedurazudAugOfferView> shown = ShownPage();
    client.Tap(page->Find(PageBuy));
    shown->ActionBuy(); // Presses that reach the button before the loading window covers it.
    shown->ActionBuy();
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 30) << "one key chest";
    EXPECT_EQ(CurrencyOnServer(client, "CharmShards"), 0) << "not the page before";
    EXPECT_FALSE(OpenWindow<CommonPopupContainerView>()) << "the popup closes";
    EXPECT_EQ(Indicators(), 0);
}

// A purchase that the store turns down closes the popup without a rewards popup and costs nothing; the board stays
// usable, and the next purchase of the same pack goes through once.
TEST_F(DiceBoardOffers, AFailedPurchaseClosesThePopupAndLeavesTheBoardUsable) {
    StoreOutcome("failed");
    OpenSupplies();
    client.Tap(Ref<SceneObject>(ShownPage()->Node().Find(PageBuy)));
    client.WaitUntil([] { return !OpenWindow<CommonPopupContainerView>(); });
    client.Run(1);
    EXPECT_FALSE(RewardsPopup());
    EXPECT_EQ(Indicators(), 0);
    EXPECT_EQ(CurrencyOnServer(client, "CharmShards"), 0);
    EXPECT_TRUE(client.CanTap(SuppliesTile)) << "the board is usable";

    StoreOutcome("");
    OpenSupplies();
    client.Tap(Ref<SceneObject>(ShownPage()->Node().Find(PageBuy)));
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "CharmShards"), 12) << "one shard cache";
}

// A purchase that the store keeps pending: its indicator goes after 30 seconds and the board is usable again, while
// the purchase goes on and a second tap starts no other.
TEST_F(DiceBoardOffers, AnUnansweredPurchaseLeavesTheBoardUsable) {
    StoreOutcome("pending");
    client.Tap(PassGate);
    client.WaitUntil([] { return OpenWindow<DedurazudBattlePassOfferView>() != nullptr; });
    const Ref<SceneObject> buy(OpenWindow<DedurazudBattlePassOfferView>()->Node().Find("Frame/Body/Buy"));
    client.Tap(buy);
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    client.Run(DedurazudOfferPurchase::PurchaseWait - 3);
    EXPECT_EQ(Indicators(), 1);
    client.Run(3);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    client.Tap(buy);
    client.Run(1);
    EXPECT_EQ(client.Lines.Count("[SHOP] Buy: (config=Assets/Editor/Configs/shop_items/NebulaPassOffer"), 1);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaStars"), 0);

    client.Back();
    client.WaitUntil([] { return !OpenWindow<DedurazudBattlePassOfferView>(); });
    client.Run(0.5f);
    client.Tap("Safe/Footer/Roll/Button");
    client.WaitUntil([] { return Map()->Moving(); });

    // The store charges the pass at the next start: once.
    StoreOutcome("");
    Runner::RestartApp("");
    client.WaitForRestart();
    client.WaitUntil([] { return HeldCurrency("NebulaStars") == 20; });
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaStars"), 20) << "one pass";
}

// The star gate offers the pass with the star boxes that the stars held would open with it: none shown without
// stars, 2 with 25 at 10 a box. Bought once, it unlocks the star boxes, and the rewards popup tells its features
// rather than listing the ticket.
TEST_F(DiceBoardOffers, TheStarGateSellsThePassWithTheStarBoxesItWouldOpen) {
    client.Tap(PassGate);
    client.WaitUntil([] { return OpenWindow<DedurazudBattlePassOfferView>() != nullptr; });
    Ref<SceneObject> window(&OpenWindow<DedurazudBattlePassOfferView>()->Node());
    EXPECT_FALSE(window->Find("Frame/Body/Boxes")->IsActive()) << "no stars";
    EXPECT_EQ(TextAt(window, "Frame/Body/Buy"), "$4.99");
    EXPECT_EQ(TextAt(window, "Frame/Body/Timer/Text"), "Ends in 12h 59m");
    client.Back();
    client.WaitUntil([] { return !OpenWindow<DedurazudBattlePassOfferView>(); });

    AddCurrency(client, "NebulaStars", 25);
    client.Run(1);
    client.Tap(PassGate);
    client.WaitUntil([] { return OpenWindow<DedurazudBattlePassOfferView>() != nullptr; });
    window = Ref<SceneObject>(&OpenWindow<DedurazudBattlePassOfferView>()->Node());
    EXPECT_TRUE(window->Find("Frame/Body/Boxes")->IsActive());
    EXPECT_EQ(TextAt(window, "Frame/Body/Boxes/Count"), "2");

    const Ref<DedurazudBattlePassOfferView> view = OpenWindow<DedurazudBattlePassOfferView>();
    client.Tap(window->Find("Frame/Body/Buy"));
    view->ActionBuy();
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaStars"), 45) << "one pass";
    EXPECT_TRUE(RewardsPopup()->CurrentItem().Is<OfferFeaturesRewardView>());
    EXPECT_TRUE(client.Sees("Star boxes unlocked"));
    const Ptr<ShopItemConfig> starBox =
        ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/NebulaStarBox"));
    EXPECT_TRUE(starBox->Condition->Check()) << "the ticket unlocks the star boxes";
}

// Star boxes that wait behind the lock lead from the boxes screen to the pass, which takes the boxes screen's place.
TEST_F(DiceBoardOffers, TheBoxesScreenOffersThePassForTheStarBoxesThatWait) {
    AddCurrency(client, "NebulaStars", 25);
    AddCurrency(client, "NebulaKeys", 10); // The board's boxes button shows while a box opens.
    client.WaitUntil([&] { return client.CanTap("Safe/Top/Boxes"); });
    client.Tap("Safe/Top/Boxes");
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Offer/Stars/Button"); });
    client.Tap("Frame/Body/Offer/Stars/Button");
    client.WaitUntil([] { return OpenWindow<DedurazudBattlePassOfferView>() != nullptr; });
    EXPECT_EQ(TextAt(Ref<SceneObject>(&OpenWindow<DedurazudBattlePassOfferView>()->Node()), "Frame/Body/Boxes/Count"),
              "2");
}

// The offers bound to an event that still waits for its switch: a refused switch is never announced, so the wait
// ends after 30 seconds with the board usable and nothing bought, and a switch that comes later buys nothing either.
// A switch that the server grants buys the page on show once.
class DiceBoardOffersOnTheConvoy : public DiceBoardOffers {
protected:
    DiceBoardOffersOnTheConvoy() {
        client.Options.Package = client.ServerSetup.Package = OffersOnTheConvoy().Package();
    }

    static Ref<IGameEventData> Convoy() {
        return AppController::GameEvent()->GameEvent(
            ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/WeekendConvoy")));
    }
};

TEST_F(DiceBoardOffersOnTheConvoy, ARefusedSwitchEndsItsWaitAfterThirtySecondsAndBuysNothing) {
    ASSERT_EQ(Convoy()->Status(), GameEventStatus::CanActivate);
    OpenSupplies();
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    client.Tap(Ref<SceneObject>(ShownPage()->Node().Find(PageBuy)));
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    client.Run(DedurazudOfferPurchase::ActivationWait - 3);
    EXPECT_EQ(Indicators(), 1);
    client.Run(3);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    EXPECT_TRUE(OpenWindow<CommonPopupContainerView>()) << "the popup stays, usable";

    Convoy()->Activate(); // Granted this time, after the wait.
    client.WaitUntil([] { return Convoy()->Status() == GameEventStatus::Active; });
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "CharmShards"), 0) << "the late switch buys nothing";
    EXPECT_FALSE(RewardsPopup());

    client.Back();
    client.WaitUntil([] { return AppController::Window().As<WindowManager>()->OpenedWindows().size() == 1; });
    client.Run(0.5f);
    client.Tap("Safe/Footer/Roll/Button");
    client.WaitUntil([] { return Map()->Moving(); });
}

TEST_F(DiceBoardOffersOnTheConvoy, AGrantedSwitchBuysTheShownPageOnce) {
    OpenSupplies();
    const Ref<DedurazudAugOfferView> shown = ShownPage();
    client.Tap(Ref<SceneObject>(shown->Node().Find(PageBuy)));
    shown->ActionBuy();
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    EXPECT_EQ(Convoy()->Status(), GameEventStatus::Active);
    EXPECT_EQ(CurrencyOnServer(client, "CharmShards"), 12) << "one shard cache";
}

// A switch whose answer the server holds back: whatever the connection does with it, the wait is over within 30
// seconds with the board usable, and the switch that comes after the wait buys nothing.
TEST_F(DiceBoardOffersOnTheConvoy, AnUnansweredSwitchLeavesTheBoardUsableAndBuysNothingLater) {
    client.Tap(PassGate);
    client.WaitUntil([] { return OpenWindow<DedurazudBattlePassOfferView>() != nullptr; });
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(OpenWindow<DedurazudBattlePassOfferView>()->Node().Find("Frame/Body/Buy")));
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    client.Run(DedurazudOfferPurchase::ActivationWait);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Convoy()->Status() == GameEventStatus::Active; });
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaStars"), 0) << "the late switch buys no pass";
    EXPECT_FALSE(RewardsPopup());
    for (const Ref<WindowBehaviour>& opened : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (!opened.Is<DedurazudGameBoardScreen>())
            AppController::Window().As<WindowManager>()->CloseWindow(*opened, true);
    client.Run(1);
    client.Tap("Safe/Footer/Roll/Button");
    client.WaitUntil([] { return Map()->Moving(); });
}

// A minute before the rolls end: the page counts the last seconds down and the tick that finds the rule over closes
// the popup.
class DiceBoardOffersAtTheEnd : public DiceBoardOffers {
protected:
    DiceBoardOffersAtTheEnd() : DiceBoardOffers(DateTime(2030, 3, 8, 22, 59, 0, DateTimeKind::Utc)) {}
};

TEST_F(DiceBoardOffersAtTheEnd, TheSuppliesCloseWhenTheRollsEnd) {
    OpenSupplies();
    EXPECT_TRUE(client.Sees("Ends in")) << "the last minute counts down";
    client.WaitUntil([] { return !OpenWindow<CommonPopupContainerView>(); }, 70);
    EXPECT_EQ(CurrencyOnServer(client, "CharmShards"), 0);
}

} // namespace
} // namespace corvane
