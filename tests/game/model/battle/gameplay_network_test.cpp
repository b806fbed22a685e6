#include "game/model/battle/controller/gameplay_network.h"

#include "base/manual_wall_clock.h"
#include "battle_fixture.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "support/coop/recording_network.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class GameplayNetworkTest : public BattleFixture {
protected:
    GameplayNetworkTest() {
        AppController::Set(Service::Of<INetworkManager>(Partner));
        Gameplay->SetData(Data);
        Data->AllowHardResync = true;
        Network->Init(*Context);
    }
    ~GameplayNetworkTest() override { Network->Dispose(); }

    // Frames of one unit each: 0.5 s at a base speed of 2.
    float Frame() { return Network->CheckTimeSync(0.5f, 2); }
    void PartnerAt(float time) { Partner->ReceivedEvent(SyncTimeMessage(time)); }

    ManualWallClock Clock{DateTime(2030, 1, 1)};
    Ptr<RecordingNetwork> Partner = Make<RecordingNetwork>();
    Ptr<GameplayData> Data = Make<GameplayData>();
    Ptr<GameplayNetwork> Network = Make<GameplayNetwork>();
};

TEST_F(GameplayNetworkTest, TheGapDecidesBetweenNothingCatchingUpAndAFullSync) {
    struct Case {
        float Ahead; // How far the partner is ahead after this side's next frame.
        float Result;
        std::vector<std::string> Sent;
    };
    for (const Case& c :
         {Case{1.0f, 1, {}}, Case{1.3f, 1 + 1.0f / 3, {}}, Case{5.0f, 1, {"request"}}, Case{-3.0f, 1, {"time 1"}}}) {
        const Ptr<GameplayNetwork> network = Make<GameplayNetwork>();
        network->Init(*Context);
        Partner->Heard.clear();
        Partner->ReceivedEvent.RemoveAll(Network.Get());
        Partner->ReceivedEvent(SyncTimeMessage(1 + c.Ahead));
        EXPECT_FLOAT_EQ(network->CheckTimeSync(0.5f, 2), c.Result) << c.Ahead;
        EXPECT_EQ(Partner->Heard, c.Sent) << c.Ahead;
        network->Dispose();
    }
}

TEST_F(GameplayNetworkTest, ACatchUpAddsAThirdOfEachFrameUntilThePoolIsEmpty) {
    PartnerAt(0.3f + 2);
    std::vector<float> results;
    for (int i = 0; i < 22; ++i)
        results.push_back(Network->CheckTimeSync(0.15f, 2));
    // 2 units at 0.1 a frame: twenty frames, then plain ones.
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(results[i], 0.4f, 1e-4f) << i;
    EXPECT_NEAR(results[21], 0.3f, 1e-4f);
    EXPECT_NEAR(Network->TotalShift(), 22 * 0.3f + 2, 1e-3f);
}

TEST_F(GameplayNetworkTest, AFullSyncFreezesTheStageUntilItsAnswerComesOrTheWaitEnds) {
    PartnerAt(6);
    Frame();
    ASSERT_EQ(Partner->Heard, std::vector<std::string>{"request"});
    EXPECT_TRUE(Network->SyncRequested());
    EXPECT_EQ(Frame(), 0);
    EXPECT_FLOAT_EQ(Network->TotalShift(), 1);
    // A second request waits for the first.
    PartnerAt(20);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Partner->Heard.size(), 1u);

    // The answer puts this side where the partner is, and the stage moves on at once.
    FullSyncMessage answer(false, 7, 0, 0, 0, 0, {}, {});
    Partner->ReceivedEvent(answer);
    EXPECT_FALSE(Network->SyncRequested());
    EXPECT_FLOAT_EQ(Network->TotalShift(), 7);
    EXPECT_NE(Frame(), 0);

    // Without an answer the wait ends by itself, and a late answer is dropped.
    PartnerAt(30);
    Frame();
    Clock.Advance(TimeSpan::FromMilliseconds(1100));
    EXPECT_FALSE(Network->SyncRequested());
    const float before = Network->TotalShift();
    Partner->ReceivedEvent(answer);
    EXPECT_FLOAT_EQ(Network->TotalShift(), before);
}

TEST_F(GameplayNetworkTest, AResumeWithThePartnerThereAsksForTheWholeStateEvenWhenInStep) {
    Network->OnPause(true);
    Frame();
    EXPECT_TRUE(Partner->Heard.empty());
    Network->OnPause(false);
    Frame();
    EXPECT_EQ(Partner->Heard, std::vector<std::string>{"request"});
}

TEST_F(GameplayNetworkTest, WithoutHardResyncALargeGapEndsTheLinkAndTellsThePartnerOnce) {
    Data->AllowHardResync = false;
    Network->OnPause(false);
    Frame();
    PartnerAt(20);
    Frame();
    // Once handled, neither the forced sync nor the gap repeats on its own.
    Frame();
    EXPECT_EQ(Partner->Heard, std::vector<std::string>{"end"});
    EXPECT_EQ(Partner->Disconnects, 2);
    EXPECT_FALSE(Network->SyncRequested());
}

TEST_F(GameplayNetworkTest, ThePrimaryTellsItsPositionOncePerSecondAndAnswersARequest) {
    Partner->Primary = true;
    for (int i = 0; i < 4; ++i)
        TheWorld.Step(0.3f), Frame();
    Partner->ReceivedEvent(FullSyncMessage(true));
    EXPECT_EQ(Partner->Heard, (std::vector<std::string>{"time 4", "answer"}));
}

} // namespace
} // namespace corvane
