/*
 * Steps a small staged world and checks what the battle camera code makes of it: the visible
 * rectangle, its walls, scaled drawing, the fit to tall and wide screens, the coloured bars and
 * the quakes. The fixtures prepare the Eye camera, then add the component under test to its node.
 * TheWorld.Step moves time on and draws, so a change to the camera reaches the rectangle after a
 * step. Quakes end up as an offset on CameraProjection.
 */
#include "game/ground/engine_utils/camera/game_camera.h"

#include "engine/graphics/graphics.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/constants.h"
#include "game/ground/engine_utils/camera/camera_effects.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/camera_projection.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/combat/camera_collider.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A perspective eye 10 units in front of the game plane, looking at it.
struct GameCameraTest : testing::Test, Stage {
    GameCameraTest() {
        // The rectangle tests rest on these numbers: at distance 10 with a 60 degree view, the
        // half height on the plane z = 0 is 10 * tan(30°) = 5.77.
        Eye->Orthographic = false;
        Eye->FieldOfView = 60;
        Eye->Node().SetPosition({0, 0, -10});
    }

    Ref<GameCamera> AddGameCamera() { return Eye->Node().AddComponent<GameCamera>(); }
};

TEST_F(GameCameraTest, WithoutOneTheMainCameraServesAndTheRectangleStays) {
    EXPECT_FALSE(GameCamera::GameplayCamera()); // The eye is not tagged as the main camera.
    EXPECT_FALSE(GameCamera::UICamera());
    EXPECT_EQ(GameCamera::RenderScale(), 1);
    const Rect before = GameCamera::ScreenRect();
    TheWorld.Step(0);
    EXPECT_EQ(GameCamera::ScreenRect(), before);
}

TEST_F(GameCameraTest, TheVisibleRectangleIsTakenOnceARenderedFrame) {
    AddGameCamera();
    const Rect first = GameCamera::ScreenRect();
    const float half = 10 * Math::Tan(30 * Math::DegToRad);
    EXPECT_NEAR(first.YMax(), half, 1e-3f);
    EXPECT_NEAR(first.YMin(), -half, 1e-3f);
    EXPECT_NEAR(first.width, 2 * half, 1e-3f); // A square screen.

    Eye->Node().SetPosition({3, 0, -10});
    // No frame has been drawn since the move, so the rectangle still tells the old place; the step
    // below takes it to x = 3.
    EXPECT_EQ(GameCamera::ScreenRect(), first);
    TheWorld.Step(0);
    EXPECT_NEAR(GameCamera::ScreenRect().Center().x, 3, 1e-3f);
    // The z of this centre carries a size, not a depth: half the visible extent, 5.77.
    EXPECT_NEAR(GameCamera::ScreenSpace().Center.z, half, 1e-3f);
    EXPECT_GT(Graphics::RenderedFrameCount(), 0);
}

TEST_F(GameCameraTest, AnotherCameraInTheSameFrameGivesItsOwnRectangle) {
    AddGameCamera();
    const Rect first = GameCamera::ScreenRect();
    // No step lies between the two readings, so the rectangle must be tied to its camera as well
    // as to the frame. Twice the distance gives twice the height, 11.55 to 23.09.
    Eye->Node().Destroy();
    const Ref<Camera> wide = Place<Camera>({0, 0, -20});
    wide->FieldOfView = 60;
    wide->Node().AddComponent<GameCamera>();
    EXPECT_NEAR(GameCamera::ScreenRect().height, 2 * first.height, 1e-3f);
}

