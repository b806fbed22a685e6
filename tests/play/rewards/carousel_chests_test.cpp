#include "engine/scene/scene_object.h"
#include "game/content/configs/asset_resolver.h"
#include "game/ui/rewards/carousel/carousel_reward_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two holders that show their containers a second apart.
const TestContent::Sources Sources = {{"chests/box.yaml", "{}"}, {"chests/chests.yaml", R"(
ChestsController: {MultiContainerControllers: [One, Two], SpawnDelayTime: 1}
children:
  One: {UI3DController: {}}
  Two: {UI3DController: {}}
)"}};

class ChestContainers : public testing::Test {
protected:
    ChestContainers() {
        client.Boot();
        client.Compile(Sources);
        chests = client.Spawn("chests")->GetComponent<ChestsController>();
        client.Step();
    }

    Action Count(int& calls) {
        return {&owner, [&calls] { ++calls; }};
    }

    Object owner;
    ClientDriver client;
    Ref<ChestsController> chests;
    const AssetId<SceneObject> box{AssetResolver::MakeId("Assets/Bundles/chests/box.template")};
};

TEST_F(ChestContainers, TheCallbackRunsOnceTheContainersAreShownAndNotWhenAClearOrANewShowStopsThem) {
    int shown = 0, stopped = 0, none = 0;
    chests->ShowContainers(box, 2, Count(shown));
    EXPECT_FALSE(chests->Finished());
    client.Run(2.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(chests->Finished());

    chests->ShowContainers(box, 2, Count(stopped));
    client.Run(0.5f);
    chests->Clear();
    client.Run(3);
    EXPECT_EQ(stopped, 0) << "a released entry must not start its roll";
    EXPECT_TRUE(chests->Finished());

    chests->ShowContainers(box, 2, Count(stopped));
    chests->ShowContainers(box, 0, Count(none));
    EXPECT_EQ(none, 1) << "no containers call back at once";
    client.Run(3);
    EXPECT_EQ(stopped, 0);
}

} // namespace
} // namespace corvane
