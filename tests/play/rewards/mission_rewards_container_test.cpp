/*
 * Checks which rewards a mission point lists and that the container shows them in slots.
 * GetMissionRewards builds the list with the rewards of the complexity in front and reports where
 * the rest begins, and SetData turns such a point into slots. The fixture puts the container
 * together by hand, without a template.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/ui_rewards_container.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class MissionRewardsContainer : public testing::Test, public Object {
protected:
    MissionRewardsContainer() {
        Client.Boot();
        const Ref<SceneObject> root = SceneObject::Create("Rewards", Ref<SceneObject>(&UIRoot::RootCanvas()->Node()));
        root->AddComponent<RectTransform>();
        const Ref<SceneObject> content = SceneObject::Create("Content", root);
        content->AddComponent<RectTransform>();
        Container = root->AddComponent<UIRewardsContainer>();
        // No template fills these two references here, so they are set by hand before the first
        // SetData.
        Container->RewardsGroup = root;
        Container->RewardsContent = content;
    }
    // Reads the story mode through AppController, so it works only after the client has booted.
    static Ptr<ModePointData> Point(int32_t number) {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
    }

    ClientDriver Client;
    Ref<UIRewardsContainer> Container;
};

TEST_F(MissionRewardsContainer, TheComplexitysRewardsComeFirstThenThePointsOwnEachInASlot) {
    const Ptr<ModePointData> point = Point(2);
    ASSERT_TRUE(point);
    // Starts at a value that is no index, so the 3 below must come from the call. Places 0 to 2
    // belong to the complexity, and the point's own rewards start at 3.
    int32_t generalRewardsIndex = -1;
    const auto rewards = UIRewardsContainer::GetMissionRewards(*point, MissionComplexity::Easy, generalRewardsIndex);
    EXPECT_EQ(generalRewardsIndex, 3) << "a booster, a card and the coins of the complexity";
    // Stops the test here if the list is too short for the access to rewards[2].
    ASSERT_GE(rewards.size(), 3u);
    const Ptr<RewardCurrency> coins = rewards[2].As<RewardCurrency>();
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Count, 30);

    Container->SetData(point, MissionComplexity::Easy, false, false);
    // Without any slots the loop below would check nothing.
    EXPECT_FALSE(Container->Slots().empty());
    EXPECT_TRUE(Container->RewardsGroup->IsActive());
    // Gives the slots time to appear before their marks are read.
    Client.Run(0.5f);
    for (const Ref<UniSlot>& slot : Container->Slots())
        EXPECT_FALSE(slot->Node().Find("Content/Equipped")->IsActive()) << "nothing flown yet";

    Container->ClearRewards();
    EXPECT_TRUE(Container->Slots().empty());
}

} // namespace
} // namespace corvane