TEST_F(GameCameraTest, TheScreenIsWalledInByFourBorders) {
    AddGameCamera();
    const Ref<CameraCollider> walls = SceneObject::Create("Walls")->AddComponent<CameraCollider>();
    TheWorld.Step(0);
    const Rect r = GameCamera::ScreenRect();
    const Ref<SceneObject> top = Eye->Node().Find("_top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Layer(), Constants::GameplayBordersLayer);
    EXPECT_EQ(top->GetComponent<CollideItem>()->IsScreenBorder, BorderType::TopBorder);
    // The wall is 2 thick with its centre 1 above the visible top, so its lower edge falls on the
    // screen's edge. The extra width of 4 gives 2 at each end, which closes the corner with the
    // left wall.
    EXPECT_LT(Vector3::Distance(top->Position(), {r.Center().x, r.YMax() + 1, 0}), 1e-4f);
    EXPECT_EQ(top->GetComponent<BoxCollider>()->Size(), Vector2(r.width + 4, 2));
    const Ref<SceneObject> left = Eye->Node().Find("_left");
    EXPECT_LT(Vector3::Distance(left->Position(), {r.XMin() - 1, r.Center().y, 0}), 1e-4f);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->Size(), Vector2(2, r.height + 1));
    EXPECT_EQ(left->GetComponent<CollideItem>()->Collider, left->GetComponent<BoxCollider>());
}

TEST_F(GameCameraTest, PointsAreTestedAgainstTheCameraPixels) {
    EXPECT_TRUE(CameraHelper::IsVisible(*Eye, {0, 0, 0}));
    EXPECT_FALSE(CameraHelper::IsVisible(*Eye, {8, 0, 0}));
    // The origin lands in the middle of the screen, beyond a rectangle of 40 pixels from the
    // corner.
    EXPECT_FALSE(CameraHelper::IsVisible(*Eye, {0, 0, 0}, Rect(0, 0, 40, 40)));
    Vector2 scale;
    const Vector3 bottom = CameraHelper::CalculateFrustumBottomHalf(*Eye, scale);
    // The point lies one unit short of the far clip plane: depth FarClip - 1 from an eye at z =
    // -10 gives z = FarClip - 11. The scale holds full extents, hence twice this half.
    const float half = (Eye->FarClip - 1) * Math::Tan(30 * Math::DegToRad);
    EXPECT_NEAR(bottom.y, -half, 1e-2f);
    EXPECT_NEAR(bottom.z, Eye->FarClip - 11, 1e-2f);
    EXPECT_NEAR(scale.x, 2 * half, 1e-2f);
    EXPECT_NEAR(scale.y, 2 * half, 1e-2f);
}

TEST_F(GameCameraTest, ALowScaleDrawsIntoASmallerTextureThatIsKept) {
    const Ref<GameCamera> camera = AddGameCamera();
    std::vector<Ptr<RenderTexture>> targets;
    // Target is empty again once a drawing is over, so it has to be caught just before each one.
    Eye->BeforeRender.Add(Eye, [&] { targets.push_back(Eye->Target); });

    camera->Scale = 0.1f;
    TheWorld.Step(0);
    TheWorld.Step(0);
    camera->Scale = 1;
    TheWorld.Step(0);
    ASSERT_EQ(targets.size(), 3);
    ASSERT_TRUE(targets[0]);
    EXPECT_EQ(targets[0]->Width(), 25);
    EXPECT_EQ(targets[0]->Height(), 25);
    // The same texture serves both frames; a new one per frame would fail here. At scale 1 the
    // camera draws without one.
    EXPECT_EQ(targets[1], targets[0]);
    EXPECT_FALSE(targets[2]);
    EXPECT_FALSE(Eye->Target); // Let go after each drawing.
}

