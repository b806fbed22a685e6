/*
 * Draws small scenes offscreen and compares chosen pixels with colours worked out by hand,
 * covering sorting, blending, masks, sprites, text fields, lit meshes, render textures and
 * full-screen passes. Pixels is the shared fixture: a test places objects in the Stage, then
 * ExpectPicture draws a frame and checks the spots. Sketch adds raw draw commands to the overlay,
 * and the ImageEffect types are attached to the camera's node to process its picture.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/drawing/image_effect.h"
#include "engine/graphics/light.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sorting_group.h"
#include "engine/graphics/renderers/sprite_mask.h"
#include "platform/window/displays.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {

// Draws into the overlay whatever its function adds.
struct Sketch : Drawable {
    // The queue works with this very object until the destructor takes it out, so a Sketch has to
    // stay alive and in place while frames are drawn.
    explicit Sketch(std::function<void(DrawList&)> draw) : Add(std::move(draw)) { Graphics::Get().Queue().Add(*this); }
    ~Sketch() override { Graphics::Get().Queue().Remove(*this); }

    // A null camera stands for the overlay; for a real camera the empty result keeps the sketch
    // out of its picture.
    std::optional<DrawOrder> OrderFor(const Camera* camera, const Frustum&) override {
        return camera ? std::nullopt : std::optional(DrawOrder());
    }
    void Draw(DrawList& list) override { Add(list); }

    std::function<void(DrawList&)> Add;
};

// The ramp offset makes the number of passes visible, since each one brightens the picture by 0.1.
struct GrayPass : ImageEffect {
    void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) override {
        Material& material = MaterialFor("Corvane/PostProcess/Grayscale");
        material.SetFloat("_RampOffset", 0.1f);
        Graphics::Get().Blit(*source, destination, &material);
    }
};

struct WigglePass : ImageEffect {
    void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) override {
        Material& material = MaterialFor("Corvane/PostProcess/Wiggle");
        for (const char* amplitude : {"amplitudeX", "amplitudeY"})
            material.SetFloat(amplitude, 6);
        for (const char* distortion : {"distortionX", "distortionY"})
            material.SetFloat(distortion, 2);
        Graphics::Get().Blit(*source, destination, &material);
    }
};

// Down a pyramid of ever smaller pictures, up again, and over the source.
struct BloomPass : ImageEffect {
    static constexpr int LevelCount = 4;

    void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) override {
        Material bloom(*Shader::Find("Corvane/PostProcess/Bloom"));
        // Draws into a new texture of the given size with one pass of the bloom shader and returns
        // it as the input of the next step.
        const auto draw = [&](const Texture& from, Vector2Int size, int pass) {
            const Ptr<RenderTexture> to = Make<RenderTexture>(size.x, size.y, false);
            Graphics::Get().Blit(from, to, &bloom, pass);
            return to;
        };
        Material& uber = MaterialFor("Corvane/PostProcess/Uber");
        // Both materials need these values, because the last step up, onto the source, is done by
        // the Uber shader.
        for (Material* material : {&bloom, &uber}) {
            material->SetFloat("_SampleScale", 1);
            material->SetFloat("_Bloom_Intensity", 0.5f);
        }
        bloom.SetFloat("_Bloom_IntensityLow", 0.5f);

        // Level 0 is the source itself and each later one is half the size of the one before: a
        // picture of 100 gives 50, 25, 12 and 6. Pass 0 makes the first of them and pass 1 the
        // others.
        std::vector levels{source};
        for (int level = 0; level < LevelCount; ++level)
            levels.push_back(
                draw(*levels.back(), {levels.back()->Width() / 2, levels.back()->Height() / 2}, level == 0 ? 0 : 1));
        Ptr<RenderTexture> glow = levels.back();
        // Goes up from the smallest level, joining the glow so far with the stored picture of the
        // next larger level. The size is taken from that level and not doubled, as 12 doubled
        // would miss 25. It stops at level 1, since level 0 is the source that the Uber pass adds
        // the glow to.
        for (int level = LevelCount - 1; level > 0; --level) {
            bloom.SetTexture("_BloomTex", levels[level]);
            glow = draw(*glow, levels[level]->Size(), level == LevelCount - 1 ? 2 : 3);
        }
        uber.SetTexture("_BloomTex", glow);
        uber.SetKeyword("BLOOM", true);
        Graphics::Get().Blit(*source, destination, &uber);
    }
};

// Sets the paint anew, so a tint or picture used before does not carry over to this quad.
void Fill(DrawList& list, Rect rect, Color color = Color::White) {
    list.SetPaint({.Tint = color});
    list.AddQuad(rect, {0, 0, 1, 1}, {});
}

struct Pixels : testing::Test, Stage {
    struct Spot {
        int X, Y;
        Color Expected;
    };

    void ExpectPicture(std::initializer_list<Spot> spots) {
        TheWorld.Step(0);
        Check(*Display.Device().ReadBack(*Display.Device().LastFrame()), spots);
    }

    // Takes the picture as an argument so that one read from a window can be checked too. Alpha is
    // not compared.
    static void Check(const Texture& picture, std::initializer_list<Spot> spots) {
        for (const auto& [x, y, expected] : spots) {
            const Color seen = picture.GetPixel(x, y).ToColor();
            const Color off = seen - expected;
            // The limit lets a channel be off by 3 steps of 255 (0.012) but not by 4 (0.016),
            // which leaves room for rounding in blends.
            EXPECT_LT(std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}), 0.015f)
                << "at " << x << ", " << y << ": " << seen.ToHexRgb() << " for " << expected.ToHexRgb();
        }
    }

    OffscreenDisplay Display;
    // Fails the test on a logged line of level Error or above, for as long as the fixture lives.
    ScopedLogSink NoErrors{[](LogLevel level, std::string_view line) { EXPECT_LT(level, LogLevel::Error) << line; }};
};

// At x 10 the layer beats a higher order and a nearer place, at 30 the order beats the nearer
// place, and at 50 the nearer square wins though it was placed first. At 70 the blue square's
// order of 9 counts inside its group alone, so the red one with order 1 covers it, and blue shows
// just around the edge, at y 18.
TEST_F(Pixels, SortingGoesByLayerThenOrderThenDepthAndGroupsStayTogether) {
    Square({10, 10, 5}, 10, Color::Red)->SortingLayer = SortingLayer::Ships;
    Square({10, 10, 0}, 10, Color::Blue)->SortingOrder = 9;
    Square({30, 10, 5}, 10, Color::Red)->SortingOrder = 1;
    Square({30, 10, 0}, 10, Color::Blue);
    Square({50, 10, 0}, 10, Color::Red);
    Square({50, 10, 5}, 10, Color::Blue);
    Square({70, 10, 0}, 10, Color::Red)->SortingOrder = 1;
    Square({70, 10, 0}, 20, Color::Blue, &Place<SortingGroup>()->Node())->SortingOrder = 9;
    ExpectPicture({{10, 10, Color::Red},
                   {30, 10, Color::Red},
                   {50, 10, Color::Red},
                   {70, 10, Color::Red},
                   {70, 18, Color::Blue},
                   {10, 90, Color::Black}});
}

TEST_F(Pixels, BlendModesAndOverrides) {
    Eye->Background = {0.5f, 0.5f, 0};
    Square({10, 10, 0}, 10, {0, 0, 1, 0.5f});
    // Additive blending adds the colour times its alpha: red is 0.5 + 0.5 * 0.5 = 0.75 and blue 0
    // + 1 * 0.5 = 0.5.
    Square({30, 10, 0}, 10, {0.5f, 0, 1, 0.5f})->Material = Material::Additive();
    Square({50, 10, 0}, 10, {0.5f, 1, 1})->OwnMaterial().Blend = BlendMode::Multiply;
    Square({70, 10, 0}, 10, Color::Blue)->Overrides.SetFloat("_AlphaFactor", 0.5f);
    // The alpha of this colour says how far to mix towards it: blue goes halfway to white, giving
    // 0.5, 0.5, 1.
    Square({90, 10, 0}, 10, Color::Blue)->Overrides.SetColor("_HitColorNew", {1, 1, 1, 0.5f});
    ExpectPicture({{10, 10, {0.25f, 0.25f, 0.5f}},
                   {30, 10, {0.75f, 0.5f, 0.5f}},
                   {50, 10, {0.25f, 0.5f, 0}},
                   {70, 10, {0.25f, 0.25f, 0.5f}},
                   {90, 10, {0.5f, 0.5f, 1}}});
}

TEST_F(Pixels, MasksNestAndComeOffAgainInsideAClip) {
    const Sketch sketch([](DrawList& list) {
        // Rectangles are x, y, width and height, so the clip ends at y 80 and hides the red at y
        // 90.
        list.PushClip({0, 0, 100, 80});
        list.BeginMask();
        Fill(list, {0, 0, 60, 100});
        list.EndMask();
        list.BeginMask();
        // This mask spans 40 to 100 and the outer one 0 to 60, so together they let 40 to 60
        // through. What is filled between BeginMask and EndMask shapes the mask and is not seen
        // itself.
        Fill(list, {40, 0, 60, 100});
        list.EndMask();
        Fill(list, {0, 50, 100, 50}, Color::Red);
        list.PopMask();
        // With the inner mask gone the outer one holds again: green shows at x 20 and 50 but not
        // at 80.
        Fill(list, {0, 20, 100, 20}, Color::Green);
        list.PopMask();
        list.PopClip();
        // Reaches x 80 because both masks and the clip are off by now.
        Fill(list, {0, 0, 100, 10}, Color::Blue);
    });
    ExpectPicture({{20, 60, Color::Black},
                   {50, 60, Color::Red},
                   {80, 60, Color::Black},
                   {50, 90, Color::Black},
                   {20, 30, Color::Green},
                   {50, 30, Color::Green},
                   {80, 30, Color::Black},
                   {80, 5, Color::Blue}});
}

// Blue has alpha 0.5 * 0.5 = 0.25 over a red of 0.5, which gives 0.375 red and 0.25 blue at 45,
// 25.
TEST_F(Pixels, ACanvasMultipliesGroupAlphaAndNestsItsMasks) {
    const auto add = [](SceneObject& parent, Vector2 min, Vector2 max, Color color) -> SceneObject& {
        const Ref<SceneObject> object = SceneObject::Create("part", &parent);
        RectTransform::Of(*object).SetAnchors(min, max);
        object->AddComponent<Image>()->SetColor(color);
        return *object;
    };
    SceneObject& canvas = Place<Canvas>()->Node();
    canvas.AddComponent<CanvasGroup>()->Alpha = 0.5f;
    SceneObject& outer = add(canvas, {0, 0}, {0.6f, 1}, Color::Red);
    outer.AddComponent<StencilMask>();
    // Anchors may go past the parent: this part runs from x 30 to 120, and the outer mask has to
    // cut it at 60. That is why 80, 25 stays black.
    SceneObject& inner = add(outer, {0.5f, 0}, {2, 0.5f}, Color::Green);
    inner.AddComponent<StencilMask>()->SetShowGraphic(false);
    add(inner, {-9, -9}, {9, 9}, Color::Blue).AddComponent<CanvasGroup>()->Alpha = 0.5f;
    ExpectPicture(
        {{15, 25, {0.5f, 0, 0}}, {45, 25, {0.375f, 0, 0.25f}}, {45, 75, {0.5f, 0, 0}}, {80, 25, Color::Black}});
}

TEST_F(Pixels, SpriteMasksShowTheInsideOrTheOutside) {
    // The mask covers 40 to 60. The larger red square shows inside it and the blue one outside, so
    // at x 20, where there is red alone, nothing is seen.
    Place<SpriteMask>({50, 50, 0})->Sprite = Make<Sprite>(Texture::White(), 1 / 20.0f);
    Square({50, 50, 0}, 80, Color::Red)->MaskInteraction = MaskInteraction::VisibleInside;
    Square({50, 50, 0}, 40, Color::Blue)->MaskInteraction = MaskInteraction::VisibleOutside;
    ExpectPicture({{50, 50, Color::Red}, {35, 50, Color::Blue}, {20, 50, Color::Black}});
}

TEST_F(Pixels, SlicedTiledAndFlippedSpritesAndATextureThatChanges) {
    const Ptr<Texture> strip = Make<Texture>(4, 1);
    strip->Filter = FilterMode::Point;
    strip->SetPixels(std::vector<Color32>{{255, 0, 0}, {0, 255, 0}, {255, 255, 255}, {0, 0, 255}});
    // At 0.1 pixels per unit a texel is 10 units wide and the whole strip 40.
    const Ptr<Sprite> sprite = Make<Sprite>(strip, 0.1f);
    sprite->Border = {.Left = 1, .Right = 1};
    const auto add = [&](float y, SpriteDrawMode mode) {
        const Ref<SpriteRenderer> bar = Square({50, y, 0}, 1, Color::White);
        bar->Sprite = sprite;
        bar->DrawMode = mode;
        bar->Size = {100, 10};
        return bar;
    };
    // The borders keep their 10 units at both ends while green and white stretch over 40 units
    // each, so 12 and 45 are both green.
    add(10, SpriteDrawMode::Sliced);
    // Here the middle repeats at its own size: green from 10, white from 20, green again from 30.
    add(30, SpriteDrawMode::Tiled);
    // Simple mode ignores Size, so the bar spans 30 to 70, and the flip puts the blue end on the
    // left.
    add(50, SpriteDrawMode::Simple)->FlipX = true;
    ExpectPicture({{8, 10, Color::Red},
                   {12, 10, Color::Green},
                   {45, 10, Color::Green},
                   {92, 10, Color::Blue},
                   {25, 30, Color::White},
                   {35, 30, Color::Green},
                   {35, 50, Color::Blue},
                   {25, 50, Color::Black}});
    // The strip has been drawn already, so this passes only if the change reaches the display's
    // copy. Half-opaque yellow over black gives 0.5, 0.5, 0.
    strip->SetPixel(0, 0, {255, 255, 0, 128});
    ExpectPicture({{8, 10, {0.5f, 0.5f, 0}}});
}

// A page let go of loses its copy on the display by the end of that frame, even when a screen asked for it meanwhile
// and it has been read again: the copy was of the pixels let go of, and the next draw uploads a new one.
TEST_F(Pixels, ThePageLetGoOfLosesItsCopyThoughItIsReadAgainBeforeTheFrameEnds) {
    const Ptr<Texture> page = Make<Texture>(4, 4);
    page->Filter = FilterMode::Point;
    page->SetPixels(std::vector<Color32>(16, {255, 0, 0}));
    page->TakeChangedRows();
    page->OnLoaded();
    // Reading again yields blue in place of red, so the colour tells which pixels were drawn.
    page->SetReadAgain([] {
        const Ptr<Texture> read = Make<Texture>(4, 4);
        read->SetPixels(std::vector<Color32>(16, {0, 0, 255}));
        return read;
    });
    const Ref<SpriteRenderer> square = Square({50, 50, 0}, 10, Color::White);
    square->Sprite = Make<Sprite>(page, 0.1f);
    ExpectPicture({{50, 50, Color::Red}});
    const size_t kept = Display.Device().CopiesKept();

    // Hidden, so that the next frame does not draw the page and upload a new copy, which would
    // keep the count from falling.
    square->Node().SetActive(false);
    page->LetGo();
    ASSERT_TRUE(page->MakeResident());
    TheWorld.Step(0);
    EXPECT_EQ(Display.Device().CopiesKept(), kept - 1) << "the copy of the pixels let go of is dropped";

    square->Node().SetActive(true);
    ExpectPicture({{50, 50, Color::Blue}});
    EXPECT_EQ(Display.Device().CopiesKept(), kept) << "drawn again, from the pixels read again";
}

TEST_F(Pixels, ADistanceFieldIsSharpWhenEnlargedAndCanBeDilated) {
    // Between the texel centres at x 25 and 75 the field rises from 0 to 1, so it passes 0.5 at
    // 50. Dilating by 0.2 moves the edge to about 0.3, which is x 40: red shows between there and
    // the white, at 42 and 48, but not at 37.
    const Texture ramp(2, 1, TextureFormat::DistanceField, {0, 255});
    const Sketch sketch([&](DrawList& list) {
        Fill(list, {0, 90, 100, 10}, Color::Blue);
        list.SetPaint({.Picture = &ramp, .Tint = Color::Red, .Dilate = 0.2f});
        list.AddQuad({0, 0, 100, 50}, {0, 0, 1, 1}, {});
        list.SetPaint({.Picture = &ramp});
        list.AddQuad({0, 0, 100, 50}, {0, 0, 1, 1}, {});
    });
    ExpectPicture(
        {{37, 9, Color::Black}, {42, 9, Color::Red}, {48, 9, Color::Red}, {52, 9, Color::White}, {9, 95, Color::Blue}});
}

TEST_F(Pixels, AMeshIsLitFoggedCulledAndHidesWhatIsBehindIt) {
    const Ptr<Mesh> mesh = Make<Mesh>();
    mesh->Vertices = {{-10, -10, 0}, {0, 10, 0}, {10, -10, 0}};
    mesh->Triangles = {0, 1, 2};
    mesh->RecalculateNormals();
    const Ptr<Material> lit = Make<Material>(*Shader::Find(Shader::LitName));
    lit->Blend = BlendMode::Opaque;
    lit->Cull = CullMode::Back;
    lit->SetKeyword("FOG", true);
    const auto add = [&](Vector3 position) -> SceneObject& {
        const Ref<MeshRenderer> renderer = Place<MeshRenderer>(position);
        renderer->Mesh = mesh;
        renderer->Material = lit;
        return renderer->Node();
    };
    add({20, 20, 0});
    add({50, 20, 50});
    add({80, 20, 0}).SetEulerAngles({0, 180, 0});
    // Mirroring reverses the order of the corners on screen, yet the mesh must not be culled as
    // the one turned by 180 degrees is.
    add({20, 60, 0}).SetLocalScale({-1, 1, 1});
    // Lies behind the first mesh, which has to hide it.
    Square({20, 20, 5}, 4, Color::Green);

    Graphics::Get().AmbientColor = {0.2f, 0.2f, 0.2f};
    // An object at z 0 is free of fog and one at z 50 is half fogged: half of 0.7, 0.2, 0.2 plus
    // half of blue is 0.35, 0.1, 0.6.
    Graphics::Get().SetFog(Color::Blue, 10, 110);
    const Ref<Light> light = Place<Light>();
    light->Color = Color::Red;
    // Light falling at 60 degrees counts by its cosine, 0.5, so red is 0.2 ambient + 0.5 = 0.7.
    light->Node().SetEulerAngles({0, 60, 0});
    ExpectPicture({{20, 20, {0.7f, 0.2f, 0.2f}},
                   {50, 20, {0.35f, 0.1f, 0.6f}},
                   {80, 20, Color::Black},
                   {20, 60, {0.7f, 0.2f, 0.2f}}});
}

TEST_F(Pixels, ARenderTextureShowsWhatItsCameraSaw) {
    const Ref<Camera> preview = Place<Camera>();
    preview->CopyFrom(*Eye);
    // Moved far aside so that the main camera does not see the square that the preview films.
    preview->Node().Translate({1000, 0, 0});
    // Puts the preview before the main camera, which needs the finished target in the same frame.
    preview->Depth = -1;
    preview->Background = Color::Clear;
    preview->Target = Graphics::Get().GetTemporary(32, 32);
    // Half-transparent red must come out as 0.5 over the blue; applying its alpha a second time
    // would give 0.25.
    Square({1025, 75, 0}, 50, {1, 0, 0, 0.5f});
    Eye->Background = Color::Blue;
    Square({50, 50, 0}, 1, Color::White)->Sprite = Make<Sprite>(preview->Target, 0.32f);
    ExpectPicture({{25, 75, {0.5f, 0, 0.5f}}, {25, 25, Color::Blue}, {75, 75, Color::Blue}});
}

// Two passes lift black to 0.2 and red, whose brightness is about 0.3, to 0.5. The disabled third
// would add another 0.1, and the overlay is drawn after them all, so its green stays pure.
TEST_F(Pixels, FullScreenPassesChainAndSpareTheOverlay) {
    Square({25, 75, 0}, 50, Color::Red);
    Eye->Node().AddComponent<GrayPass>();
    Eye->Node().AddComponent<GrayPass>();
    Eye->Node().AddComponent<GrayPass>()->SetEnabled(false);
    const Sketch sketch([](DrawList& list) { Fill(list, {90, 0, 10, 10}, Color::Green); });
    ExpectPicture({{25, 75, Color::Gray}, {25, 25, {0.2f, 0.2f, 0.2f}}, {95, 5, Color::Green}});
}

// The red square moves off the middle to about 45, 46, while the green one at the left edge shifts
// downwards and is still in the picture at x 1.
TEST_F(Pixels, AWiggleSwaysTheMiddleAndKeepsTheEdgesInSight) {
    Square({50, 50, 0}, 6, Color::Red);
    Square({2, 78, 0}, 4, Color::Green);
    Eye->Node().AddComponent<WigglePass>();
    ExpectPicture({{50, 50, Eye->Background}, {45, 46, Color::Red}, {1, 74, Color::Green}});
}

// The dim square ends at x 85 and leaves 88 black, while the red one ends at 35 and its glow fades
// from 37 to 47.
TEST_F(Pixels, BloomSpreadsOnlyWhatIsBright) {
    constexpr Color dim(0, 0, 0.4f);
    Eye->Background = Color::Black;
    Square({25, 75, 0}, 20, Color::Red);
    Square({75, 25, 0}, 20, dim);
    Eye->Node().AddComponent<BloomPass>();
    ExpectPicture({{25, 75, Color::Red}, {75, 25, dim}, {88, 25, Color::Black}});
    const Ptr<Texture> picture = Display.Device().ReadBack(*Display.Device().LastFrame());
    EXPECT_GT(picture->GetPixel(37, 75).r, picture->GetPixel(47, 75).r + 20);
    EXPECT_GT(picture->GetPixel(47, 75).r, 0);
}

// The window is 200 wider than the game, which leaves 100 on either side and the game from x 100
// to 189.
TEST_F(Pixels, AWideWindowHasTheGameBetweenDarkSides) {
    Screen::Set({90, 160});
    Eye->Background = Color::Red;
    TheWorld.Step(0);
    const Color side = GlRenderer::SideColor.ToColor();
    Check(*Display.ReadWindow({290, 160}), {{99, 9, side}, {100, 9, Color::Red}, {189, 9, Color::Red}, {190, 9, side}});
}

// Has no expectation of its own: a failure shows through NoErrors or a thrown error. The keywords
// are switched on so that the code behind them is compiled too, and drawing each pass is what puts
// the shader to use.
TEST_F(Pixels, EveryShaderCompiles) {
    for (const Shader* shader : Shader::All()) {
        Material material(*shader);
        for (const char* keyword : {"FOG", "BLOOM", "_GRAYSCALE_ON"})
            material.SetKeyword(keyword, true);
        for (int pass = 0; pass < shader->PassCount; ++pass)
            Graphics::Get().Blit(*Texture::White(), nullptr, &material, pass);
    }
}

} // namespace

} // namespace corvane
