/*
 * Checks that a fog config bakes its gradient into a texture shared by all configs and publishes
 * it, with the mapping of its range, among the global shader values. Since that state outlives a
 * single config, the fixture clears it after each test.
 */
#include "game/model/battle/visuals/fog_config.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct FogConfigTest : testing::Test {
    ~FogConfigTest() override { FogConfig::Clear(); }

    static Vector4 Params() { return Graphics::Get().Globals.GetVector("_FogLUTParams"); }

    World TheWorld;
};

TEST_F(FogConfigTest, ApplyFillsTheSharedLookupAndMapsTheRange) {
    FogConfig fog;
    fog.Start = 10;
    fog.End = 30;
    fog.Fog = Gradient::Between(Color(0, 0, 0, 0), Color(0, 0, 1, 1));
    fog.Apply();

    const Ptr<Texture> lookup = FogConfig::Lookup();
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->Size(), Vector2Int(1024, 1));
    EXPECT_EQ(lookup->Wrap, WrapMode::Clamp);
    EXPECT_EQ(lookup->GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(lookup->GetPixel(512, 0), Color32(fog.Fog.Evaluate(0.5f)));
    EXPECT_GT(lookup->GetPixel(1023, 0).a, 250);
    EXPECT_EQ(Graphics::Get().Globals.GetTexture("_FogLUT"), lookup);
    // The first number is 1 / (30 - 10) = 0.05 and the second is -10 / 20 = -0.5, so 10 maps to 0
    // and 30 maps to 1.
    EXPECT_EQ(Params(), Vector4(0.05f, -0.5f, 0, 0));

    FogConfig other;
    other.Start = 0;
    other.End = 4;
    other.Apply();
    EXPECT_EQ(FogConfig::Lookup(), lookup) << "every fog reuses the one texture";
    EXPECT_EQ(Params(), Vector4(0.25f, 0, 0, 0));
}

TEST_F(FogConfigTest, AnEmptyRangeChangesNothingAndClearLeavesBlack) {
    FogConfig empty;
    // With Start equal to End the scale would be 1 / 0, so Apply returns without making a texture
    // or setting the global one.
    empty.Start = empty.End = 12;
    empty.Apply();
    EXPECT_FALSE(FogConfig::Lookup());
    EXPECT_FALSE(Graphics::Get().Globals.GetTexture("_FogLUT"));

    FogConfig fog;
    fog.End = 8;
    fog.Apply();
    FogConfig::Clear();
    EXPECT_FALSE(FogConfig::Lookup());
    EXPECT_EQ(Graphics::Get().Globals.GetTexture("_FogLUT"), Texture::Black());
}

} // namespace
} // namespace corvane
