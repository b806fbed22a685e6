/*
 * Checks the post-processing components on a camera: the wiggle, the grayscale that can spare
 * layers, and the bloom layer, followed by the factories that hand out their materials and
 * temporary textures. Shoot steps the world by a given time and returns the frame, and BloomLayer
 * adds a layer whose glow depends on the given intensity. Bloom also needs the static switch on
 * PostProcessLayer, which the tests turn on themselves.
 */
#include "engine/graphics/effects/picture_effects.h"
#include "engine/graphics/effects/post_process_layer.h"
#include "engine/scene/time.h"
#include "platform/window/displays.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct PostProcessPixels : testing::Test, Stage {
    PostProcessPixels() { Eye->Background = Color::Black; }
    // The switch and the time scale outlive the test, so they are put back here, where it happens
    // even after a failed assertion.
    ~PostProcessPixels() override {
        PostProcessLayer::Enabled = false;
        Time::SetScale(1);
    }

    Ptr<Texture> Shoot(float delta = 0) {
        TheWorld.Step(delta);
        return Display.Device().ReadBack(*Display.Device().LastFrame());
    }

    static Color At(const Texture& picture, int x, int y) { return picture.GetPixel(x, y).ToColor(); }

    Ref<PostProcessLayer> BloomLayer(float intensity) {
        const Ref<PostProcessLayer> layer = Eye->Node().AddComponent<PostProcessLayer>();
        layer->Bloom().SetEnabled(true);
        layer->Bloom().Settings.Intensity = intensity;
        // A flat curve of 1 leaves Intensity as the sole strength of the glow.
        layer->Bloom().Settings.IntensityCurve = Curve::Constant(1);
        return layer;
    }

    OffscreenDisplay Display;
};

TEST_F(PostProcessPixels, AWiggleSwaysOnUnscaledTimeAndStandsStillWithoutAmplitude) {
    Square({50, 50, 0}, 6, Color::Red);
    const Ref<Wiggle> wiggle = Eye->Node().AddComponent<Wiggle>();
    // The amplitudes are still zero, so the square stays put although the timer already runs.
    EXPECT_EQ(At(*Shoot(0.25f), 50, 50), Color::Red);
    EXPECT_FLOAT_EQ(wiggle->Timer(), 0.25f);

    // Stops scaled time: the timer must still go from 0.25 to 0.5, which shows that it counts
    // unscaled time.
    Time::SetScale(0);
    wiggle->AmplitudeX = wiggle->AmplitudeY = 6;
    wiggle->DistortionX = wiggle->DistortionY = 2;
    const Ptr<Texture> swayed = Shoot(0.25f);
    EXPECT_FLOAT_EQ(wiggle->Timer(), 0.5f);
    EXPECT_NE(At(*swayed, 50, 50), Color::Red);
}

TEST_F(PostProcessPixels, GrayscaleSparesTheExcludedLayersOnly) {
    Square({25, 50, 0}, 20, Color::Red);
    const Ref<SpriteRenderer> spared = Square({75, 50, 0}, 20, Color::Green);
    const Ref<GrayscaleLayers> gray = Eye->Node().AddComponent<GrayscaleLayers>();

    const Ptr<Texture> plain = Shoot();
    // Without excluded layers no helper camera is made.
    EXPECT_FALSE(gray->HelperCamera());
    const Color red = At(*plain, 25, 50);
    EXPECT_NEAR(red.r, red.g, 0.01f);
    EXPECT_NEAR(red.r, red.b, 0.01f);
    EXPECT_LT(At(*plain, 75, 50).g, 0.9f);

    spared->Node().SetLayer(5);
    // The value is a bit mask, so layer 5 is given as 1 << 5.
    gray->SetExcludeLayers(1 << 5);
    const Ptr<Texture> picture = Shoot();
    ASSERT_TRUE(gray->HelperCamera());
    EXPECT_EQ(gray->HelperCamera()->Node().Name(), GrayscaleLayers::HelperName);
    EXPECT_EQ(picture->GetPixel(75, 50), Color32(0, 255, 0));
    EXPECT_EQ(At(*picture, 25, 50), red);
    // A helper in this list would be drawn as a camera of its own in each frame.
    EXPECT_EQ(Graphics::Get().Cameras().size(), 1u) << "the helper draws only when asked";
}