TEST_F(GameCameraTest, ATallScreenKeepsTheWidthOfViewOfAPortraitOne) {
    Screen::Set({1080, 2340});
    const Ref<CameraProjection> projection = Eye->Node().AddComponent<CameraProjection>();
    // The width of view is that of a 9:16 screen at 60 degrees: tan(30°) grows by (9 / 16) / (1080
    // / 2340) = 1.21875 to 0.7037, a half angle of 35.13 degrees.
    EXPECT_NEAR(Eye->FieldOfView, 70.26f, 0.01f);
    EXPECT_FALSE(projection->ShowBorders());

    projection->SetEnabled(false);
    // Disabling gives back the 60 that the camera had before the component changed it.
    EXPECT_EQ(Eye->FieldOfView, 60);
    projection->SetOffset({0.5f, 0}); // Waits for the next enable.
    EXPECT_EQ(Eye->Projection()(0, 3), 0);
    projection->SetEnabled(true);
    EXPECT_EQ(Eye->Projection()(0, 3), 0.5f);
}

TEST_F(GameCameraTest, AWideScreenNarrowsTheViewportBetweenBars) {
    Screen::Set({1600, 900}); // a = 0.316
    const Ref<SceneObject> object = SceneObject::Create("Camera 2");
    const Ref<Camera> camera = object->AddComponent<Camera>();
    camera->FieldOfView = 60;
    // The object is off while the component is added and set up, so that it is first enabled with
    // its threshold and bar in place.
    object->SetActive(false);
    const Ref<CameraProjection> projection = object->AddComponent<CameraProjection>();
    projection->FitViewport = true;
    projection->RatioThreshold = 0.5f;
    projection->LeftBorder = Place<MeshRenderer>();
    object->SetActive(true);

    EXPECT_TRUE(projection->ShowBorders());
    // The 0.316 is (9 / 16) / (1600 / 900). Divided by the threshold of 0.5 it gives the width
    // 0.6328, and the rest is split evenly, 0.1836 on each side. The field of view comes out at 60
    // * 0.5 = 30.
    EXPECT_NEAR(camera->Viewport.width, 0.6328f, 1e-3f);
    EXPECT_NEAR(camera->Viewport.x, (1 - 0.6328f) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 30);
    EXPECT_TRUE(projection->LeftBorder->Node().IsActive());
}

// A battle whose stage background colours Normal battles and up in its own way, seen through a wide screen.
struct BorderColoursTest : BalanceConfigs, Stage {
    BorderColoursTest() {
        Mechanics().BorderBackColor = Color(0.1f, 0.1f, 0.1f, 1);
        Mechanics().BorderFrontColor = Color(0.2f, 0.2f, 0.2f, 1);
        Background = ResourceSystem::Create<StageBackgroundParamsConfig>("stage");
        Background->BorderColors = {{BorderColor{MissionComplexity::Normal, Back, Front}}};
        AppController::Set(Service::Of<GameplayManager>(Gameplay));
        Screen::Set({1600, 900});
    }
    ~BorderColoursTest() override {
        if (Context)
            Context->Dispose();
        AppController::ReleaseInstance();
    }

    // Adds the component while the eye is inactive, so that its settings are there when it is
    // enabled. On this wide screen the bars show if the viewport is fitted and not otherwise.
    Ref<CameraProjection> Projection(bool fitViewport) {
        Eye->Node().SetActive(false);
        const Ref<CameraProjection> projection = Eye->Node().AddComponent<CameraProjection>();
        projection->FitViewport = fitViewport;
        projection->RatioThreshold = 0.5f;
        projection->LeftBorder = Left;
        projection->RightBorder = Right;
        Eye->Node().SetActive(true);
        return projection;
    }

    // Begins a mission, also a second time in one test: the last context is disposed before a new
    // one takes its place. Manager and context get the same options.
    void Start(MissionComplexity complexity, bool withBackground = true) {
        GameplayOptions options;
        options.Complexity = complexity;
        if (withBackground)
            options.Background = Background;
        Gameplay->SetOptions(options);
        if (Context)
            Context->Dispose();
        Context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                     static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        // Raised last, so that whoever listens finds the new options and context in place.
        Gameplay->MissionStartEvent();
    }

