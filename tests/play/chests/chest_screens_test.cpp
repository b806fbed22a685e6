/*
 * Plays the chest screens through a booted client and local server: the lobby's announcement, the
 * chest with its offer tiles, and the results with their roulette. Each test boots for itself,
 * sets the balances it needs, goes from the announcement to the chest and presses its buttons,
 * while planned faults refuse or hold the server's answer. The helpers above the fixture look up
 * windows and screens anew on each call, which makes them fit for polling. Since a chest can give
 * crystals back, balances are compared with what the shown rewards granted and not with plain
 * zero.
 */
#include "base/text.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/platform_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/carousel/chest_rewards_carousel.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/chests/chest_offer_presenter.h"
#include "game/presentation/screens/chests/chest_window.h"
#include "game/presentation/screens/chests/chests_result_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/faults.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/podium.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The cast reaches the concrete manager, whose list of opened windows the helpers below walk
// through.
Ref<WindowManager> Windows() {
    return AppController::Window().As<WindowManager>();
}

// Finds a window by its type among the opened ones. A match that is not in the Open state is
// passed over and the search goes on, so a window on its way in or out does not count.
template <class T>
Ref<T> Opened() {
    for (const Ref<WindowBehaviour>& window : Windows()->OpenedWindows())
        if (const auto found = Ref<T>(dynamic_cast<T*>(window.Get())); found && window->State() == WindowState::Open)
            return found;
    return nullptr;
}

// Asks for the current screen, not for popups lying over it. The result is null both when there is
// no screen and when the current one is of another type.
template <class T>
Ref<T> Screen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<T>(dynamic_cast<T*>(screen.Get())) : nullptr;
}

// Takes a loading window in whatever state it is, so a false result means that it has left the
// list of opened windows altogether.
[[maybe_unused]] bool Loading() {
    for (const Ref<WindowBehaviour>& window : Windows()->OpenedWindows())
        if (dynamic_cast<LoadWindow*>(window.Get()))
            return true;
    return false;
}

// Tells whether the platform manager is holding back the recycling of a platform, which the tests
// expect while an opening or its results are unfinished.
bool WaitLocked() {
    return AppController::Platform().As<PlatformManager>()->WaitsLockRecyclePlatform();
}

// The crystals that the rewards of an opening granted.
int32_t GrantedCrystals(const ChestsResultWindowData& data) {
    // Sums the crystals among the opened rewards; the bonus of a ten is kept apart in
    // AdditionalReward and is not included. With 300 held and 300 paid, a reward of 5 crystals
    // leaves 5 on the server, and this sum is what the tests compare that with.
    int32_t crystals = 0;
    for (const Ptr<OpenLootBoxReward>& entry : data.Rewards)
        if (const Ptr<RewardResultCurrency> currency = entry->Reward().As<RewardResultCurrency>())
            if (currency->Config == CurrencyNamed("Crystals"))
                crystals += currency->Value;
    return crystals;
}

