#include "engine/graphics/effects/post_process_layer.h"
#include "engine/graphics/mesh.h"
#include "support/stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {

namespace {

struct GraphicsTest : testing::Test, Stage {
    ~GraphicsTest() override { PostProcessLayer::Enabled = false; }

    int DrawCalls() {
        NullRenderDevice device;
        Graphics::Get().SetDevice(&device);
        TheWorld.Step(0);
        Graphics::Get().SetDevice(nullptr);
        return Graphics::Get().Statistics().DrawCalls;
    }
};

TEST_F(GraphicsTest, ConversionsInvertEachOtherUnderAGivenMatrixAndAViewport) {
    Eye->Orthographic = false;
    Eye->Viewport = {0.2f, 0, 0.6f, 1};
    EXPECT_EQ(Eye->PixelRect(), Rect(20, 0, 60, 100));
    EXPECT_LT(Vector3::Distance(Eye->WorldToScreenPoint({50, 50, 0}), {50, 50, 10}), 1e-3f);
    EXPECT_NEAR(Eye->FrustumCorners(10)[2].y, 5.7735f, 1e-3f);

    Eye->Node().SetEulerAngles({10, -20, 5});
    Matrix4 skewed = Eye->Projection();
    skewed(1, 2) = 0.2f;
    skewed(2, 1) = skewed(3, 1) = 0.1f;
    skewed(0, 3) = 0.5f;
    Eye->SetProjection(skewed);
    const Vector3 point(48, 51, 3);
    const Vector3 onScreen = Eye->WorldToScreenPoint(point);
    EXPECT_LT(Vector3::Distance(Eye->ScreenToWorldPoint(onScreen), point), 1e-3f);
    const Ray ray = Eye->ScreenPointToRay(onScreen.XY());
    EXPECT_LT(Vector3::Distance(ray.PointAt(Vector3::Distance(ray.Origin, point)), point), 1e-2f);

    // A mapping taken once maps as the camera does, to the bit, under the lens or the skewed matrix.
    for (const bool skew : {true, false}) {
        if (!skew)
            Eye->ResetProjection();
        const CameraMapping mapping = Eye->Mapping();
        for (const Vector3 each : {point, Vector3{-7, 120, 40}, Vector3{50, 50, 0.5f}}) {
            EXPECT_EQ(mapping.WorldToScreenPoint(each), Eye->WorldToScreenPoint(each));
            const Ray fromMapping = mapping.ScreenPointToRay(each.XY());
            const Ray fromCamera = Eye->ScreenPointToRay(each.XY());
            EXPECT_EQ(fromMapping.Origin, fromCamera.Origin);
            EXPECT_EQ(fromMapping.Direction, fromCamera.Direction);
        }
    }
}

TEST_F(GraphicsTest, RenderersLearnWhetherTheyAreSeenWithNoDisplay) {
    const Ref<SpriteRenderer> square = Square({104, 50, 0}, 10, Color::White);
    std::string told;
    square->BecameVisible.Add(square, [&] { told += '+'; });
    square->BecameInvisible.Add(square, [&] { told += '-'; });
    EXPECT_FALSE(square->IsVisible());

    const std::pair<std::function<void()>, std::string> steps[] = {
        {[] {}, "+"},
        {[] {}, ""},
        {[&] { square->Node().SetPosition({106, 50, 0}); }, "-"},
        {[&] { square->Node().SetLocalScale({2, 1, 1}); }, "+"},
        {[&] { Eye->CullingMask = ~1; }, "-"},
        {[&] { square->Node().SetLayer(31); }, "+"},
        {[&] { square->SetEnabled(false); }, "-"},
    };
    for (const auto& [change, expected] : steps) {
        change();
        TheWorld.Step(0);
        EXPECT_EQ(std::exchange(told, ""), expected);
    }
}

// The test of what is seen visits renderers in the order of memory; they are told in the order in which they came,
// whether the queue has closed its gaps, as it does for a few renderers, or left them open, as two changes among many
// leave them.
TEST_F(GraphicsTest, RenderersSeenTogetherAreToldInTheOrderTheyCame) {
    for (const int count : {6, 40}) {
        std::vector<Ref<SpriteRenderer>> squares;
        std::vector<int> told;
        for (int i = 0; i < count; ++i) {
            squares.push_back(Square({50, 50, 0}, 10, Color::White));
            squares.back()->BecameVisible.Add(Eye, [&told, i] { told.push_back(i); });
        }
        // Seen once and then no more, so that the lists have been tidied before the changes below.
        const auto moveAll = [&](Vector3 to) {
            for (const Ref<SpriteRenderer>& square : squares)
                if (square)
                    square->Node().SetPosition(to);
            TheWorld.Step(0);
        };
        TheWorld.Step(0);
        moveAll({500, 50, 0});
        told.clear();
        // The second comes again after the others, and the fourth leaves a gap.
        squares[1]->SetEnabled(false);
        squares[1]->SetEnabled(true);
        squares[3]->Node().DestroyNow();
        moveAll({50, 50, 0});
        std::vector<int> expected{0, 2};
        for (int i = 4; i < count; ++i)
            expected.push_back(i);
        expected.push_back(1);
        EXPECT_EQ(told, expected) << count << " renderers";
        for (const Ref<SpriteRenderer>& square : squares)
            if (square)
                square->Node().DestroyNow();
    }
}

TEST_F(GraphicsTest, AVisibilityListenerMayDestroyRenderers) {
    const Ref<SpriteRenderer> first = Square({50, 50, 0}, 10, Color::White);
    const Ref<SpriteRenderer> second = Square({50, 50, 0}, 10, Color::White);
    first->BecameVisible.Add(Eye, [&] {
        second->Node().DestroyNow();
        first->Node().DestroyNow();
    });
    EXPECT_EQ(DrawCalls(), 0);
}

TEST_F(GraphicsTest, InterleavedAtlasesBlendsAndFlashesShareADrawCall) {
    std::vector<Ptr<Sprite>> atlases;
    for (int i = 0; i < Batch::MaxTextures; ++i)
        atlases.push_back(Make<Sprite>(Make<Texture>(4, 4)));
    for (int i = 0; i < 100; ++i) {
        const Ref<SpriteRenderer> square = Square({50, 50, 0}, 1, Color::White);
        square->Sprite = atlases[i % atlases.size()];
        square->Material = i % 3 ? nullptr : Material::Additive();
        square->Overrides.SetColor("_HitColorNew", Color::White.WithAlpha(i / 100.0f));
    }
    EXPECT_EQ(DrawCalls(), 1);
    Square({50, 50, 0}, 1, Color::White);
    EXPECT_EQ(DrawCalls(), 2);
}

// Every pixel of a batch reads all of its textures, so what covers much of the view reads one alone.
TEST_F(GraphicsTest, LargeSpritesOfDifferentAtlasesTakeCallsOfTheirOwn) {
    const Ptr<Texture> first = Make<Texture>(1, 1);
    const Ptr<Texture> second = Make<Texture>(1, 1);
    struct Case {
        const char* Name;
        std::vector<std::pair<const Ptr<Texture>*, float>> Squares; // Atlas and side, in order; the view is 100 wide.
        int Calls;
    };
    const Case cases[] = {
        {"layers of half the view", {{&first, 70}, {&second, 70}}, 2},
        {"a layer after small sprites of both", {{&first, 5}, {&second, 5}, {&first, 80}}, 2},
        {"small sprites after a layer of one", {{&first, 80}, {&first, 5}, {&second, 5}}, 2},
        {"a layer and small sprites of its own atlas", {{&first, 80}, {&first, 5}, {&first, 60}}, 1},
        {"small sprites of both", {{&first, 20}, {&second, 20}, {&first, 10}}, 1},
    };
    for (const auto& [name, squares, calls] : cases) {
        std::vector<Ref<SpriteRenderer>> made;
        for (const auto& [atlas, side] : squares) {
            made.push_back(Square({50, 50, 0}, side, Color::White));
            made.back()->Sprite = Make<Sprite>(*atlas, 1 / side);
            made.back()->SortingOrder = static_cast<int>(made.size());
        }
        EXPECT_EQ(DrawCalls(), calls) << name;
        for (const Ref<SpriteRenderer>& square : made)
            square->Node().DestroyNow();
    }
}

// A layer with nothing to do must not cost a frame a full-screen copy of the picture.
TEST_F(GraphicsTest, APostProcessingLayerDrawsOnlyWhileItChangesThePicture) {
    Square({50, 50, 0}, 10, Color::White);
    const Ref<PostProcessLayer> layer = Eye->Node().AddComponent<PostProcessLayer>();
    layer->Bloom().SetEnabled(true);
    layer->Bloom().Settings.Intensity = 1;
    layer->Bloom().Settings.IntensityCurve = Curve::Constant(1);
    EXPECT_EQ(DrawCalls(), 1) << "the switch is off";

    PostProcessLayer::Enabled = true;
    layer->Bloom().Settings.Intensity = 0;
    EXPECT_EQ(DrawCalls(), 1) << "no intensity";
    layer->Bloom().Settings.Intensity = 1;
    EXPECT_GT(DrawCalls(), 2) << "a glow takes passes of its own and one over the picture";
}

// The colours that a frame's passes clear their targets to, in order; none for a pass that keeps what is there.
std::vector<std::optional<Color>> ClearsOfAFrame(World& world) {
    struct Recorder final : IRenderDevice {
        std::vector<std::optional<Color>> Clears;
        void Draw(const RenderPass& pass, const DrawList&) override { Clears.push_back(pass.ClearColor); }
        void EndFrame(const RenderTexture&) override {}
    } recorder;
    Graphics::Get().SetDevice(&recorder);
    world.Step(0);
    Graphics::Get().SetDevice(nullptr);
    return recorder.Clears;
}

// A camera that clears the whole screen fills it once; one that leaves part of it alone has the screen cleared to black
// first, so that nothing of the last frame shows there.
TEST_F(GraphicsTest, TheScreenIsClearedOnceUnlessTheFirstCameraLeavesPartOfIt) {
    Square({50, 50, 0}, 10, Color::White);
    Eye->Clear = CameraClear::Color;
    Eye->Background = Color::Blue;
    EXPECT_EQ(ClearsOfAFrame(TheWorld), (std::vector<std::optional<Color>>{Color::Blue}));

    Eye->Viewport = Rect(0, 0, 0.5f, 1);
    EXPECT_EQ(ClearsOfAFrame(TheWorld), (std::vector<std::optional<Color>>{Color::Black, Color::Blue}));
    Eye->Viewport = Rect(0, 0, 1, 1);
    Eye->Clear = CameraClear::Depth;
    EXPECT_EQ(ClearsOfAFrame(TheWorld), (std::vector<std::optional<Color>>{Color::Black, std::nullopt}));
}

TEST_F(GraphicsTest, AnEmptyWindowLeavesTheScreenAlone) {
    EXPECT_TRUE(Screen::PlaceIn({0, 0}).IsEmpty());
    Screen::Set({0, 0});
    EXPECT_EQ(Screen::Size(), Vector2Int(Side, Side));
    EXPECT_EQ(Screen::PlaceIn({1920, 1080}), Rect(656, 0, 608, 1080));
    EXPECT_EQ(Screen::PlaceIn({1080, 2340}), Rect(0, 0, 1080, 2340));
}

TEST_F(GraphicsTest, AMeshWithABadIndexAddsNothing) {
    Mesh mesh;
    mesh.Vertices.resize(3);
    mesh.Triangles = {0, 1, 3};
    DrawList list;
    list.Begin({}, Graphics::Get().Globals);
    EXPECT_THROW(list.AddMesh(mesh, {}), RangeError);
    EXPECT_TRUE(list.Batches().empty());
}

} // namespace

} // namespace corvane