TEST_F(PostProcessPixels, BloomGlowsOnlyWithTheSwitchOnAndAnIntensity) {
    Square({50, 50, 0}, 20, Color::White);
    const Ref<PostProcessLayer> layer = BloomLayer(1);
    // The square ends at x 60, so light at 64 can come from the glow alone.
    EXPECT_EQ(At(*Shoot(), 64, 50), Color::Black) << "the switch is off";
    EXPECT_EQ(layer->Textures()->Count(), 0u);

    PostProcessLayer::Enabled = true;
    layer->Bloom().Settings.Intensity = 0;
    EXPECT_EQ(At(*Shoot(), 64, 50), Color::Black) << "no intensity";

    layer->Bloom().Settings.Intensity = 1;
    const Ptr<Texture> glowing = Shoot();
    EXPECT_GT(glowing->GetPixel(64, 50).r, 10);
    EXPECT_GT(glowing->GetPixel(64, 50).r, glowing->GetPixel(75, 50).r);
    EXPECT_EQ(At(*glowing, 50, 50), Color::White);
    EXPECT_EQ(layer->Textures()->Count(), 0u) << "every temporary texture goes back after the picture";
}

// Half of 1920 is 960, whose log2 is about 9.907. The whole part gives the 9 levels and the rest
// goes into the sample scale, 0.5 + 0.907 = 1.407.
TEST_F(PostProcessPixels, BloomOfAFullHdPictureStartsAtHalfSizeWithNineLevels) {
    Screen::Set({1920, 1080});
    Square({50, 50, 0}, 20, Color::White);
    PostProcessLayer::Enabled = true;
    const Ref<PostProcessLayer> layer = BloomLayer(1);
    Shoot();
    const Material& uber = layer->Materials()->Get(PostProcessLayer::UberShaderName);
    EXPECT_NEAR(uber.GetFloat("_SampleScale"), 0.5f + std::log2(960.f) - 9, 1e-4f);
    EXPECT_TRUE(uber.IsKeywordEnabled("BLOOM"));
    EXPECT_EQ(uber.Name(), "PostProcess - Uber");
    EXPECT_EQ(layer->LastLevelCount(), 9);
}

TEST(PostProcessFactories, RefuseWhatTheyDoNotKnow) {
    MaterialFactory materials;
    Material& bloom = materials.Get(BloomComponent::ShaderName);
    // Compares addresses: asking twice for a name must give the same material.
    EXPECT_EQ(&materials.Get(BloomComponent::ShaderName), &bloom);
    EXPECT_EQ(bloom.Name(), "PostProcess - Bloom");
    // Caught by hand so that the message can be compared; the line after the call fails the test
    // if nothing is thrown.
    try {
        materials.Get("Corvane/PostProcess/Nothing");
        ADD_FAILURE();
    } catch (const KeyError& error) {
        EXPECT_STREQ(error.what(), "Shader not found (Corvane/PostProcess/Nothing)");
    }

    World world;
    RenderTextureFactory textures;
    const Ptr<RenderTexture> held = textures.Get(8, 4, false, FilterMode::Point, WrapMode::Repeat);
    EXPECT_EQ(held->Filter, FilterMode::Point);
    EXPECT_EQ(held->Wrap, WrapMode::Repeat);
    // Null is accepted, but a texture the factory did not hand out, or one already returned, is
    // refused.
    textures.Release(nullptr);
    EXPECT_THROW(textures.Release(Make<RenderTexture>(8, 4)), ArgumentError);
    textures.Release(held);
    EXPECT_THROW(textures.Release(held), ArgumentError) << "a texture goes back once";
    EXPECT_EQ(textures.Count(), 0u);
}

} // namespace
} // namespace corvane