// The sample announces its chests to pilots past the first level; here a new pilot is announced to at once.
const SampleVariant& Game() {
    // The static is built at the first call and shared by later ones, so the reference returned
    // stays valid for the whole run.
    static const SampleVariant game({{"configs/chest_offer_presenters.yaml", R"(
type: ChestOfferPresenterConfig
records:
  LobbyChestsAnnouncement: {ChestQueue: LobbyChests, Prefab: chest_offer_popup}
)"}});
    return game;
}

// The same, with a chest offer whose keys the rewards popup does not show.
const SampleVariant& HiddenKeysGame() {
    // Both the Starfall and the Nebula offers name the hidden bundle, so the test does not depend
    // on which of these chests the queue shows. The bundle costs 25 crystals and gives three keys
    // whose result is marked hidden.
    static const SampleVariant game({{"configs/chest_offer_presenters.yaml", R"(
type: ChestOfferPresenterConfig
records:
  LobbyChestsAnnouncement: {ChestQueue: LobbyChests, Prefab: chest_offer_popup}
)"},
                                     {"configs/chest_offers.yaml", R"(
type: ChestOfferCollectionConfig
records:
  StarfallOffers:
    OfferShopItems: [{ShopItem: HiddenKeyBundle, Icon: icon_chest_key, PrimaryDemoReward: ChestKeysThree}]
  NebulaOffers:
    OfferShopItems: [{ShopItem: HiddenKeyBundle, Icon: icon_chest_key, PrimaryDemoReward: ChestKeysThree}]
)"},
                                     {"configs/hidden_key_bundle.yaml", R"(
type: ShopItemConfig
records:
  HiddenKeyBundle:
    Key: chest_key_bundle
    Reward: HiddenChestKeys
    Price: {CurrencyConfig: Crystals, Value: 25}
)"},
                                     {"configs/hidden_chest_keys.yaml", R"(
records:
  HiddenChestKeys: {type: RewardCurrency, Config: ChestKeys, Count: 3, HiddenResult: true, Title: reward_chest_keys_title}
)"}});
    return game;
}

// Booting is left to each test and not done in a constructor, because a test may first have to set
// the clock or choose another variant of the sample.
class ChestScreens : public testing::Test {
protected:
    void Boot(const SampleVariant& game = Game()) {
        client.ServerSetup.AllowsCheats = true;
        // Server and client get the same package, and get it before Boot, so that both sides work
        // from the same configs.
        client.Options.Package = client.ServerSetup.Package = game.Package();
        client.Boot();
        // The announcement is open when Boot returns, which OpenChest needs, as it starts from a
        // button on it.
        client.WaitUntil([] { return Opened<ChestOfferView>() != nullptr; });
    }

    void Tap(const Ref<ButtonController>& button) { client.Tap(Ref<SceneObject>(&button->Node())); }

    // Taps "Take a look" on the announcement and waits for the chest screen.
    Ref<ChestWindow> OpenChest() {
        // Works while the announcement is up, so it has to come after Boot and before anything
        // else closes that window.
        client.Tap("Take a look");
        client.WaitUntil([] { return Screen<ChestWindow>() != nullptr; });
        client.Run(1);
        return Screen<ChestWindow>();
    }

    // Waits until the roulette has dropped what the opening gave.
    Ref<ChestsResultWindow> WaitForResults() {
        client.WaitUntil([] { return Screen<ChestsResultWindow>() != nullptr; });
        const Ref<ChestsResultWindow> results = Screen<ChestsResultWindow>();
        // Standing still is not enough, as it says nothing about whether the roulette has dropped
        // anything. The wait therefore also asks for dropped slots and for the end of the
        // collecting phase.
        client.WaitUntil([&] {
            return !results->Rolling() && !results->Block()->DroppedSlots().empty() && !results->Block()->InCollect();
        });
        client.Run(0.5f);
        return results;
    }

    ClientDriver client;
};

// One long path: announcement, chest, a paid ten, a refused single, a paid single, then away to
// the chest and back. The later steps work on the same results screen and its data, so their order
// matters, and the crystals are set anew where a price has to be exact.
TEST_F(ChestScreens, TheAnnouncementLeadsToTheChestWhoseTenOpenOnceWithTheBonusAndARefusalTakesNothing) {
    Boot();
    const Ref<ChestOfferView> popup = Opened<ChestOfferView>();
    ASSERT_TRUE(popup) << "the lobby announces its chest";
    client.Run(1);
    EXPECT_NE(popup->Timer()->Text().find("Stays for"), std::string::npos) << popup->Timer()->Text();
    const Ptr<AbstractPresenterConfig> announcement =
        ResourceSystem::Load<ChestQueueConfig>(ConfigUtils::IdOf("chest_queues/LobbyChests"))->OfferPresenter.Load();
    EXPECT_FALSE(announcement->CanOpen()) << "a chest is announced once in its period";
    ExpectPodiumDrawn(popup->Node(), "Frame/Body/Stage/Podium");

    // Adding the difference brings the wallet to exactly 300 whatever the new account holds: with
    // 20 in hand, 280 are added.
    AddCurrency(client, "Crystals", 300 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    EXPECT_FALSE(Opened<ChestOfferView>()) << "the announcement closes on its way to the chest";
    EXPECT_NE(chest->BuyMultiple()->Text->Text().find("x10"), std::string::npos);
    EXPECT_NE(chest->BuyMultiple()->Text->Text().find("300"), std::string::npos) << chest->BuyMultiple()->Text->Text();
    EXPECT_EQ(chest->BuyMultiple()->GetState(), ButtonState::CallToAction) << "300 crystals pay for ten";
    EXPECT_FALSE(chest->Carousel()->Items().empty()) << "the strip of what the chest may give";
    ExpectPodiumDrawn(chest->Node(), "Safe/Body/Stage/Podium");

    // Read before the opening, as the floor for the bonus check further down.
    const int32_t coins = CurrencyOnServer(client, "Coins");
    Tap(chest->BuyMultiple());
    // The action is called on the window itself, so it arrives even if the waiting screen would
    // not take a tap.
    chest->BuyX10Action(); // A second press while the first waits.
    const Ref<ChestsResultWindow> results = WaitForResults();
    const Ptr<ChestsResultWindowData> data = results->Data();
    ASSERT_EQ(data->Rewards.size(), 10u) << "one opening of ten, however often it was tapped";
    EXPECT_FALSE(results->SoloMode());
    EXPECT_TRUE(data->AdditionalReward()) << "ten at once bring the bonus pouch";
    EXPECT_EQ(results->Block()->DroppedSlots().size(), 10u) << "the roulette drops each of the ten";
    // At least 100 more, and not exactly 100, because the ten rewards may bring coins of their
    // own.
    EXPECT_GE(CurrencyOnServer(client, "Coins"), coins + 100) << "and the server paid the bonus pouch";
    // All 300 were spent, so what remains has to be what the chest gave. A second charge or a
    // second opening would break the equality.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), GrantedCrystals(*data)) << "the server took 300 crystals once";
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(WaitLocked()) << "the roulette has finished";
    // The bonus pouch lies below the ten, not over the second row of them.
    const Rect bonus = RectTransform::On(*results->Node().Find("Safe/Body/Roll/Won/Bonus"))->ScreenRect();
    for (const char* slot : {"R2/A", "R2/B", "R2/C", "R2/D", "R2/E"})
        EXPECT_FALSE(RectTransform::On(*results->Node().Find(std::string("Safe/Body/Roll/Won/") + slot))
                         ->ScreenRect()
                         .Overlaps(bonus))
            << slot;

    // With the price in hand, a refused opening leaves the screen as it was and takes nothing.
    AddCurrency(client, "Crystals", 30 - HeldCurrency("Crystals"));
    client.Run(0.5f);
    // A copy, since a later opening refills the same data object; a reference would compare the
    // list with itself.
    const std::vector<Ptr<OpenLootBoxReward>> shown = data->Rewards;
    // The fault is used up by one request: the same button is tapped again below without a new
    // plan, and that opening goes through.
    client.Server().Plan("OpenLootBoxRequest", Fault::Refuse);
    Tap(results->Controls().SoloButton);
    client.Run(1.5f);
    EXPECT_EQ(data->Rewards, shown) << "nothing is replayed";
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
    EXPECT_FALSE(WaitLocked());
    EXPECT_TRUE(results->Controls().SoloButton->ClickEnabled) << "the buttons work again";
    EXPECT_TRUE(results->Controls().BackButton->ClickEnabled);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);

    // The same button then opens one, in place.
    Tap(results->Controls().SoloButton);
    // The list shrinks from ten to one when the answer arrives. This wait has to come first,
    // because the button is still enabled right after the tap and waiting for it alone could end
    // at once.
    client.WaitUntil([&] { return data->Rewards.size() == 1; });
    client.WaitUntil([&] { return results->Controls().SoloButton->ClickEnabled; });
    EXPECT_TRUE(results->SoloMode());
    // The single opening cost the whole 30, so again just the granted crystals are left.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), GrantedCrystals(*data));
    ExpectPodiumDrawn(results->Node(), "Safe/Body/Stage/Podium");

    // Back on the results from the stack, the counters show what the player holds: nothing flies any more.
    const Ref<ICurrencyData> held = AppController::Currency()->Currency(CurrencyNamed("Coins"));
    // Opens the chest over the results, so that the back key below brings the results up from the
    // stack and not from a new opening.
    AppContainerHolder::Container()->Get<IChestQueueManager>()->OpenScreen(
        *ResourceSystem::Load<ChestQueueConfig>(ConfigUtils::IdOf("chest_queues/LobbyChests")));
    client.WaitUntil([] { return Screen<ChestWindow>() != nullptr; });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return Screen<ChestsResultWindow>() != nullptr; });
    client.Run(1);
    EXPECT_TRUE(Screen<ChestsResultWindow>()->Data()->FromStack);
    EXPECT_EQ(held->AdditionalValue(), 0) << "nothing is held back again";
    EXPECT_TRUE(Screen<ChestsResultWindow>()->ChangedCurrencies().empty());
    // One roll position for each item of the strip: fewer would leave items sharing a place.
    EXPECT_EQ(Screen<ChestsResultWindow>()->Block()->Carousel()->GetRollData().size(),
              Screen<ChestsResultWindow>()->Block()->Carousel()->Items().size())
        << "each slot of the strip at rest has a position of its own";

    client.Back();
    client.WaitUntil([] { return Screen<ChestWindow>() != nullptr; });
    EXPECT_TRUE(Screen<ChestWindow>()) << "back returns to the chest";
}

// The Starfall chest, the queue's chest of the day after the Nebula's two, brings no main item to gather
// blueprints of: its screen shows no bar at all, where a bar of nothing read 0/0.
// While the roulette drops its rewards, the skip button stands clear of the two opening buttons, whose prices stay
// readable.
TEST_F(ChestScreens, TheSkipOfARollCoversNeitherOpeningButton) {
    Boot();
    AddCurrency(client, "Crystals", 300 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    Tap(chest->BuyMultiple());
    // Polled from before the results screen exists, so the screen and the button are both checked
    // before use. The collecting phase is part of the condition because the overlap matters while
    // rewards are dropping.
    const auto skipShown = [] {
        const Ref<ChestsResultWindow> results = Screen<ChestsResultWindow>();
        const Ref<SceneObject> skip = results ? results->Node().Find("Safe/Footer/Skip") : Ref<SceneObject>();
        return results && results->Block()->InCollect() && skip && skip->IsActiveInHierarchy();
    };
    client.WaitUntil(skipShown);
    SceneObject& screen = Screen<ChestsResultWindow>()->Node();
    const Ref<SceneObject> skip = screen.Find("Safe/Footer/Skip");
    // Measured right after the wait, with no further run of the client, so that the roll is still
    // in the phase being tested.
    const Rect skipRect = RectTransform::On(*skip)->ScreenRect();
    for (const char* path : {"Safe/Footer/Buttons/One", "Safe/Footer/Buttons/Ten"}) {
        const Ref<SceneObject> button = screen.Find(path);
        // The buttons have to be shown for the overlap to mean anything; a hidden one could pass
        // the check below without proving it.
        ASSERT_TRUE(button && button->IsActiveInHierarchy()) << path;
        EXPECT_FALSE(skipRect.Overlaps(RectTransform::On(*button)->ScreenRect())) << path;
    }
}

TEST_F(ChestScreens, AChestWithNoMainItemShowsNoBarOfBlueprints) {
    // The clock is set before Boot, since the chest of the day depends on it. The title is
    // asserted further down, so a change to the queue's order fails there and does not quietly
    // test another chest.
    client.Clock.Set(DateTime(2030, 3, 8, 12, 0, 0, DateTimeKind::Utc));
    Boot();
    const Ref<ChestWindow> chest = OpenChest();
    ASSERT_TRUE(chest);
    ASSERT_TRUE(Hands::Sees("The Starfall chest")) << "the chest of the day: " << Text::Join(" | ", Hands::Texts());
    EXPECT_FALSE(chest->Node().Find("Safe/Body/Progress/Bar")->IsActiveInHierarchy());
    EXPECT_FALSE(Hands::Sees("0/0"));
}

// The newcomer's one free chest never comes back once taken: the chest counts down to no next free chest, and leaves
// no "Next free chest in" without a time on the screen.
TEST_F(ChestScreens, OnceTheOneFreeChestIsTakenNoCountdownIsShown) {
    Boot();
    // With the keys gone, no opening is left to them, and the button cannot hide the countdown
    // behind a key.
    AddCurrency(client, "ChestKeys", -HeldCurrency("ChestKeys"));
    // Raises the limit on the server, which stands for the free chest having been taken. It comes
    // before the chest screen opens, with a second in between for the client to learn of it.
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) {
        Limits::Raise(turn, ResourceId(ConfigUtils::IdOf("limits/ChestFirstVideo")), 1);
    });
    client.Run(1);
    OpenChest();
    client.Run(1.5f);
    // Formatting with an empty time and trimming leaves the fixed words, such as "Next free chest
    // in". A label is caught by them whether or not a time follows.
    const std::string prefix(Text::Trim(Localized("chest_next_free_format", "")));
    // Searches the labels of the whole world, not just those of the chest screen.
    for (const Ref<Label>& label : World::Current().FindComponents<Label>())
        EXPECT_FALSE(label->Text().starts_with(prefix)) << label->Text();
}

TEST_F(ChestScreens, ARefusedOpeningFromTheChestOpensNoResultsAndKeepsTheWatchedVideo) {
    Boot();
    // 30 crystals are the price of one opening, so a paid opening would be possible here and would
    // show in the balance.
    AddCurrency(client, "Crystals", 30 - HeldCurrency("Crystals"));
    // Goes through the queue manager to the chest that the queue has on now, so the flag set below
    // belongs to the box that the screen will offer.
    const Ptr<LootBoxConfig> box =
        AppContainerHolder::Container()
            ->Get<IChestQueueManager>()
            ->Chest(ConfigId<ChestQueueConfig>(ConfigUtils::IdOf("chest_queues/LobbyChests")))
            ->LootBoxConfig.Load();
    ASSERT_TRUE(box);
    // Set before the screen opens, so that its button already reads "Open" in place of a price.
    box->SetVideoWatched(true);
    const Ref<ChestWindow> chest = OpenChest();
    client.Run(1.5f);
    EXPECT_EQ(chest->Buy()->Text->Text(), "Open") << "a watched video opens one";
    client.Server().Plan("OpenLootBoxRequest", Fault::Refuse);
    Tap(chest->Buy());
    client.Run(1.5f);
    EXPECT_TRUE(Screen<ChestWindow>()) << "no results open";
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(WaitLocked());
    EXPECT_TRUE(box->VideoWatched()) << "the video is still to be spent";

    // The planned refusal is spent, so the same button now gets its answer, paid for by the video
    // that the failed try left unused.
    Tap(chest->Buy());
    const Ref<ChestsResultWindow> results = WaitForResults();
    EXPECT_EQ(results->Data()->Rewards.size(), 1u);
    EXPECT_FALSE(box->VideoWatched()) << "the opening spent it";
    // All 30 are still there, plus whatever the chest gave: the video paid and the crystals did
    // not.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30 + GrantedCrystals(*results->Data())) << "a free opening";
}

TEST_F(ChestScreens, TheKeysOfABoughtChestOfferOpenTheirChestsOnceItsRewardsAreSeen) {
    Boot();
    // Exactly the price of the key bundle, so the purchase leaves nothing and no chest could be
    // opened for crystals afterwards.
    AddCurrency(client, "Crystals", 25 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    // Tile 0 holds the chest's own key offer and tile 1 an ordinary shop offer, which the two
    // states checked below tell apart.
    const auto tile = dynamic_cast<ChestOfferItemView*>(chest->GetOfferItemView(0));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->GetState(), ChestOfferItemView::State::ChestOffer) << "the chest's key bundle";
    EXPECT_EQ(tile->Button()->Text->Text(), "<sprite=1> 25") << "a price in crystals, as the shop charges it";
    EXPECT_EQ(dynamic_cast<ChestOfferItemView*>(chest->GetOfferItemView(1))->GetState(),
              ChestOfferItemView::State::Offer);
    Tap(tile->Button());
    client.WaitUntil([] { return Opened<CommonRewardsPopup>() != nullptr; });
    EXPECT_FALSE(Screen<ChestsResultWindow>()) << "the keys wait until their rewards are seen";
    // Taps through the rewards at a fixed point and stops as soon as the results appear, so that
    // no tap lands on them. Twenty taps at half a second each bound the loop at ten seconds of
    // play.
    for (int taps = 0; taps < 20 && Opened<CommonRewardsPopup>() && !Screen<ChestsResultWindow>(); ++taps) {
        client.TapAt({270, 480});
        client.Run(0.5f);
    }
    const Ref<ChestsResultWindow> results = WaitForResults();
    EXPECT_EQ(results->Data()->Rewards.size(), 3u) << "the three keys open three chests";
    // All three keys were spent on the three chests, none kept.
    EXPECT_EQ(CurrencyOnServer(client, "ChestKeys"), 0);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), GrantedCrystals(*results->Data())) << "the bundle's 25 only";
    client.Back();
    client.WaitUntil([] { return Screen<ChestWindow>() != nullptr; });
    client.Run(0.5f);
    // The window lays its tiles out anew when it comes back, so the first tile is looked up again.
    const Ref<ChestWindow> shown = Screen<ChestWindow>();
    ASSERT_TRUE(shown);
    const auto after = dynamic_cast<ChestOfferItemView*>(shown->GetOfferItemView(0));
    // Both outcomes pass: the tile is gone, or it is there and shows something other than a chest
    // offer.
    EXPECT_FALSE(after && after->GetState() == ChestOfferItemView::State::ChestOffer)
        << "a chest offer sells once in its period";
}

