/*
 * Opens the team-up screen by taps from the lobby and checks what the player sees against the
 * manager's current tier set and the story mode. A test changes the server or the mode's config,
 * waits until the screen shows it, and then reads titles, rewards, marks and labels from the
 * scene. Tiers are looked up afresh from the current screen at each use, so the team-up window has
 * to be that screen whenever Tier is called.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/team_up/team_up_window.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gmock/gmock.h>

#include <set>
#include <tuple>

namespace corvane {
namespace {

// Team-up by taps from the lobby, at noon, while the set of 10:00 to 14:00 stands.
class TeamUpScreen : public testing::Test {
protected:
    // StoryPoint dereferences what FindPoint returns, so no test may start before the tier set has
    // arrived; bronze stands for the whole set here.
    void SetUp() override {
        client.Boot();
        client.WaitUntil(
            [] { return AppController::TeamUpManager()->FindPoint(MissionComplexity::TeamUpBronze).has_value(); });
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    template <class T>
    static Ref<T> Screen() {
        // Null when the current screen is of another type, which the waits for a window to open or
        // close rely on.
        return AppController::Window()->CurrentScreen().As<T>();
    }
    // Gives null if no point on the team-up window has the tier.
    static Ref<TeamUpPointComponent> Tier(MissionComplexity tier) {
        for (const Ref<TeamUpPointComponent>& point :
             Screen<TeamUpWindow>()->Node().GetComponentsInChildren<TeamUpPointComponent>())
            if (point->Complexity() == tier)
                return point;
        return nullptr;
    }
    // The titles of the rewards that a tier shows.
    static std::vector<std::string> Rewards(const Ref<TeamUpPointComponent>& tier) {
        std::vector<std::string> titles;
        // Grid items without a slot, and slots that hold no reward, are passed over, so the list
        // may be shorter than the grid.
        for (const Ref<SceneObject>& item : tier->GridItems())
            if (const Ref<UniSlot> slot = item->GetComponent<UniSlot>())
                if (const Ptr<IRewardObject> reward = slot->Data().As<IRewardObject>())
                    titles.push_back(reward->ShortName());
        return titles;
    }
    static Ptr<ModePointData> StoryPoint(MissionComplexity tier) {
        // The number that FindPoint gives belongs to the story, not to team-up, so it is looked up
        // in the story mode.
        const int32_t number = AppController::TeamUpManager()->FindPoint(tier)->Number();
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
    }
    void OpenTeamUp() {
        // A window over the lobby would keep the button from being tapped, so such windows go
        // first.
        CloseWindowsUntilItCanTap(client, "TeamUp");
        client.Tap("TeamUp");
        client.WaitUntil([] { return Screen<TeamUpWindow>() != nullptr; });
        client.Run(0.5f);
    }

    ClientDriver client;
};

TEST_F(TeamUpScreen, ShowsEachTierWithItsStoryPointAndRewardsAndBriefsBronzeAtItsTier) {
    OpenTeamUp();
    for (const MissionComplexity tier :
         {MissionComplexity::TeamUpGold, MissionComplexity::TeamUpSilver, MissionComplexity::TeamUpBronze}) {
        ASSERT_TRUE(Tier(tier)) << ToString(tier);
        EXPECT_EQ(Tier(tier)->TitleText()->Text(), StoryPoint(tier)->Title()) << ToString(tier);
        EXPECT_FALSE(Tier(tier)->CompletedText()->IsActive()) << ToString(tier);
    }
    // Each tier's cup is told apart by what it draws: its picture and the colour that tints it.
    std::set<std::tuple<std::string, float, float, float>> cups;
    for (const MissionComplexity tier :
         {MissionComplexity::TeamUpGold, MissionComplexity::TeamUpSilver, MissionComplexity::TeamUpBronze}) {
        const Ref<Image> cup = Tier(tier)->Node().Find("Medal")->GetComponent<Image>();
        ASSERT_TRUE(cup && cup->Sprite()) << ToString(tier);
        // Three entries remain only if no two tiers share both picture and tint: the same picture
        // in another colour still counts as another cup.
        cups.emplace(cup->Sprite()->Name(), cup->Color().r, cup->Color().g, cup->Color().b);
    }
    EXPECT_EQ(cups.size(), 3u) << "gold, silver and bronze each look their own";
    EXPECT_THAT(Rewards(Tier(MissionComplexity::TeamUpGold)), testing::ElementsAre("CrystalHandful"));
    EXPECT_THAT(Rewards(Tier(MissionComplexity::TeamUpSilver)), testing::ElementsAre("CoinPouch", "CrystalPinch"));
    EXPECT_THAT(Rewards(Tier(MissionComplexity::TeamUpBronze)), testing::ElementsAre("CoinPouch"));
    // The label drops the seconds. At 12:00:05, say, 1:59:55 is left and reads 1h 59m; after 61
    // more seconds 1:58:54 is left and reads 1h 58m.
    EXPECT_EQ(Screen<TeamUpWindow>()->ExpireLabel()->Text(), "1h 59m") << "to 14:00, a few seconds after noon";
    client.Run(61);
    EXPECT_EQ(Screen<TeamUpWindow>()->ExpireLabel()->Text(), "1h 58m");

    // Tapped by its node and not by a name, since each tier has its own play button.
    client.Tap(Ref<SceneObject>(&Tier(MissionComplexity::TeamUpBronze)->PlayButton()->Node()));
    client.WaitUntil([] { return Screen<BriefingWindow>() != nullptr; });
    const Ptr<BriefingWindowData> data = Screen<BriefingWindow>()->Data();
    // The briefing gets the tier as its complexity but the story's point as its data, not
    // team-up's own point.
    EXPECT_EQ(data->Complexity, MissionComplexity::TeamUpBronze);
    EXPECT_EQ(data->PointData, StoryPoint(MissionComplexity::TeamUpBronze));
}

// The shop button is there only when the mode has a store to open: the sample's team-up has none, and a button that
// did nothing would leave the player guessing. Given one, the button opens the shop on it.
TEST_F(TeamUpScreen, TheShopButtonShowsOnlyForAModeWithAStoreAndOpensIt) {
    OpenTeamUp();
    EXPECT_FALSE(client.CanTap("Safe/Header/Shop")) << "no store, no button";

    client.Tap("Safe/Header/Back");
    client.WaitUntil([] { return Screen<TeamUpWindow>() == nullptr; });
    const Ptr<TeamUpModeConfig> mode = MechanicConfig::Instance()->TeamUpModeConfig.Load().As<TeamUpModeConfig>();
    ASSERT_TRUE(mode);
    // Kept to be put back at the end: the line below alters the config object that the game itself
    // reads, not a copy.
    const StoreConfigLink before = mode->StoreConfig;
    mode->StoreConfig = StoreConfigLink(ConfigId<StoreConfig>(ConfigUtils::IdOf("stores/HangarStore")));
    OpenTeamUp();
    ASSERT_TRUE(client.CanTap("Safe/Header/Shop"));
    client.Tap("Safe/Header/Shop");
    client.WaitUntil([] { return Screen<ShopsWindow>() != nullptr; });
    mode->StoreConfig = before;
}

TEST_F(TeamUpScreen, ABronzeResultShowsTheTierCompletedAndLightsOneMarkOfTheLobbyButton) {
    OpenTeamUp();
    client.Server().Change(Uid(), [](Turn& turn) {
        const auto point = Make<ServerData::MapModePoint>();
        // PointNumber gives the tier's number within team-up, 3 for bronze. The result is recorded
        // under the team-up mode, not under the story whose point the tier borrows.
        point->number = TeamUpManager::PointNumber(MissionComplexity::TeamUpBronze);
        point->count = 1;
        point->complexity = static_cast<int32_t>(MissionComplexity::TeamUpBronze);
        ModeProgress::Set(turn, ResourceId(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id), *point);
    });
    // The window stays open meanwhile, so this also shows that it refreshes in place when the
    // result arrives.
    client.WaitUntil([] { return Tier(MissionComplexity::TeamUpBronze)->CompletedText()->IsActive(); });
    EXPECT_TRUE(Rewards(Tier(MissionComplexity::TeamUpBronze)).empty());
    EXPECT_FALSE(Tier(MissionComplexity::TeamUpSilver)->CompletedText()->IsActive());

    client.Back();
    client.WaitUntil([] { return Screen<TeamUpWindow>() == nullptr; });
    client.Run(0.5f);
    const Ref<TeamUpButton> button = client.GetWorld().FindComponent<TeamUpButton>();
    ASSERT_TRUE(button);
    std::vector<bool> lit;
    // The marks stand in the order of the tier points, gold, silver, bronze, so point 3 lights
    // index 2.
    for (const Ref<SceneObject>& mark : button->ProgressElements())
        lit.push_back(mark->IsActive());
    EXPECT_EQ(lit, (std::vector{false, false, true})) << "the bronze point is the third";
    EXPECT_FALSE(button->TimerBlock()->IsActive()) << "until every tier is done";
}

} // namespace
} // namespace corvane
