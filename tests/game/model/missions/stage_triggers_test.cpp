/*
 * Checks that firing a wave end trigger reaches the score system of the battle's context, once for
 * each firing.
 */
#include "game/model/missions/stage_triggers.h"

#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/controller/gameplay_score.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A score that counts the waves it is told have ended.
class WaveCountingScore final : public GameplayScore {
public:
    int Waves = 0;
    void OnWaveEnd() override { ++Waves; }
};

class WaveEndTriggerTest : public BattleFixture {
protected:
    WaveEndTriggerTest() {
        // The context is built with its systems, so the fixture's first one is disposed and
        // replaced by one that holds the counting score. Gameplay must point at the new context
        // before it starts.
        Context->Dispose();
        Context = Make<GameplayContext>(GameplayOptions{},
                                        std::vector<Ptr<IGameplaySystem>>{
                                            Ptr<IGameplaySystem>(static_cast<IGameplayScoreSystem*>(Score.Get())),
                                            Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Context->Start();
    }

    // Initialised before the constructor's body runs, which already passes it on.
    Ptr<WaveCountingScore> Score = Make<WaveCountingScore>();
};

TEST_F(WaveEndTriggerTest, EachFiringEndsAWaveOfTheBattlesScore) {
    ASSERT_EQ(Context->Score().Get(), Score.Get());
    const WaveEndTriggerConfig trigger;
    trigger.Fire(*Context, TriggerCustomEventConfig{});
    trigger.Fire(*Context, TriggerCustomEventConfig{});
    EXPECT_EQ(Score->Waves, 2);
}

} // namespace
} // namespace corvane
