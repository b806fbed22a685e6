/*
 * Draws a debug panel with a sample of its controls and pictures it, with no client or server
 * running.
 */
#include "engine/debug/debug_gui.h"
#include "shots/shot.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {

TEST(Shots, DebugPanel) {
    Driver driver;
    // Lives outside the builder, which captures it by reference; 20 starts the list of waves
    // partly scrolled.
    float scroll = 20;
    DebugGui::Get().Building.Add(Owner::None(), [&](DebugGui& gui) {
        gui.Area(Screen::Area(), Color::Parse("#141B3C"));
        gui.Label("Bullets: 2000\nFrames a second: 60");
        gui.Row(2);
        gui.Button("Spawn");
        gui.Toggle("Colliders", true);
        gui.Slider(3, 0, 10);
        gui.TextField("laser");
        gui.Scroll(200, scroll, [&] {
            for (int wave = 1; wave <= 10; ++wave)
                gui.Button(Args("Wave {0}", wave));
        });
    });
    Shot("debug-panel");
}

} // namespace

} // namespace corvane
