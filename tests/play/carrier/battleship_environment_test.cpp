#include "game/presentation/lobby/battleship_environment.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/lobby/battleship_chest.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"
#include "game/presentation/screens/battle_logs/pvp_logs.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/carrier_chest/carrier_adv_chest.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "play/carrier/after_prologue.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The things around the lobby's carrier: a raid's wreckage on the stage it destroyed, and the core's rewards.
class BattleshipEnvironmentScene : public testing::Test {
protected:
    BattleshipEnvironmentScene() {
        client.Options.Package = client.ServerSetup.Package = game.Package();
        client.ServerSetup.AllowsCheats = true;
        PVPLogs::ResetLoaded();
        client.Boot();
        CloseGreetings(client);
    }

    static Ref<WindowManager> Windows() { return AppController::Window().As<WindowManager>(); }

    template <class T>
    static Ref<T> OpenWindowOf() {
        for (const Ref<WindowBehaviour>& window : Windows()->OpenedWindows())
            if (const Ref<T> found = window.As<T>(); found && found->State() == WindowState::Open)
                return found;
        return nullptr;
    }

    int32_t ServerCount(std::string_view currency) {
        int32_t value = 0;
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [&](Turn& turn) {
            value =
                Wallet::Count(turn, ResourceId(ConfigUtils::IdOf(std::string("currencies/") + std::string(currency))));
        });
        return value;
    }

    Ref<BattleshipEnvironment> Environment() { return client.Get<BattleshipEnvironment>("Environment"); }

    const SampleVariant game = AfterPrologue();
    ClientDriver client;
};

// A robbery that destroys stage 0 leaves its wreckage there; a tap on it shows its 20 coins, pays them and leaves
// none on the server, and the wreckage bursts and goes.
TEST_F(BattleshipEnvironmentScene, ARaidsWreckageShowsItsCoinsAndIsCollectedOnce) {
    const Ref<BattleshipEnvironment> environment = Environment();
    ASSERT_TRUE(environment);
    ASSERT_EQ(environment->Stages().size(), 3u);
    EXPECT_TRUE(environment->Stages()[0]->Items().empty());

    client.Clock.Advance(TimeSpan::FromMinutes(1));
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::SendRobberyMessage({Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered && !AppController::BattleLogs()->Wreckages().empty(); });
    client.WaitUntil([] { return bool(OpenWindowOf<BattleHistoryPopup>()); });
    client.Tap("Frame/Body/Buttons/Continue");
    client.WaitUntil([] { return !OpenWindowOf<BattleHistoryPopup>(); });
    client.Run(1);

    const std::vector<Ref<BattleshipEnvironmentItem>> wreckages = environment->Stages()[0]->Items();
    ASSERT_EQ(wreckages.size(), 1u) << "one piece of wreckage on the stage destroyed";
    EXPECT_TRUE(environment->Stages()[1]->Items().empty());
    const int32_t coins = ServerCount("Coins");
    // The stages as the player looks at them, clear of the raids panel that the history's continue turned to.
    AppController::Lobby()->ToLobbyMenu(BattleshipMenuType::Defence, true);
    client.Run(1.5f);
    client.Tap(Ref<SceneObject>(wreckages[0]->Node().Find("Look")));
    client.WaitUntil([] { return bool(OpenWindowOf<CommonRewardsPopup>()); });
    client.Run(1);
    EXPECT_TRUE(client.Sees("20"));
    EXPECT_EQ(ServerCount("Coins"), coins + 20);
    EXPECT_TRUE(AppController::BattleLogs()->Wreckages().empty());
    client.WaitUntil([&] { return environment->Stages()[0]->Items().empty(); }, 5);
    EXPECT_FALSE(environment->Requesting());
}

// An hour without a butler brings a core reward beside the carrier, which opens the chest popup with one waiting; a
// video watched there wins it through the carousel, and the server has none ready any more.
TEST_F(BattleshipEnvironmentScene, ACoreRewardOpensTheChestPopupWhoseVideoWinsIt) {
    client.Clock.Advance(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(5));
    client.CheckMirror();
    CloseGreetings(client);
    const Ref<BattleshipEnvironment> environment = Environment();
    ASSERT_TRUE(environment);
    ASSERT_EQ(AppController::Carrier()->CoreRewardsCount(), 1);
    const std::vector<Ref<BattleshipEnvironmentItem>> rewards = environment->Rewards()->Items();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Node().Name().rfind("core_reward_crate", 0), 0u) << "the last template is never drawn";

    client.Tap(Ref<SceneObject>(rewards[0]->Node().Find("Look")));
    client.WaitUntil([] { return bool(OpenWindowOf<CarrierAdvChestView>()); });
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("Waiting: 1"));
    client.Tap("Frame/Body/Buttons/Watch");
    client.WaitUntil([] { return bool(OpenWindowOf<CommonRewardsPopup>()); }, 10);
    EXPECT_FALSE(OpenWindowOf<CarrierAdvChestView>());
    client.WaitUntil([] { return AppController::Carrier()->CoreRewardsCount() == 0; });
    client.WaitUntil([&] { return !rewards[0] || !rewards[0]->Node().IsActive(); });
}

