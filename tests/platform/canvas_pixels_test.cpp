/*
 * Compiles a scene written as text, loads it by name, draws one frame and compares single pixels.
 * The spots are chosen so that each tells whether one feature works: masks, group alpha, outlined
 * canvas text or text in the world.
 */
#include "platform/window/displays.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr const char* Screenful = R"(
children:
  Canvas:
    Canvas: {}
    children:
      Outer:
        RectTransform: {Anchor: BottomLeft, Size: [100, 100]}
        StencilMask: {ShowGraphic: false}
        Image: {Type: Filled, FillAmount: 0.5}
        children:
          Inner:
            RectTransform: {Anchor: StretchBottom, Size: [0, 50], Margins: [10, 0, 10, 10]}
            ClipMask: {}
            children:
              Fill:
                RectTransform: {Size: [400, 400]}
                Image: {Color: "#FF0000"}
      Faded:
        CanvasGroup: {Alpha: 0.5}
        children:
          Tile:
            RectTransform: {Anchor: BottomRight, Size: [100, 100]}
            CanvasGroup: {Alpha: 0.5}
            Image: {Color: "#00FF00"}
      Letter:
        RectTransform: {Size: [400, 400]}
        Label: {Text: I, Size: 240, Bold: true}
        Outline: {Color: "#0000FF", Width: 20}
  Camera:
    Camera: {Orthographic: true, OrthographicSize: 4.8, NearClip: -1}
  Sign:
    TextRenderer: {Text: "I\n\n", Size: 240, Bold: true, Color: "#FFFF00"}
)";

TEST(CanvasPixels, AnAuthoredScreenShowsMasksGroupsAndOutlinedText) {
    Driver driver;
    OffscreenDisplay display;
    driver.Compile({{"ui/screen.scene.yaml", Screenful}});
    driver.LoadScene("screen");
    driver.Step();
    const Ptr<Texture> picture = display.Device().ReadBack(*display.Device().LastFrame());

    // Nothing covers this spot, so it gives the background without the test naming its colour.
    const Color32 behind = picture->GetPixel(200, 30);
    EXPECT_EQ(picture->GetPixel(30, 30), Color32(255, 0, 0));
    EXPECT_EQ(picture->GetPixel(70, 30), behind);
    EXPECT_EQ(picture->GetPixel(30, 70), behind);
    EXPECT_EQ(picture->GetPixel(5, 30), behind);
    // The two alphas of 0.5 multiply to a quarter.
    EXPECT_NEAR(picture->GetPixel(500, 30).g, behind.g + (255 - behind.g) / 4, 2);
    EXPECT_EQ(picture->GetPixel(270, 480), Color32(255, 255, 255));
    EXPECT_EQ(picture->GetPixel(298, 480), Color32(0, 0, 255));
    EXPECT_EQ(picture->GetPixel(320, 480), behind);
    EXPECT_EQ(picture->GetPixel(270, 770), Color32(255, 255, 0));
}

} // namespace
} // namespace corvane
