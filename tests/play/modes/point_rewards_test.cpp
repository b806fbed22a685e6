/*
 * Boots a client whose account has already cleared one story point, then checks which reward slots
 * the point's briefing collects for a complexity, with and without a wingman's invitation. The
 * fixture prepares the account and hands out the point and invitations; the test compares the
 * slots' order, counts and equipped marks. The steps share one booted client and one point config,
 * so a change to that config carries over to the checks after it.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/coop/coop_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_helper.h"
#include "game/model/modes/mode_point_data.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// The briefing's slots of story point 1, which the player has cleared at Easy. Its Easy reward is 25 coins, the
// social currency, and a wingman there earns help coins as well.
class PointRewards : public testing::Test {
protected:
    // The hook is set before Boot, so that the cleared point is already in the account when the
    // client starts.
    PointRewards() {
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            auto point = Make<ServerData::MapModePoint>();
            point->number = 1;
            point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
            point->count = 1;
            const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
            ModeProgress::Record(model, story, ClientDriver::Epoch).points->push_back(point);
        };
        client.Boot();
    }

    // Looks the point up through the mode manager at each call, so it needs a booted client.
    static Ptr<ModePointData> Point() {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(1);
    }
    // The mission names the same point as Point(), so only the complexity differs between
    // invitations.
    static Ptr<CoopData> Invitation(MissionComplexity complexity) {
        auto coop = Make<CoopData>(
            1, Make<MissionData>(Point()->Mode().Config(), Point()->Number(), static_cast<int32_t>(complexity)));
        coop->Starter = PlayerId(9999);
        return coop;
    }
    // Matches by currency config alone: the mission's own 25 coins match as well as the help, so a
    // count is needed to tell the two slots apart.
    static bool IsSocial(const RewardSlotData& slot) {
        return slot.Data == AppController::Currency()->SocialCurrency()->Config();
    }

    ClientDriver client;
};

TEST_F(PointRewards, TheSocialCurrencyOfAMissionRewardIsShownOnceAndTheLastSlotHoldsOnlyTheHelp) {
    ASSERT_EQ(Point()->ComplexityResult(), MissionComplexity::Easy);
    const Ptr<CoopData> coop = Invitation(MissionComplexity::Easy);
    // Taken from the point rather than written as a number, then expected again in the last slot.
    // It has to be above zero, or the check for a separate help slot would prove nothing.
    const int32_t help = Point()->SocialCurrencyCount(MissionComplexity::Easy, coop.Get());
    ASSERT_GT(help, 0) << "the wingman's coins";
    EXPECT_EQ(ModeHelper::SocialCurrencyCount(coop.Get()), help) << "the invitation's own reckoning agrees";
    EXPECT_EQ(Point()->SocialCurrencyCount(MissionComplexity::Easy, nullptr), 0);

    const std::vector<RewardSlotData> slots = Point()->CollectRewards(MissionComplexity::Easy, coop.Get());
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].Data, MechanicConfig::Instance()->GetStarReward(1)) << "the chapter's star reward comes first";
    EXPECT_TRUE(slots[0].SlotData->Equiped) << "cleared at this complexity";
    EXPECT_EQ(slots[1].SlotData->Count, 25);
    EXPECT_TRUE(slots[1].SlotData->Equiped);
    ASSERT_TRUE(IsSocial(slots[2]));
    EXPECT_EQ(slots[2].SlotData->Count, help) << "the 25 coins of its own slot are not promised again";

    // Alone, the flight earns no help, so there is no last slot; a complexity not yet cleared is not equipped.
    const std::vector<RewardSlotData> alone = Point()->CollectRewards(MissionComplexity::Normal, nullptr);
    // The star and Normal's 50 coins make two; the account has cleared the point only at Easy, so
    // neither is equipped.
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_FALSE(alone[0].SlotData->Equiped);
    EXPECT_EQ(alone[1].SlotData->Count, 50);
    EXPECT_FALSE(alone[1].SlotData->Equiped);

    // The point's own rewards follow the complexity's and are never equipped; a hidden one shows no slot.
    const auto reward = [](std::string_view name) {
        return IRewardObjectLink(ConfigId<IRewardObject>(ConfigUtils::IdOf(Args("rewards/{0}", name))));
    };
    // Replaces the rewards in the point's config, not in a copy, so the later team-up check sees
    // them too. Two are listed but one is hidden: star, 25 coins and crystals give three slots,
    // with no help slot as no invitation is passed.
    Point()->Config()->Rewards = std::vector{reward("CrystalPinch"), reward("RerollUse")};
    const std::vector<RewardSlotData> withOwn = Point()->CollectRewards(MissionComplexity::Easy, nullptr);
    ASSERT_EQ(withOwn.size(), 3u);
    EXPECT_EQ(withOwn[1].SlotData->Count, 25);
    EXPECT_TRUE(withOwn[1].SlotData->Equiped);
    EXPECT_EQ(withOwn[2].SlotData->Count, 5) << "the crystals of the point itself";
    EXPECT_FALSE(withOwn[2].SlotData->Equiped);

    // A team-up tier shows neither the star nor the social currency.
    for (const RewardSlotData& slot :
         Point()->CollectRewards(MissionComplexity::TeamUpGold, Invitation(MissionComplexity::TeamUpGold).Get()))
        EXPECT_FALSE(IsSocial(slot) || slot.Data == MechanicConfig::Instance()->GetStarReward(1));
}

} // namespace
} // namespace corvane
