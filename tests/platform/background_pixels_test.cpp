/*
 * Draws the sky shader on a quad that fills the view and reads single pixels back. The colour
 * gradient has to stay fixed to the screen while the star texture moves with the _Offset override.
 * At draws a new frame for each reading, so an override set just before it is already in the
 * picture.
 */
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "platform/window/displays.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sky over the whole view: red at the top, blue at the bottom, and one star in a texture of 4 x 4.
struct SkyPixels : testing::Test, Stage {
    SkyPixels() {
        const Ptr<Mesh> quad = Make<Mesh>();
        quad->Vertices = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
        quad->Uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad->Triangles = {0, 3, 2, 0, 2, 1};
        const Ptr<Texture> stars = Make<Texture>(4, 4);
        stars->Filter = FilterMode::Point;
        stars->Wrap = WrapMode::Repeat;
        // One texel spans 25 of the 100 units, so the star covers 25 to 50 both ways, with its
        // middle near 37.
        stars->SetPixel(1, 1, Color32(255, 255, 255, 255));
        const Ptr<Material> sky = Make<Material>(*Shader::Find("Corvane/Background/Sky"));
        sky->Blend = BlendMode::Opaque;
        sky->SetTexture("_MainTex", stars);
        sky->SetColor("_TopColor", Color::Red);
        sky->SetColor("_BottomColor", Color::Blue);
        Sky = Place<MeshRenderer>();
        Sky->Mesh = quad;
        Sky->Material = sky;
    }

    Color At(int x, int y) {
        TheWorld.Step(0);
        return Display.Device().ReadBack(*Display.Device().LastFrame())->GetPixel(x, y).ToColor();
    }

    Ref<MeshRenderer> Sky;
    OffscreenDisplay Display;
};

TEST_F(SkyPixels, TheGroundStaysWithTheScreenWhileTheStarsScrollAndRepeat) {
    // Column 90 lies outside the star's column, so just the gradient is read here.
    const Color top = At(90, 95);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    const Color bottom = At(90, 5);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
    EXPECT_EQ(At(37, 37), Color::White);

    Sky->Overrides.SetFloat("_Offset", 0.25f);
    EXPECT_EQ(At(37, 12), Color::White) << "a quarter of the texture down";
    EXPECT_NE(At(37, 37), Color::White);
    EXPECT_GT(At(90, 95).r, 0.9f) << "the ground does not move";

    // Three whole textures and a quarter land where a quarter did, which needs WrapMode::Repeat.
    Sky->Overrides.SetFloat("_Offset", 3.25f);
    EXPECT_EQ(At(37, 12), Color::White) << "the stars repeat";
}

} // namespace
} // namespace corvane
