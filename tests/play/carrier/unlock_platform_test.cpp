/*
 * Plays the purchase of a locked carrier stage through a booted client: taps go in by node path or
 * label, and the outcome is read from the open windows, the client's managers and the local
 * server's own state. The fixture boots the client, gets past the welcome window and counts repair
 * events. Its window lookups search afresh on every call, so a test can poll them until a window
 * opens or goes. A server fault is planned before the tap whose request it should catch, and
 * client and server are compared afterwards. The last test skips the shop and opens its popup
 * straight from a reward's slot data.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/unlock_platform/random_platform_popup.h"
#include "game/presentation/screens/unlock_platform/unlock_platform_offer.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new account holds 500 coins; stage 1 sells for 200 with the crate of a Bastion and a turret.
class UnlockPlatform : public testing::Test {
protected:
    UnlockPlatform() {
        client.Boot();
        client.Run(2);
        // The welcome may or may not be up after two seconds, and either its button or its text is
        // enough to tell. Tapping "OK" without this check would aim at a button that might not be
        // there.
        if (client.CanTap("welcome_window.template/Frame/Body/Ok") || Hands::Sees("Ready for launch"))
            client.Tap("OK");
        client.Run(1);
        // Subscribing has to follow Boot, since the carrier manager is reached through the running
        // app. Repairs that happen before this line are not counted.
        repairs = AppController::Carrier()->PlatformCanRepairEvent.Subscribe(Owner::None(), [this] { ++repaired; });
    }
    // The handler captures this and has no owner to end it, so the token is disposed of by hand
    // while the fixture's members still exist.
    ~UnlockPlatform() override { repairs.Dispose(); }

    static ResourceId IdOf(std::string_view path) { return ResourceId(ConfigUtils::IdOf(path)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    // Reads the balance inside a server turn, so it is the server's count and not the client's
    // copy. The local is returned right after Change, which relies on the callback having run by
    // then.
    int32_t ServerCoins() {
        int32_t coins = 0;
        client.Server().Change(Uid(), [&](Turn& turn) { coins = Wallet::Count(turn, IdOf("currencies/Coins")); });
        return coins;
    }
    bool ServerStageHolds(int32_t stage) {
        bool holds = false;
        client.Server().Change(Uid(), [&](Turn& turn) {
            // The flag is or-ed with its earlier value, so a platform at another position further
            // down the inventory does not undo a match.
            for (const auto& platform : OrEmpty(turn.Me().Model().carrier->inventory))
                holds = holds || platform.position == stage;
        });
        return holds;
    }
    // An offer that exists but is not in the Open state gives null, so a wait for null ends as
    // soon as the window starts to leave that state, even if its node is still in the world.
    static Ref<UnlockPlatformOffer> Offer() {
        const auto offers = World::Current().FindComponents<UnlockPlatformOffer>();
        return !offers.empty() && offers[0]->State() == WindowState::Open ? offers[0] : nullptr;
    }
    // Unlike Offer, this ignores the window's state: the popup counts for as long as the window
    // manager lists it among the opened ones.
    static Ref<CommonRewardsPopup> Rewards() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    // The path is relative to the window's node. Both the node and its Label are dereferenced
    // unchecked, so a wrong path breaks the test run instead of giving an empty text.
    static std::string Text(const Component& window, std::string_view path) {
        return window.Node().Find(path)->GetComponent<Label>()->Text();
    }
    // Taps through the rewards popup's entries until it has gone.
    void CloseRewards() {
        // Twelve taps are the limit, so a popup that refuses to close cannot keep the loop going;
        // the wait below then decides whether it has gone.
        for (int tap = 0; tap < 12 && Rewards(); ++tap) {
            client.TapAt(Hands::PointOf(Ref<SceneObject>(&Rewards()->Node())));
            client.Run(1);
        }
        client.WaitUntil([] { return Rewards() == nullptr; });
    }

    ClientDriver client;
    Token repairs;
    int repaired = 0;
};

// The locked stage's plate opens its offer, and the purchase brings the platform, the generator and the repair.
TEST_F(UnlockPlatform, ALockedStageSellsItsPlatformAndMovesTheLobbyToIt) {
    ASSERT_TRUE(AppController::Carrier()->IsLocked(1));
    EXPECT_FALSE(client.CanTap("Stage1/EditButton/Button")) << "no editor for a stage still to buy";
    client.Tap("Stage1/UnlockButton/Button");
    client.WaitUntil([] { return Offer() != nullptr; });
    client.Run(0.5f);
    const Ref<UnlockPlatformOffer> offer = Offer();
    EXPECT_EQ(Text(*offer, "Frame/Body/Default/Level"), "Level I");
    EXPECT_EQ(Text(*offer, "Frame/Body/Default/Figures/Hitpoints/Value"), "500");
    // The button's text may hold more than the number, such as a currency sprite, so the price is
    // searched for and not compared whole.
    EXPECT_NE(Text(*offer, "Frame/Body/Default/Buy/Content/Text").find("200"), std::string::npos);
    EXPECT_TRUE(offer->Node().Find("Frame/Body/Default/Stage/Turret")->IsActive()) << "the turret that comes with it";
    EXPECT_EQ(Text(*offer, "Frame/Body/Generator/Text"), "Its generator makes 25 tech points an hour");

    // The back key while the purchase waits cannot leave its answer unheard.
    client.Server().Plan("BuyRequest", Fault::Hold);
    // The answer to this tap is held, which leaves the purchase pending while the back key is
    // pressed and half a second passes.
    client.Tap("Frame/Body/Default/Buy");
    client.Back();
    client.Run(0.5f);
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Rewards() != nullptr; });
    // The same parameters object is read again at the end of the test, so the move back to the
    // deck has to show in it and not in a new one.
    const Ptr<LobbySceneParameters> lobby =
        AppController::Scene()->Controller()->Parameters().As<LobbySceneParameters>();
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->MenuType, BattleshipMenuType::StageFake1) << "the lobby looks at the new stage";
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(repaired, 0) << "the stage is repaired once the rewards are closed";
    CloseRewards();
    EXPECT_EQ(repaired, 1);
    // 500 coins at the start less the 200 of the stage.
    EXPECT_EQ(ServerCoins(), 300);
    EXPECT_TRUE(ServerStageHolds(1));
    EXPECT_FALSE(AppController::Carrier()->IsLocked(1));

    // Once the repair has played, the lobby looks at the deck again, where every plate fits the screen and none lies
    // under the side buttons.
    client.Run(4);
    EXPECT_EQ(lobby->MenuType, BattleshipMenuType::None);
    for (const char* plate : {"Hangar", "Left drone", "Right drone"})
        EXPECT_TRUE(client.CanTap(plate)) << plate;
}

// While the stage's timed offer runs, its premium pack stands below the default one with the platform itself and a
// countdown, and buys the stage for crystals.
TEST_F(UnlockPlatform, ThePremiumPackOfARunningOfferBuysTheStageForCrystals) {
    client.Tap("Stage1/UnlockButton/Button");
    client.WaitUntil([] { return Offer() != nullptr; });
    client.Run(0.5f);
    const Ref<UnlockPlatformOffer> offer = Offer();
    ASSERT_TRUE(offer->Node().Find("Frame/Body/Premium")->IsActive());
    EXPECT_TRUE(offer->Node().Find("Frame/Body/Premium/Running")->IsActive());
    // The countdown's text changes with time, so the test rules out the text of an ended offer
    // instead of expecting a certain one.
    EXPECT_NE(Text(*offer, "Frame/Body/Premium/Running/Timer"), "The offer is over");
    EXPECT_TRUE(offer->Node().Find("Frame/Body/Premium/Stage/Model")->IsActive());
    EXPECT_FALSE(offer->Node().Find("Frame/Body/Premium/Stage/Crate")->IsActive());
    EXPECT_TRUE(offer->Node().Find("Frame/Body/Premium/Stage/Model")->GetComponent<UI3DController>()->Spawned());
    EXPECT_NE(Text(*offer, "Frame/Body/Premium/Buy/Content/Text").find("15"), std::string::npos);
    // Taken before the purchase, so the check at the end sees both that no coins were charged and
    // that the pack's 100 arrived.
    const int32_t coins = ServerCoins();

    client.Tap("Frame/Body/Premium/Buy");
    client.WaitUntil([] { return Rewards() != nullptr; });
    CloseRewards();
    EXPECT_EQ(repaired, 1);
    EXPECT_TRUE(ServerStageHolds(1));
    int32_t crystals = 0;
    client.Server().Change(Uid(), [&](Turn& turn) { crystals = Wallet::Count(turn, IdOf("currencies/Crystals")); });
    // With 15 paid and 5 left, the account started with 20 crystals, given that the pack itself
    // brings none.
    EXPECT_EQ(crystals, 5);
    EXPECT_EQ(ServerCoins(), coins + 100) << "the pack's coin pouch";
}

// A refused purchase takes nothing: the loading window goes, the offer stays open on its locked stage and closes on
// the back key.
TEST_F(UnlockPlatform, ARefusedPurchaseTakesNothingAndLeavesTheOfferUsable) {
    client.Tap("Stage1/UnlockButton/Button");
    client.WaitUntil([] { return Offer() != nullptr; });
    client.Run(0.5f);
    client.Server().Plan("BuyRequest", Fault::Refuse);
    client.Tap("Frame/Body/Default/Buy");
    // A refusal opens nothing that could be waited for, so a fixed two seconds give an unwanted
    // rewards popup the time to appear.
    client.Run(2);
    EXPECT_EQ(Rewards(), nullptr);
    EXPECT_EQ(ServerCoins(), 500);
    EXPECT_FALSE(ServerStageHolds(1));
    EXPECT_TRUE(AppController::Carrier()->IsLocked(1));
    // A loading window may stay in the world while hidden, so it is judged by its activity in the
    // hierarchy. Finding none at all passes too.
    for (const Ref<LoadWindow>& load : World::Current().FindComponents<LoadWindow>())
        EXPECT_FALSE(load->Node().IsActiveInHierarchy()) << "the loading window is gone";
    ASSERT_TRUE(Offer());
    client.Back();
    client.WaitUntil([] { return Offer() == nullptr; });
}

// Without the coins the offer buys nothing and sends nothing; a stage bought meanwhile closes it.
TEST_F(UnlockPlatform, TooFewCoinsBuyNothingAndAStageBoughtMeanwhileClosesTheOffer) {
    // 500 less 400 leaves 100, which is short of the stage's price of 200.
    client.Server().Change(Uid(), [](Turn& turn) { Wallet::Change(turn, IdOf("currencies/Coins"), -400); });
    client.WaitUntil([&] { return ServerCoins() == 100; });
    client.Run(1);
    client.Tap("Stage1/UnlockButton/Button");
    client.WaitUntil([] { return Offer() != nullptr; });
    client.Run(0.5f);
    client.Tap("Frame/Body/Default/Buy");
    client.Run(1);
    EXPECT_TRUE(Hands::Sees("Not enough coins"));
    EXPECT_TRUE(Offer());
    EXPECT_TRUE(AppController::Carrier()->IsLocked(1));

    // The server grants the stage behind the open offer, without a purchase and without touching
    // the coins.
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, 1);
    });
    // The client has to learn of the new stage before the next tap; otherwise that tap could still
    // run into the shortage of coins and leave the offer open.
    client.WaitUntil([] { return !AppController::Carrier()->IsLocked(1); });
    client.Tap("Frame/Body/Default/Buy");
    client.WaitUntil([] { return Offer() == nullptr; });
    // Still the 100 from before: the tap closed the offer and charged nothing.
    EXPECT_EQ(ServerCoins(), 100);
}

// The random platform popup from a shop slot: a bought one shows the purchased button, disabled with its warning; one
// for sale buys through the slot's callback and closes.
TEST_F(UnlockPlatform, TheRandomPlatformPopupOfAShopSlotSellsOnceAndThenShowsItBought) {
    const Ptr<RewardPlatform> reward = ResourceSystem::Load<RewardPlatform>(IdOf("rewards/StageTwoPlatform"));
    ASSERT_TRUE(reward);
    // The buy data is handed on by address. Both callers pass locals of the test body, which
    // outlive the popup opened from them.
    const auto open = [&](const PopupInfoBuyData& buy) {
        const Ptr<UnislotData> slot = reward->GetSlotData(0, 1, &buy);
        // Two prefabs take part: the window opened is the general Popup, and its data names the
        // random platform content together with the slot's info that fills it.
        AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                            Make<Popup::Data>(UIPrefabConfig::Instance()->RandomPlatformPopupInfo.Id(),
                                                              slot->InfoData.As<PopupContentData>()),
                                            false, false);
        client.WaitUntil([] { return !World::Current().FindComponents<RandomPlatformPopup>().empty(); });
        client.Run(0.5f);
        return World::Current().FindComponents<RandomPlatformPopup>()[0];
    };
    PopupInfoBuyData bought;
    bought.CanBuy = false;
    Ref<RandomPlatformPopup> popup = open(bought);
    EXPECT_EQ(Text(*popup, "Level"), "Level I") << "one Roman level where the range has one";
    EXPECT_EQ(Text(*popup, "Hitpoints/Text"), "500");
    const Ref<UI3DController> holder = popup->Node().Find("Stage/Model")->GetComponent<UI3DController>();
    ASSERT_TRUE(holder->Spawned()) << "the platform itself stands in the popup";
    EXPECT_TRUE(holder->DrawnOnCanvas());
    const Ref<ButtonController> button = popup->Node().Find("Controls/Buy")->GetComponent<ButtonController>();
    EXPECT_EQ(Text(*popup, "Controls/Buy/Content/Text"), "Bought");
    EXPECT_FALSE(button->ClickEnabled);
    EXPECT_EQ(button->WarningDisabledText, "You have bought this already");
    client.Back();
    // The first popup has to be gone before the next one opens, because the helper takes the first
    // RandomPlatformPopup it finds and would return the old one.
    client.WaitUntil([] { return World::Current().FindComponents<RandomPlatformPopup>().empty(); });

    int paid = 0;
    PopupInfoBuyData forSale;
    forSale.CanBuy = true;
    forSale.CurrencyEnough = true;
    forSale.Price = Make<ShopItemConfigPrice>();
    forSale.Price->CurrencyConfig = CurrencyConfigLink(ConfigId<CurrencyConfig>(IdOf("currencies/Coins").Id));
    forSale.Price->Value = 150;
    // The callback just counts, so no purchase reaches the server here; the test proves that the
    // button calls it once and that the popup closes.
    forSale.Callback = {Owner::None(), [&] { ++paid; }};
    popup = open(forSale);
    EXPECT_NE(Text(*popup, "Controls/Buy/Content/Text").find("150"), std::string::npos);
    client.Tap(popup->Node().Find("Controls/Buy"));
    client.WaitUntil([] { return World::Current().FindComponents<RandomPlatformPopup>().empty(); });
    EXPECT_EQ(paid, 1);
}

} // namespace
} // namespace corvane
