#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/graphics.h"
#include "game/app/app_controller.h"
#include "game/app/time/tempo.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/visuals/fog_config.h"
#include "game/content/configs/config_base.h"
#include "game/engine_utils/camera/game_camera.h"
#include "game/mechanics/mechanic_config.h"
#include "game/missions/background/stage_background.h"
#include "game/missions/background/stage_background_3d_controller.h"
#include "game/missions/player_controller.h"
#include "game/missions/stage_controller.h"
#include "game/missions/stage_triggers.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/i_scene_manager.h"
#include "game/server/data/model/inventory_records.h"
#include "game/server/data/model/progress_records.h"
#include "local_server/game/mode_progress.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story point, flown alone: the first one unless the test says otherwise.
class BattleLook : public testing::Test, public Object {
protected:
    BattleLook() {
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    void Fly(int32_t point = 1, MissionComplexity complexity = MissionComplexity::Easy) {
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = point,
             .Complexity = complexity},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const Ref<MessageBubbleController>& bubble : gameplay->MessageBubbles().Shown())
            if (bubble && bubble->Node().IsActive())
                texts.push_back(bubble->Node().GetComponentInChildren<Label>()->Text());
        return texts;
    }

    Ref<StageController> Stage() const {
        const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
        return scene ? scene->StageController() : nullptr;
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(BattleLook, AWonAndALostMissionEachShowTheirBubbleUntilTheBattleEnds) {
    struct Case {
        bool Win;
        const char* Text;
    };
    for (const Case& end : {Case{true, "Mission complete"}, Case{false, "Mission failed"}}) {
        SCOPED_TRACE(end.Text);
        Fly();
        EXPECT_TRUE(ShownTexts().empty());
        if (end.Win)
            gameplay->CompleteMission(false, true, false);
        else
            gameplay->MissionFail(false, true, false);
        client.Run(1);
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{end.Text});
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        EXPECT_TRUE(gameplay->MessageBubbles().Shown().empty()) << "the battle's end clears its bubbles";
        client.Run(2);
    }
}

TEST_F(BattleLook, AnEndWithoutItsMessageShowsNoBubble) {
    Fly();
    gameplay->CompleteMission(false, false, false);
    client.Run(1);
    EXPECT_TRUE(ShownTexts().empty());
    client.WaitUntil([&] { return !gameplay->IsRunning(); });
}

TEST_F(BattleLook, TheStageFliesOverItsOwnBackgroundInItsFog) {
    Fly();
    client.Run(3);
    const Ref<StageController> stage = Stage();
    ASSERT_TRUE(stage && stage->Background());
    const Ref<StageBackgroundController> sky = stage->Background()->BackgroundController();
    ASSERT_TRUE(sky);
    EXPECT_GT(stage->Background()->GroundPosition(), 0) << "the sky scrolls with the ground";
    EXPECT_TRUE(FogConfig::Lookup());
    const Vector4 fog = Graphics::Get().Globals.GetVector("_FogLUTParams");
    EXPECT_NEAR(fog.x, 1 / 38.f, 1e-5f) << "the belt's haze, from 22 to 60";
    gameplay->AbortGame();
}

TEST_F(BattleLook, ADragMovesTheShipAndTheLayersFollowSidewaysButNothingMovesInThePause) {
    Fly();
    client.Run(1);
    const auto steering = World::Current().FindComponents<PlayerController>();
    ASSERT_EQ(steering.size(), 1u);
    const Ref<SceneObject> ship = &steering.front()->Node();
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const Ref<StageController> stage = Stage();
    ASSERT_TRUE(camera && stage && stage->Background());
    ASSERT_FALSE(stage->Background()->LayersControllers().empty());
    const Ref<StageBackground3DController> layer = stage->Background()->LayersControllers().front();

    // The plane distance of a drag of 80 pixels to the right, at the ship's depth.
    const Vector3 at = camera->WorldToScreenPoint(ship->Position());
    const float plane = camera->ScreenToWorldPoint(at + Vector3(80, 0, 0)).x - camera->ScreenToWorldPoint(at).x;
    const float shipBefore = ship->Position().x;
    const float layerBefore = layer->Node().Position().x;
    client.DragAt(at.XY() + Vector2(0, -120), {80, 0});
    client.Run(1.5f);
    EXPECT_NEAR(ship->Position().x - shipBefore, plane, 0.05f) << "the ship keeps its offset from the finger";
    EXPECT_GT(layer->Node().Position().x, layerBefore) << "the layer follows the ship sideways";

    Tempo::PushPause(0);
    client.Run(0.2f);
    const Vector3 shipHeld = ship->Position();
    const Vector3 layerHeld = layer->Node().Position();
    client.DragAt(camera->WorldToScreenPoint(shipHeld).XY() + Vector2(0, -120), {-80, 0});
    client.Run(0.5f);
    EXPECT_EQ(ship->Position(), shipHeld) << "a drag in the pause moves nothing";
    EXPECT_EQ(layer->Node().Position(), layerHeld);
    Tempo::PopPause(0);
    gameplay->AbortGame();
}

// The citadel's stage is flown by the special mode's second point, which opens behind story point 12 for a Vanta of
// rank B: a pilot who has both flies it at Hard.
TEST(CitadelStage, TheStageScriptStartsAndStopsTheCitadelsThrob) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        ServerData::Mode& story =
            ModeProgress::Record(model, ResourceId(ConfigUtils::IdOf("modes/Story")), ClientDriver::Epoch);
        for (int32_t number = 1; number <= 12; ++number) {
            auto point = Make<ServerData::MapModePoint>();
            point->number = number;
            point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
            point->count = 1;
            story.points->push_back(point);
        }
        ServerData::Item ship;
        ship.Config = ResourceId(ConfigUtils::IdOf("ships/Vanta"));
        ship.Rank = Rank::B;
        ship.Level = 1;
        ship.Count = 1;
        ship.Id = ItemId(100);
        ship.EventTime = ClientDriver::Epoch;
        model.items->push_back(ship);
    };
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    Object owner;
    std::optional<bool> started;
    AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(ConfigUtils::IdOf("modes/Special")),
                                         .Point = 2,
                                         .Complexity = MissionComplexity::Hard},
                                        std::nullopt, {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    const Ref<GameScene> scene = AppController::Scene()->Controller().As<GameScene>();
    const Ref<StageController> stage = scene ? scene->StageController() : nullptr;
    ASSERT_TRUE(stage && stage->Background() && stage->Background()->BackgroundController());
    const Ref<AnimationPlayer> player =
        stage->Background()->BackgroundController()->Node().GetComponent<AnimationPlayer>();
    ASSERT_TRUE(player);
    const Ref<ClipState> throb = player->State("citadel_throb");
    ASSERT_TRUE(throb);
    EXPECT_FALSE(player->IsPlaying("citadel_throb"));

    BackgroundAnimationTriggerConfig trigger;
    trigger.AnimClip = AnimationClipLinkSafe(AssetId<AnimationClip>(throb->Clip()->Id()));
    trigger.AnimationOn = true;
    trigger.Fire(*gameplay->Context(), {});
    client.Run(0.5f);
    EXPECT_TRUE(player->IsPlaying("citadel_throb"));
    trigger.AnimationOn = false;
    trigger.Fire(*gameplay->Context(), {});
    EXPECT_FALSE(player->IsPlaying("citadel_throb"));
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
