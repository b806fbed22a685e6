#include "engine/scene/time.h"
#include "play/carrier/raid_fixture.h"

namespace corvane {
namespace {

using RaidChoice = RaidFixture;

// A tap on marker 2 of the full carrier attacks that platform first; when it falls the other two follow in the order
// fixed with it, without the panel, and the last one completes the raid.
TEST_F(RaidChoice, ATapOnAMarkerAttacksThatPlatformFirstAndTheOthersFollowWithoutThePanel) {
    Start();
    Immortal();
    const Ref<GameplayCarrierUI> ui = FindAny<GameplayCarrierUI>();
    TapMarker(2);
    ASSERT_TRUE(ui->Stages());
    const std::vector<int32_t> order = *ui->Stages();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], 2);
    client.WaitUntil([&] { return carrier->CurrentStage() == 3; }, 10);
    EXPECT_FALSE(ui->Showed());

    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "platform " << order[i]);
        if (i > 0) {
            bool shown = false;
            client.WaitUntil(
                [&] {
                    shown = shown || ui->Showed();
                    return carrier->CurrentStage() == order[i] + 1;
                },
                20);
            EXPECT_FALSE(shown) << "the order is fixed: no panel";
        }
        Destroy(order[i]);
    }
    EXPECT_EQ(*ui->Stages(), order) << "the order stays as it was fixed";
    client.WaitUntil([&] { return battle->Data()->State != GameplayState::Started; }, 10);
    EXPECT_EQ(battle->Data()->State, GameplayState::Completed);
}

// Without a tap the choice is made once ChoosingTime has run out, and the chosen platform is attacked.
TEST_F(RaidChoice, WithoutATapThePlatformIsChosenAfterTheChoosingTime) {
    Start();
    Immortal();
    const Ref<GameplayCarrierUI> ui = FindAny<GameplayCarrierUI>();
    client.WaitUntil([&] { return ui->Showed(); }, 20);
    const double shown = Time::Unscaled();
    client.WaitUntil([&] { return ui->Stages().has_value(); }, 20);
    EXPECT_NEAR(Time::Unscaled() - shown, carrier->ChoosingTime(), 0.1);
    ASSERT_EQ(ui->Stages()->size(), 3u);
    client.WaitUntil([&] { return carrier->CurrentStage() == ui->Stages()->front() + 1; }, 10);
}

} // namespace
} // namespace corvane