// What the chest and its tiles ask for is in sight: the header counts the crystals in hand, and a tile's purchase
// takes its price off there.
TEST_F(ChestScreens, TheHeaderCountsTheCrystalsThatTheChestAsksFor) {
    Boot();
    AddCurrency(client, "Crystals", 40 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    ASSERT_TRUE(chest);
    // The screen may hold several counters, so the one wanted is picked by its currency and by
    // being shown.
    Ref<UICurrencyItem> wallet;
    for (const Ref<UICurrencyItem>& counter : chest->Node().GetComponentsInChildren<UICurrencyItem>())
        if (counter->CurrencyId.Id() == CurrencyNamed("Crystals") && counter->Node().IsActiveInHierarchy())
            wallet = counter;
    ASSERT_TRUE(wallet) << "no crystals counter on the chest screen";
    EXPECT_EQ(wallet->Value(), 40);
    const auto tile = dynamic_cast<ChestOfferItemView*>(chest->GetOfferItemView(1));
    ASSERT_TRUE(tile);
    Tap(tile->Button());
    // The header may follow the purchase with a delay, so it is polled: 40 less the tile's 20
    // leaves 20.
    client.WaitUntil([&] { return wallet->Value() == 20; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20) << "the coins' tile costs 20";
}

// The screen's shop tiles each say how much of their currency they give: a tile's count shows only for a fixed amount.
TEST_F(ChestScreens, EveryShopTileOfTheChestSaysHowMuchItGives) {
    Boot();
    const Ref<ChestWindow> chest = OpenChest();
    ASSERT_TRUE(chest);
    // Tiles that are absent or empty are skipped in the loop, and the final count turns such a
    // skip into a failure.
    int tiles = 0;
    for (int index = 0; index < 3; ++index) {
        const auto tile = dynamic_cast<ChestOfferItemView*>(chest->GetOfferItemView(index));
        if (!tile || tile->GetState() == ChestOfferItemView::State::None)
            continue;
        ++tiles;
        const TextMeshPanel& count = tile->Count();
        ASSERT_TRUE(count.Panel() && count.Content()) << "tile " << index;
        EXPECT_TRUE(count.Panel()->IsActiveInHierarchy()) << "tile " << index << " hides its amount";
        // Looks for the end of a sprite tag and the space before an amount, the same form as the
        // price "<sprite=1> 25" on the key bundle.
        EXPECT_NE(count.Content()->Text().find("> "), std::string::npos)
            << "tile " << index << ": " << count.Content()->Text();
    }
    EXPECT_EQ(tiles, 3) << "the keys, the coins and the energy";
}

// A purchase whose rewards the popup shows none of has no popup to close, so its keys open their chests at once.
TEST_F(ChestScreens, TheKeysOfAChestOfferWhoseRewardsShowNothingOpenTheirChestsAtOnce) {
    Boot(HiddenKeysGame());
    AddCurrency(client, "Crystals", 25 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    const auto tile = dynamic_cast<ChestOfferItemView*>(chest->GetOfferItemView(0));
    ASSERT_TRUE(tile);
    ASSERT_EQ(tile->GetState(), ChestOfferItemView::State::ChestOffer);
    Tap(tile->Button());
    // No tap comes between the purchase and this wait, so the results have to open by themselves.
    const Ref<ChestsResultWindow> results = WaitForResults();
    EXPECT_FALSE(Opened<CommonRewardsPopup>());
    EXPECT_EQ(results->Data()->Rewards.size(), 3u) << "the three keys open three chests";
    EXPECT_EQ(CurrencyOnServer(client, "ChestKeys"), 0);
}

// A back key while the opening waits for its answer loses nothing: what was paid for is shown once it comes.
TEST_F(ChestScreens, ABackKeyWhileAnOpeningWaitsStillShowsWhatWasPaidFor) {
    Boot();
    AddCurrency(client, "Crystals", 300 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    // The answer is held, so the opening is still pending when the back key comes and until
    // ReleaseHeld lets it through.
    client.Server().Plan("OpenLootBoxRequest", Fault::Hold);
    Tap(chest->BuyMultiple());
    client.Run(0.5f);
    EXPECT_TRUE(Loading());
    client.Back();
    client.Run(0.5f);
    client.Server().ReleaseHeld();
    const Ref<ChestsResultWindow> results = WaitForResults();
    EXPECT_EQ(results->Data()->Rewards.size(), 10u);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), GrantedCrystals(*results->Data())) << "paid once";
    // With the results shown, the back key works as usual again, and leaving must also let go of
    // the recycle lock.
    client.Back();
    client.WaitUntil([] { return Screen<ChestsResultWindow>() == nullptr; });
    EXPECT_FALSE(WaitLocked());
    EXPECT_FALSE(Loading());
}

// From the results, a back key while the next opening waits leaves the screen where it is, and the answer replays.
TEST_F(ChestScreens, ABackKeyWhileTheResultsOpenAgainWaitsKeepsTheResults) {
    Boot();
    // Enough for two openings of ten at 300 each, so the second cannot fail for want of crystals.
    AddCurrency(client, "Crystals", 600 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    Tap(chest->BuyMultiple());
    const Ref<ChestsResultWindow> results = WaitForResults();
    // Summed now, because the second opening replaces the rewards in this same data object.
    const int32_t first = GrantedCrystals(*results->Data());
    client.Server().Plan("OpenLootBoxRequest", Fault::Hold);
    Tap(results->Controls().MultiButton);
    client.Run(0.5f);
    ASSERT_TRUE(Loading());
    client.Back();
    client.Run(0.5f);
    client.Server().ReleaseHeld();
    EXPECT_EQ(WaitForResults(), results) << "the same screen replays";
    EXPECT_FALSE(Loading());
    // 600 less twice 300 leaves nothing, so the balance is the sum of what both openings granted.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), first + GrantedCrystals(*results->Data())) << "paid once each";
}

// A second press while an opening waits for its answer is no second purchase and no shortage, though the server's
// change of the wallet has landed before the answer and the price reads as spent.
TEST_F(ChestScreens, APressWhileAnOpeningWaitsOffersNoPurchase) {
    Boot();
    AddCurrency(client, "Crystals", 300 - HeldCurrency("Crystals"));
    const Ref<ChestWindow> chest = OpenChest();
    client.Server().Plan("OpenLootBoxRequest", Fault::Hold);
    Tap(chest->BuyMultiple());
    client.Run(0.5f);
    ASSERT_TRUE(Loading());
    // A hand-made event tells the client that 300 crystals went, while the held answer is still
    // out. It changes the client's wallet alone, which then reads 0.
    const auto spent = Make<CurrencyChangedEventResponse>();
    spent->Data = {{.Config = ResourceId(CurrencyNamed("Crystals")), .Count = 0, .Delta = -300}};
    AppContainerHolder::Container()->Get<IConnectionManager>()->ProcessEvent(spent);
    ASSERT_EQ(HeldCurrency("Crystals"), 0);
    // The loading window is already in the list, so the number is compared with the one before the
    // presses and not with zero.
    const size_t opened = Windows()->OpenedWindows().size();
    // Both actions are called directly with a wallet of 0, where either price is out of reach;
    // neither may lead to a shop or a second request.
    chest->BuyX10Action();
    chest->BuyX1Action();
    client.Run(0.5f);
    EXPECT_EQ(Windows()->OpenedWindows().size(), opened) << "nothing opens over the waiting chest";
    client.Server().ReleaseHeld();
    const Ref<ChestsResultWindow> results = WaitForResults();
    EXPECT_EQ(results->Data()->Rewards.size(), 10u);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), GrantedCrystals(*results->Data())) << "paid once";
}

// On the results, an opening that the wallet cannot pay for offers the crystals and sends nothing; a platform's
// recycle waits as it does for any opening from here, and closing the screen lets it go.
TEST_F(ChestScreens, AShortOpeningFromTheResultsHoldsTheRecycleUntilTheScreenCloses) {
    Boot();
    AddCurrency(client, "Crystals", 300 - HeldCurrency("Crystals"));
    Tap(OpenChest()->BuyMultiple());
    const Ref<ChestsResultWindow> results = WaitForResults();
    // Removes whatever the ten rewards gave as well, so that not even a single opening can be paid
    // for.
    AddCurrency(client, "Crystals", -HeldCurrency("Crystals"));
    client.Run(0.5f);
    // The lock has to be off first, or the later check could not tell that the short opening had
    // set it.
    ASSERT_FALSE(WaitLocked()) << "the roulette has finished";
    Tap(results->Controls().SoloButton);
    client.Run(1);
    EXPECT_FALSE(Loading()) << "no opening is on its way";
    EXPECT_EQ(Screen<ChestsResultWindow>(), results);
    EXPECT_TRUE(WaitLocked()) << "the recycle waits while the results stand";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0);
    // The offer of crystals may lie over the results and take a back key for itself, so up to
    // three are pressed until the chest is the current screen.
    for (int backs = 0; backs < 3 && !Screen<ChestWindow>(); ++backs) {
        client.Back();
        client.Run(1);
    }
    ASSERT_TRUE(Screen<ChestWindow>());
    EXPECT_FALSE(WaitLocked()) << "the closed results hold nothing back";
}

} // namespace
} // namespace corvane
