/*
 * Checks when chests report that they are done, at two levels. The first fixture compiles a small
 * controller from inline content and counts the callbacks of ShowContainers, run to the end,
 * cleared halfway and replaced by a new show. The second puts two chest entries into one rewards
 * popup with the window pool on, and follows them without a tap until the popup closes. In both,
 * the client has to be booted before anything is spawned or shown.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two holders that show their containers a second apart.
const TestContent::Sources ChestSources = {{"chests/box.yaml", "{}"}, {"chests/chests.yaml", R"(
ChestsController: {MultiContainerControllers: [One, Two], SpawnDelayTime: 1}
children:
  One: {UI3DController: {}}
  Two: {UI3DController: {}}
)"}};

class ChestContainers : public testing::Test {
protected:
    ChestContainers() {
        client.Boot();
        // The spawn below finds "chests" only once these sources are compiled.
        client.Compile(ChestSources);
        chests = client.Spawn("chests")->GetComponent<ChestsController>();
        client.Step();
    }

    // The counter is captured by reference, so it has to outlive the show that it is passed to.
    Action Count(int& calls) {
        return {&owner, [&calls] { ++calls; }};
    }

    // Declared before the client, so it is destroyed after it and callbacks bound to it do not
    // outlast their owner while the client shuts down.
    Object owner;
    ClientDriver client;
    Ref<ChestsController> chests;
    const AssetId<SceneObject> box{AssetResolver::MakeId("Assets/Bundles/chests/box.template")};
};

TEST_F(ChestContainers, TheCallbackRunsOnceTheContainersAreShownAndNotWhenAClearOrANewShowStopsThem) {
    int shown = 0, stopped = 0, none = 0;
    chests->ShowContainers(box, 2, Count(shown));
    EXPECT_FALSE(chests->Finished());
    // Two containers a second apart are through after about 2 s; the rest is margin.
    client.Run(2.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(chests->Finished());

    chests->ShowContainers(box, 2, Count(stopped));
    // Half a second is less than SpawnDelayTime, so the clear comes in the middle of the show. The
    // 3 s after it are longer than a full show takes, so a callback that survived would be
    // counted.
    client.Run(0.5f);
    chests->Clear();
    client.Run(3);
    EXPECT_EQ(stopped, 0) << "a released entry must not start its roll";
    EXPECT_TRUE(chests->Finished());

    chests->ShowContainers(box, 2, Count(stopped));
    chests->ShowContainers(box, 0, Count(none));
    // No frame has run since the call, so the callback must have come from inside ShowContainers.
    EXPECT_EQ(none, 1) << "no containers call back at once";
    client.Run(3);
    EXPECT_EQ(stopped, 0);
}

// The sample's chest entry with its chest model, twice in one popup.
class ChestEntry : public testing::Test, public Object {
protected:
    ChestEntry() { client.Boot(); }

    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    static Ref<ChestRewardWindow> Current() {
        return Popup() ? Popup()->CurrentItem().As<ChestRewardWindow>() : nullptr;
    }

    ClientDriver client;
    int closed = 0;
};

TEST_F(ChestEntry, EachChestOpensBeforeItsEntryEndsAlsoInAViewThatThePoolGivesAgain) {
    // Set before the popup opens; without the pool the second entry would not get the first one's
    // view.
    WindowManager::SetPoolEnabled(true);
    const SceneObjectLinkSafe chest(
        AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/ui/rewards/chest_model.template")));
    CommonRewardsContainer container;
    for (int i = 0; i < 2; ++i)
        container.AddRewardView<IChestRewardView>(UIPrefabConfig::Instance()->ChestReward.Id(),
                                                  Make<ChestRewardPresenter>(chest));
    container.ShowRewards({this, [this] { ++closed; }});
    client.WaitUntil([] { return Current() && Popup()->State() == WindowState::Open; });
    // Kept only to compare addresses later, not to be dereferenced.
    const ChestRewardWindow* first = Current().Get();
    EXPECT_FALSE(Current()->Finished()) << "the chest is still opening";

    // The first entry ends by itself once its chest has opened, and the pool hands its view to the second.
    client.WaitUntil([] { return Current() && Popup()->CurrentItemIndex() == 1; });
    ASSERT_EQ(Current().Get(), first);
    // This same view has already finished once, so its state must have been reset for the second
    // chest.
    EXPECT_FALSE(Current()->Finished()) << "a tap now would leave a chest that has not opened";
    EXPECT_EQ(closed, 0);
    // Waiting for more than 0 and then expecting exactly 1 also catches a second call in the same
    // frame.
    client.WaitUntil([&] { return closed > 0; });
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace corvane