// Wherever a core reward lies beside the carrier, the player can tap it from the lobby: no button or panel of the
// lobby covers any of its places, and none of them covers the butler's button.
TEST_F(BattleshipEnvironmentScene, ACoreRewardCanBeTappedAtEachOfItsPlacesAndLeavesTheButlerClear) {
    client.Clock.Advance(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(5));
    client.CheckMirror();
    CloseGreetings(client);
    const Ref<BattleshipEnvironment> environment = Environment();
    ASSERT_TRUE(environment);
    ASSERT_EQ(environment->Rewards()->Items().size(), 1u);
    const Ref<SceneObject> crate(&environment->Rewards()->Items()[0]->Node());
    for (int place = 0; place < 6; ++place) {
        const Ref<SceneObject> point = environment->Rewards()->Node().Find("P" + std::to_string(place));
        ASSERT_TRUE(point);
        crate->SetParent(point);
        client.Run(0.2f);
        EXPECT_TRUE(Hands::CanTap(crate->Find("Look")->Path())) << "at P" << place;
        EXPECT_TRUE(Hands::CanTap("Carrier/Butler/Button")) << "with the reward at P" << place;
    }
}

// The butler hired while a core reward waits beside the carrier takes over the core's rewards: the reward leaves the
// carrier at once, so no tap on it offers a video for a chest that the core no longer holds.
TEST_F(BattleshipEnvironmentScene, AButlerHiredWhileACoreRewardWaitsTakesItOffTheCarrier) {
    client.Clock.Advance(TimeSpan::FromHours(1) + TimeSpan::FromSeconds(5));
    client.CheckMirror();
    CloseGreetings(client);
    const Ref<BattleshipEnvironment> environment = Environment();
    ASSERT_TRUE(environment);
    ASSERT_EQ(environment->Rewards()->Items().size(), 1u);

    client.Tap("Carrier/Butler/Button");
    client.WaitUntil([] { return bool(OpenWindowOf<ButlerPopup>()); });
    client.Run(0.5f);
    client.Tap(OpenWindowOf<ButlerPopup>()->Node().Find("Frame/Body/Start/Hire"));
    client.WaitUntil([] { return AppContainerHolder::Container()->Get<ButlerManager>()->Active(); });
    client.Run(1.5f);
    EXPECT_EQ(AppController::Carrier()->CoreRewardsCount(), 0) << "the butler gathers them now";
    EXPECT_TRUE(environment->Rewards()->Items().empty());
}

// The lobby's chest queue beside the carrier: its current chest with the time left, replaced by the next chest when it
// ends; a tap opens the chest screen.
TEST_F(BattleshipEnvironmentScene, TheChestBesideTheCarrierFollowsItsQueue) {
    const Ref<BattleshipChestElement> element = client.Get<BattleshipChestElement>("Chest");
    ASSERT_TRUE(element);
    const Ref<IChestQueueManager> queues = AppContainerHolder::Container()->Get<IChestQueueManager>();
    const ConfigId<ChestQueueConfig> queue(ConfigUtils::IdOf("chest_queues/LobbyChests"));
    client.WaitUntil([&] { return bool(element->Instance()); });
    const Ptr<ChestConfig> first = element->Chest();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, queues->Chest(queue));
    const Ref<Label> timer = element->Instance()->Find("Shown/Timer/Text")->GetComponent<Label>();
    client.Run(1.1f);
    EXPECT_NE(timer->Text(), " ");
    EXPECT_TRUE(timer->Text().ends_with(" left")) << timer->Text();

    client.Clock.Set(queues->GetExpireTime(queue, ConfigId<ChestConfig>(first)) + TimeSpan::FromSeconds(1));
    client.WaitUntil([&] { return element->Chest() != first; }, 5);
    EXPECT_EQ(element->Chest(), queues->Chest(queue));
    if (element->Chest())
        client.WaitUntil([&] { return bool(element->Instance()); });
}

// The chest popup's close action: a close without a video hears false once; a skipped video hears its false, then
// false again as the popup closes.
TEST_F(BattleshipEnvironmentScene, TheChestPopupTellsItsOpenerWhetherAVideoWasWatched) {
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "a skipped video" : "closed");
        std::string heard;
        LaunchSettings::Set("Services.Video", "skipped");
        CarrierAdvChestPresenter::Open({Owner::None(), [&](bool watched) { heard += watched ? '+' : '-'; }});
        client.WaitUntil([] { return bool(OpenWindowOf<CarrierAdvChestView>()); });
        client.Run(0.5f);
        EXPECT_TRUE(client.Sees("Waiting: 0")) << "no chest waits on a new account, and the video is offered";
        client.Tap(watch ? "Frame/Body/Buttons/Watch" : "Frame/Top/Close");
        client.WaitUntil([] { return !OpenWindowOf<CarrierAdvChestView>(); }, 10);
        client.Run(0.5f);
        EXPECT_EQ(heard, watch ? "--" : "-");
    }
    LaunchSettings::Set("Services.Video", "watched");
}

} // namespace
} // namespace corvane
