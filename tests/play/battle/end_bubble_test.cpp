/*
 * Flies the first story point through the real mode manager and looks at what the player sees
 * during the battle and at its end. Each test calls Fly first, which returns once the battle has
 * started, and then ends the mission as won, lost or aborted. Bubble texts are read from the
 * gameplay manager's shown bubbles while the client runs on. The last test looks at the stage's
 * background and fog instead.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/graphics.h"
#include "game/app/app_controller.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/visuals/fog_config.h"
#include "game/mechanics/mechanic_config.h"
#include "game/missions/background/stage_background.h"
#include "game/missions/stage_controller.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/i_scene_manager.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The first story point, flown alone.
class EndBubble : public testing::Test, public Object {
protected:
    EndBubble() {
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    void Fly() {
        // Empty means no answer yet, while false means that the start was refused; a plain bool
        // could not tell the two apart.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = 1,
             .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        // An accepted start comes before the battle itself, so the data is tested for null until
        // it exists.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        // Null and inactive bubbles are passed over, so a bubble that is still listed but hidden
        // does not count as shown.
        for (const Ref<MessageBubbleController>& bubble : gameplay->MessageBubbles().Shown())
            if (bubble && bubble->Node().IsActive())
                texts.push_back(bubble->Node().GetComponentInChildren<Label>()->Text());
        return texts;
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(EndBubble, AWonAndALostMissionEachShowTheirBubbleUntilTheBattleEnds) {
    struct Case {
        bool Win;
        const char* Text;
    };
    for (const Case& end : {Case{true, "Mission complete"}, Case{false, "Mission failed"}}) {
        SCOPED_TRACE(end.Text);
        Fly();
        // In the second round this also proves that the won flight left nothing behind.
        EXPECT_TRUE(ShownTexts().empty());
        // The second argument asks for the message: it is true here, and the test below passes
        // false there and expects no bubble.
        if (end.Win)
            gameplay->CompleteMission(false, true, false);
        else
            gameplay->MissionFail(false, true, false);
        client.Run(1);
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{end.Text});
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        EXPECT_TRUE(gameplay->MessageBubbles().Shown().empty()) << "the battle's end clears its bubbles";
        // The same client flies again in the next round, so the ended battle gets two seconds
        // before that.
        client.Run(2);
    }
}

TEST_F(EndBubble, AnEndWithoutItsMessageShowsNoBubble) {
    Fly();
    gameplay->CompleteMission(false, false, false);
    client.Run(1);
    EXPECT_TRUE(ShownTexts().empty());
    client.WaitUntil([&] { return !gameplay->IsRunning(); });
}

TEST_F(EndBubble, TheStageFliesOverItsOwnBackgroundInItsFog) {
    Fly();
    client.Run(3);
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    ASSERT_TRUE(scene);
    const Ref<StageController> stage = scene->StageController();
    ASSERT_TRUE(stage && stage->Background());
    const Ref<StageBackgroundController> sky = stage->Background()->BackgroundController();
    ASSERT_TRUE(sky);
    EXPECT_GT(stage->Background()->GroundPosition(), 0) << "the sky scrolls with the ground";
    EXPECT_TRUE(FogConfig::Lookup());
    const Vector4 fog = Graphics::Get().Globals.GetVector("_FogLUTParams");
    // The first component is one over the length of the haze: 60 - 22 = 38, and 1 / 38 is about
    // 0.0263.
    EXPECT_NEAR(fog.x, 1 / 38.f, 1e-5f) << "the belt's haze, from 22 to 60";
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
