/*
 * Boots a whole client, starts missions through the mode manager and checks what the running
 * battle puts on the screen. The BattleLook tests share one path: Fly starts a story point and
 * returns once the gameplay data reports Started, after which a test ends the mission, drags the
 * ship or reads the stage. The citadel test repeats that start by hand, because its account has to
 * be shaped before the client boots. Game time moves on through the driver's Run and WaitUntil, so
 * a check sees the state left by the last of these calls. Tests that leave their mission
 * unfinished abort it at the end.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/collider.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/constants.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/data/model/inventory_records.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/parallax_param.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/visuals/fog_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background.h"
#include "game/model/missions/background/stage_background_3d_controller.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/player_controller.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/scenes/game_scene.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story point, flown alone: the first one unless the test says otherwise.
class BattleLook : public testing::Test, public Object {
protected:
    // Boot comes first: the gameplay manager is fetched from the application that it brings up,
    // and the fixture keeps that one reference for every flight of the test.
    BattleLook() {
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    // Waits twice, because an accepted start is not yet a running battle: first for the mode
    // manager's answer, then for the Started state. A failed ASSERT here returns from Fly alone,
    // so the calling test still runs on.
    void Fly(int32_t point = 1, MissionComplexity complexity = MissionComplexity::Easy) {
        // Empty until the answer comes, which keeps "no answer yet" apart from a refused start.
        // The callback writes to this local by reference, so Fly must not return before the answer
        // has arrived.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = point,
             .Complexity = complexity},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        // The data is tested before its state is read, as it may still be null while the battle
        // loads.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    // Null bubbles and those with an inactive node are left out, so the result holds only the
    // texts on view, in the order in which the manager lists them.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const Ref<MessageBubbleController>& bubble : gameplay->MessageBubbles().Shown())
            if (bubble && bubble->Node().IsActive())
                texts.push_back(bubble->Node().GetComponentInChildren<Label>()->Text());
        return texts;
    }

    // Null when the current scene is not a GameScene, so callers assert the result before they use
    // it.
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
    // Both ends are played on the same client, so the second flight also shows that nothing of the
    // first one's bubble is left over.
    for (const Case& end : {Case{true, "Mission complete"}, Case{false, "Mission failed"}}) {
        SCOPED_TRACE(end.Text);
        Fly();
        // With no bubble before the end, the text found later must come from the call below.
        EXPECT_TRUE(ShownTexts().empty());
        if (end.Win)
            gameplay->CompleteMission(false, true, false);
        else
            gameplay->MissionFail(false, true, false);
        client.Run(1);
        // Comparing the whole list demands exactly one bubble, not merely that the right text is
        // among several.
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{end.Text});
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        EXPECT_TRUE(gameplay->MessageBubbles().Shown().empty()) << "the battle's end clears its bubbles";
        client.Run(2);
    }
}

TEST_F(BattleLook, AnEndWithoutItsMessageShowsNoBubble) {
    Fly();
    // Differs from the winning call in the test above only in its second argument, which is false
    // here: that flag decides whether the bubble appears.
    gameplay->CompleteMission(false, false, false);
    client.Run(1);
    EXPECT_TRUE(ShownTexts().empty());
    // The battle still has to come to its end when no message is shown.
    client.WaitUntil([&] { return !gameplay->IsRunning(); });
}

TEST_F(BattleLook, TheStageFliesOverItsOwnBackgroundInItsFog) {
    Fly();
    // The ground needs some flying time before its position can have grown above zero.
    client.Run(3);
    const Ref<StageController> stage = Stage();
    ASSERT_TRUE(stage && stage->Background());
    const Ref<StageBackgroundController> sky = stage->Background()->BackgroundController();
    ASSERT_TRUE(sky);
    EXPECT_GT(stage->Background()->GroundPosition(), 0) << "the sky scrolls with the ground";
    EXPECT_TRUE(FogConfig::Lookup());
    // The fog is read back from the graphics globals, where the running stage has put it, and not
    // from the config. The x component is one over the length of the haze: 60 - 22 = 38, so about
    // 0.0263.
    const Vector4 fog = Graphics::Get().Globals.GetVector("_FogLUTParams");
    EXPECT_NEAR(fog.x, 1 / 38.f, 1e-5f) << "the belt's haze, from 22 to 60";
    gameplay->AbortGame();
}

// A drag moves the ship by its plane distance and no further than the screen lets its collider go. The ground and
// every layer of the background follow it sideways, each by its own parallax, toward where the ship is; in the pause
// nothing moves.
TEST_F(BattleLook, ADragMovesTheShipUpToTheEdgeWhileTheGroundAndEveryLayerFollowButNothingMovesInThePause) {
    Fly();
    client.Run(1);
    // Exactly one controller may exist, since the node of the first one found is taken for the
    // player's ship in all that follows.
    const auto steering = World::Current().FindComponents<PlayerController>();
    ASSERT_EQ(steering.size(), 1u);
    const Ref<SceneObject> ship = &steering.front()->Node();
    const Ref<Collider> collider = ship->GetComponent<Collider>();
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const Ref<StageController> stage = Stage();
    ASSERT_TRUE(collider && camera && stage && stage->Background() && stage->BackgroundConfig());
    const Ref<SceneObject> ground = stage->Node().Find("Ground");
    ASSERT_TRUE(ground);

    // Each layer with the way it leans: toward the ship unless its parallax is inverted.
    struct Layer {
        // Lean is the signed largest offset, negative for an inverted parallax; Start is the
        // layer's x before the first drag, from which its movement is measured.
        Ref<StageBackground3DController> Controller;
        float Lean;
        float Start;
    };
    std::vector<Layer> layers;
    // Reads the field by its name through the class's reflection data. The cast is unchecked, so
    // the name and the ParallaxParam type must both stay in step with the class.
    const auto parallaxOf = [](StageBackground3DController& layer) {
        const FieldInfo* field = ClassOf<StageBackground3DController>().FindField("HorizontalParallax");
        return *static_cast<const ParallaxParam*>(field->In(ClassOf<StageBackground3DController>().AddressOf(layer)));
    };
    // A list of the test's own, so adding the foreground does not touch the background's layers.
    std::vector<Ref<StageBackground3DController>> controllers = stage->Background()->LayersControllers();
    controllers.push_back(stage->Background()->ForegroundController());
    for (const Ref<StageBackground3DController>& controller : controllers) {
        ASSERT_TRUE(controller);
        const ParallaxParam parallax = parallaxOf(*controller);
        layers.push_back(
            {controller, parallax.MaxOffset * (parallax.Invert ? -1.0f : 1.0f), controller->Node().Position().x});
    }
    ASSERT_GE(layers.size(), 3u) << "the belt's two layers and its dust";
    const Ptr<StageBackgroundParamsConfig>& background = stage->BackgroundConfig();
    const float groundLean = background->MaxOffset * (background->Invert ? -1.0f : 1.0f);
    // A lean of zero would make the sign check further down fail whatever the ground did.
    ASSERT_NE(groundLean, 0) << "the belt's ground leans";
    const float groundStart = ground->Position().x;

    // The plane distance of a drag of 80 pixels to the right, at the ship's depth.
    const Vector3 at = camera->WorldToScreenPoint(ship->Position());
    const float plane = camera->ScreenToWorldPoint(at + Vector3(80, 0, 0)).x - camera->ScreenToWorldPoint(at).x;
    const float shipBefore = ship->Position().x;
    // The finger goes down 120 pixels below the ship, so the ship has to move by the finger's
    // travel and not jump to where it touches.
    client.DragAt(at.XY() + Vector2(0, -120), {80, 0});
    client.Run(1.5f);
    EXPECT_NEAR(ship->Position().x - shipBefore, plane, 0.05f) << "the ship keeps its offset from the finger";

    // A drag far past the right edge stops the ship with its whole collider on the screen, at the edge.
    client.DragAt(camera->WorldToScreenPoint(ship->Position()).XY() + Vector2(-200, -120), {1500, 0});
    client.Run(1.5f);
    const Rect safe = Constants::GetSafeCameraArea();
    const Rect pixels = camera->PixelRect();
    // The tighter of the two areas counts on each side: with a safe area from 0 to 1000 and a
    // camera from 50 to 950, the ship may go from 50 to 950.
    const float right = std::min(safe.XMax(), pixels.XMax());
    const float left = std::max(safe.XMin(), pixels.XMin());
    const Bounds box = collider->WorldBounds();
    const float boxRight = camera->WorldToScreenPoint(box.Max()).x;
    const float boxLeft = camera->WorldToScreenPoint(box.Min()).x;
    EXPECT_LE(boxRight, right + 0.5f) << "the collider stays on the screen";
    EXPECT_GE(boxLeft, left - 0.5f);
    // The upper limit alone would also pass for a ship that stopped early; this one proves that it
    // got to the edge.
    EXPECT_NEAR(boxRight, right, 1.5f) << "the ship stops at the edge";

    // The ground and every layer have leant toward the ship, by the share of its place that each parallax gives.
    client.Run(4);
    const float shipX = ship->Position().x;
    // The ship must be clearly right of the middle, so that the expected offsets are not zero and
    // take the sign of the lean.
    ASSERT_GT(shipX, 1);
    const float groundMoved = ground->Position().x - groundStart;
    // The product is positive only when both have the same sign, so it also holds for an inverted
    // parallax: a lean of -2 and a move of -0.5 give 1.
    EXPECT_GT(groundMoved * groundLean, 0) << "the ground follows the ship sideways";
    // With the ship at 8 and a lean of 2 the ground should have moved 8 / 32 * 2 = 0.5, give or
    // take 15 percent, which is 0.075.
    EXPECT_NEAR(groundMoved, shipX / 32 * groundLean, 0.15f * std::abs(shipX / 32 * groundLean));
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.Controller->Node().Path());
        const float moved = layer.Controller->Node().Position().x - layer.Start;
        EXPECT_GT(moved * layer.Lean, 0) << "the layer follows the ship sideways";
        EXPECT_NEAR(moved, shipX / 32 * layer.Lean, 0.15f * std::abs(shipX / 32 * layer.Lean));
    }

    // In the pause a drag moves nothing.
    Tempo::PushPause(0);
    client.Run(0.2f);
    // The places are noted only after some time in the pause, so the comparison below covers
    // paused time alone.
    const Vector3 shipHeld = ship->Position();
    const Vector3 groundHeld = ground->Position();
    std::vector<Vector3> layersHeld;
    for (const Layer& layer : layers)
        layersHeld.push_back(layer.Controller->Node().Position());
    // The drag goes left, away from the edge where the ship rests: to the right the edge would
    // hold it even without a pause.
    client.DragAt(camera->WorldToScreenPoint(shipHeld).XY() + Vector2(0, -120), {-300, 0});
    client.Run(0.5f);
    EXPECT_EQ(ship->Position(), shipHeld) << "a drag in the pause moves nothing";
    EXPECT_EQ(ground->Position(), groundHeld);
    for (size_t index = 0; index < layers.size(); ++index)
        EXPECT_EQ(layers[index].Controller->Node().Position(), layersHeld[index])
            << layers[index].Controller->Node().Path();
    // Takes back the pause pushed above, with the same argument, before the game is aborted.
    Tempo::PopPause(0);
    gameplay->AbortGame();
}

// The citadel's stage is flown by the special mode's second point, which opens behind story point 12 for a Vanta of
// rank B: a pilot who has both flies it at Hard.
TEST(CitadelStage, TheStageScriptStartsAndStopsTheCitadelsThrob) {
    ClientDriver client;
    // Set before Boot, so that the account already has its progress and its ship when the client
    // first comes up.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        ServerData::Mode& story =
            ModeProgress::Record(model, ResourceId(ConfigUtils::IdOf("modes/Story")), ClientDriver::Epoch);
        // Every point from 1 to 12 gets a record of its own, completed once at Easy.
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
    // Owns the start callback, as the fixture does in the other tests.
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
    // Not playing beforehand, so the later check can only be met by the trigger.
    EXPECT_FALSE(player->IsPlaying("citadel_throb"));

    BackgroundAnimationTriggerConfig trigger;
    // The clip's id is taken from the player's own state, so the trigger is sure to name the clip
    // that this background can play.
    trigger.AnimClip = AnimationClipLinkSafe(AssetId<AnimationClip>(throb->Clip()->Id()));
    trigger.AnimationOn = true;
    trigger.Fire(*gameplay->Context(), {});
    client.Run(0.5f);
    EXPECT_TRUE(player->IsPlaying("citadel_throb"));
    trigger.AnimationOn = false;
    trigger.Fire(*gameplay->Context(), {});
    // No time is run after the second Fire: the trigger has to stop the clip at once.
    EXPECT_FALSE(player->IsPlaying("citadel_throb"));
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