    const Color Back{1, 0, 0, 1};
    const Color Front{0, 0, 1, 1};
    Ptr<StageBackgroundParamsConfig> Background;
    Ptr<GameplayManager> Gameplay = Make<GameplayManager>();
    Ptr<NoQuests> StandIns = Make<NoQuests>();
    Ptr<GameplayContext> Context;
    Ref<MeshRenderer> Left = Place<MeshRenderer>();
    Ref<MeshRenderer> Right = Place<MeshRenderer>();
};

TEST_F(BorderColoursTest, TheBarsTakeTheStageColoursForTheBattlesComplexityWhenTheMissionStarts) {
    Projection(true);
    EXPECT_FALSE(Left->Overrides.Has(CameraProjection::Uniforms::ColorBack)); // Not before the start.
    // The one entry is for Normal and also serves the higher Hard.
    Start(MissionComplexity::Hard);
    for (const Ref<MeshRenderer>& bar : {Left, Right}) {
        EXPECT_EQ(bar->Overrides.GetColor(CameraProjection::Uniforms::ColorBack), Back);
        EXPECT_EQ(bar->Overrides.GetColor(CameraProjection::Uniforms::ColorForward), Front);
    }
    // Below every entry the balance's colours serve.
    Start(MissionComplexity::Easy);
    EXPECT_EQ(Right->Overrides.GetColor(CameraProjection::Uniforms::ColorBack), Mechanics().BorderBackColor);
    EXPECT_EQ(Right->Overrides.GetColor(CameraProjection::Uniforms::ColorForward), Mechanics().BorderFrontColor);
}

TEST_F(BorderColoursTest, NoBarsShownOrNoStageBackgroundLeavesTheBarsAlone) {
    const Ref<CameraProjection> hidden = Projection(false);
    Start(MissionComplexity::Hard);
    EXPECT_FALSE(hidden->ShowBorders());
    EXPECT_FALSE(Left->Overrides.Has(CameraProjection::Uniforms::ColorBack));
    hidden->DestroyNow();

    const Ref<CameraProjection> shown = Projection(true);
    // The bars show here, yet without a stage background not even the balance's colours are
    // written.
    Start(MissionComplexity::Hard, false);
    EXPECT_FALSE(Left->Overrides.Has(CameraProjection::Uniforms::ColorBack));
    // Once the projection is gone the start reaches it no more.
    shown->DestroyNow();
    // With the background back, this start would colour the bars of a live projection, so their
    // staying bare shows that it no longer listens.
    Start(MissionComplexity::Hard);
    EXPECT_FALSE(Left->Overrides.Has(CameraProjection::Uniforms::ColorBack));
}

// Runs quakes on the perspective eye. The holder writes its shaking into the offset of Projection,
// so that is assigned before a quake starts.
struct CameraQuakeTest : GameCameraTest {
    CameraQuakeTest() {
        Eye->Node().AddComponent<CameraProjection>();
        _holder = Eye->Node().AddComponent<CameraEffectHolder>();
        _holder->Projection = Eye->Node().GetComponent<CameraProjection>();
    }

    Ref<CameraEffectHolder> _holder;
};

TEST_F(CameraQuakeTest, APowerOfTwoShakesForTwoSecondsAndComesToRest) {
    const Ptr<GameplayManager> battle = Make<GameplayManager>();
    // The holder is not handed to the manager; the quake finds it by itself.
    battle->Quake(2);
    battle->Quake(5); // Not forced, so ignored while the first runs.
    EXPECT_EQ(_holder->QuakeEffectsCount(), 1);

    float largest = 0;
    float seconds = 0;
    // The limit of 5 seconds ends the loop should a quake not finish.
    while (_holder->QuakeEffectsCount() > 0 && seconds < 5) {
        TheWorld.Step(0.02f);
        seconds += 0.02f;
        largest = std::max(largest, _holder->Projection->Offset().Length());
    }
    EXPECT_NEAR(seconds, 2, 0.03f);
    EXPECT_GT(largest, 0.5f);
    // Each axis swings up to the power of 2, so the longest offset is the diagonal, 2.83.
    EXPECT_LE(largest, 2 * std::sqrt(2.0f) + 1e-3f);
    EXPECT_EQ(_holder->Projection->Offset(), Vector2::Zero);
}

