/*
 * Compiles a popup and its font from YAML, spawns it and reads back what the template states. The
 * tap at the end follows the authored wiring: the button's OnClick sets Music on, and Music's
 * OnMark shows Tick.
 */
#include "engine/canvas/graphics/label.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr const char* Popup = R"yaml(
Canvas: {}
children:
  Music:
    RectTransform: {Anchor: TopRight, Size: [48, 48], Margins: [0, 16, 16, 0]}
    Toggle: {OnMark: Tick}
    children:
      Tick: {Image: {}}
  Accept:
    RectTransform: {Anchor: StretchBottom, Size: [0, 64], Margins: [16, 0, 16, 24]}
    Button: {OnClick: [Music.SetOn(true)]}
    children:
      Caption: {Label: {Text: Turn it on, Font: title, Size: 22}}
)yaml";

TEST(CanvasAuthoringTest, ATemplateStatesItsRectanglesFontsAndClicks) {
    Driver driver;
    driver.Compile({{"ui/popup.yaml", Popup}, {"ui/title.yaml", "{type: Font, Face: Play-Regular}"}});
    driver.Spawn("popup");
    // On the 540 by 960 screen, x is 540 - 16 - 48 = 476 and y is 960 - 16 - 48 = 896.
    EXPECT_EQ(driver.Get<RectTransform>("Music")->ScreenRect(), Rect(476, 896, 48, 48));
    EXPECT_EQ(driver.Get<RectTransform>("Caption")->ScreenRect(), Rect(16, 24, 508, 64));
    EXPECT_EQ(driver.Get<Label>("Caption")->Style().Font->Face, "Play-Regular");
    EXPECT_FALSE(driver.Find("Tick")->IsActive());

    driver.Tap("Turn it on");
    EXPECT_TRUE(driver.Find("Tick")->IsActive());
}

} // namespace
} // namespace corvane