TEST_F(CameraQuakeTest, DirectionsKeepTheOtherAxisStillAndForcedQuakesRunAlongside) {
    _holder->QuakeEffect(1, Ease::Linear, 0.5f, ScreenEffect::EffectDirection::Horizontal, 20, 90, true, false);
    // A quake of power 0 is dropped even when forced, so the count stays at one.
    _holder->QuakeEffect(0, Ease::Linear, 0.5f, ScreenEffect::EffectDirection::Full, 20, 90, true, true);
    EXPECT_EQ(_holder->QuakeEffectsCount(), 1);
    float sideways = 0;
    for (int frame = 0; frame < 10; ++frame) {
        TheWorld.Step(0.02f);
        EXPECT_EQ(_holder->Projection->Offset().y, 0);
        sideways = std::max(sideways, std::abs(_holder->Projection->Offset().x));
    }
    EXPECT_GT(sideways, 0);
    // After 10 steps of 0.02 the first quake has run 0.2 of its 0.5 seconds, so the forced one
    // joins it.
    _holder->QuakeEffect(1, Ease::Linear, 0.5f, ScreenEffect::EffectDirection::Vertical, 20, 90, true, true);
    EXPECT_EQ(_holder->QuakeEffectsCount(), 2);
}

TEST_F(CameraQuakeTest, AQuakeEffectNeedsAnEnabledHolder) {
    const Ref<CameraQuake> quake = Place<CameraQuake>();
    quake->Power = 0.5f;
    _holder->SetEnabled(false);
    quake->PlayEffect();
    EXPECT_EQ(_holder->QuakeEffectsCount(), 0);
    _holder->SetEnabled(true);
    quake->PlayEffect();
    EXPECT_EQ(_holder->QuakeEffectsCount(), 1);
    // 24 steps are 0.48 seconds, just short of the end; the two after the check make 0.52.
    for (int frame = 0; frame < 24; ++frame)
        TheWorld.Step(0.02f);
    EXPECT_EQ(_holder->QuakeEffectsCount(), 1);
    TheWorld.Step(0.02f);
    TheWorld.Step(0.02f);
    EXPECT_EQ(_holder->QuakeEffectsCount(), 0); // Half a second, from the frame after it was asked for.
}

TEST(CameraQuake, TwoLegsAtTheLeastAndLegsThatAddUp) {
    World world;
    Vector3 value;
    std::vector<Vector3> written;
    // Getter and setter share one variable, and each write is kept so that the last can be checked
    // for an exact return to rest.
    const Ref<Tween> tween = CameraQuake::Shake(
        Owner::None(), [&] { return value; }, [&](Vector3 v) { written.push_back(value = v); }, 0.2f, Vector3(1, 1, 0),
        8, 90, true);
    EXPECT_FLOAT_EQ(tween->Duration(), 0.2f);
    EXPECT_EQ(CameraQuake::Vector3FromAngle(90, 2).y, 2);

    // 8 a second for 0.2 s would be one leg, back to rest: two make one random swing, within the strength, first.
    float largest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        world.Step(0.02f);
        largest = std::max(largest, std::max(std::abs(value.x), std::abs(value.y)));
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 1);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), Vector3::Zero);
}

TEST(ScreenHelper, PercentsOfTheDiagonal) {
    World world;
    // The percentage is of the length, so on the squared length it counts squared: 10 percent is
    // 0.1 * 0.1 = 1 / 100.
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenPercentSqrMagnitude(10), ScreenHelper::ScreenSqrMagnitude() / 100);
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenPercentMagnitude(50), ScreenHelper::ScreenMagnitude() / 2);
}

} // namespace
} // namespace corvane
