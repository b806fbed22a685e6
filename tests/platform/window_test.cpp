/*
 * Checks the window layer from both ends. The first test pushes SDL events through the pump into a
 * world and reads the results from Input, Screen and the world; the second runs the built program
 * in a shell and compares its exit code and output. The pushed events need a pump and then a world
 * step before their effect is read.
 */
#include "base/files.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "platform/window/event_pump.h"
#include "support/paths.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace corvane {

namespace {

TEST(EventPump, TurnsTheWindowsEventsIntoTheWorlds) {
    World world;
    GlWindow window(GlWindow::Kind::Offscreen);
    EventPump pump(window);
    // A step of zero seconds lets the world take in the event without time passing.
    const auto send = [&](SDL_Event event) {
        SDL_PushEvent(&event);
        pump.Pump();
        world.Step(0);
    };
    const auto tell = [&](Uint8 what) { send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); };

    // The wide window is narrowed to an upright 180 x 320 area with (580 - 180) / 2 = 200 pixels
    // on each side. The press at x 210 thus lands at 10, plus 0.5 for the pixel's centre. Height
    // is counted from the bottom: 320 - 20 - 0.5 = 299.5.
    SDL_SetWindowSize(window.Handle(), 580, 320);
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 210, .y = 20}});
    EXPECT_EQ(Screen::Size(), Vector2Int(180, 320));
    ASSERT_EQ(Input::Get().TouchCount(), 1);
    EXPECT_EQ(Input::Get().Touches()[0].Position, Vector2(10.5f, 299.5f));

    send({.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = -1.5f}});
    EXPECT_EQ(Input::Get().Wheel(), Vector2(0, -1.5f));
    send({.text = {.type = SDL_TEXTINPUT, .text = "ж"}});
    ASSERT_EQ(Input::Get().Keystrokes().size(), 1u);
    EXPECT_EQ(Input::Get().Keystrokes()[0].Text, "ж");
    SDL_SetClipboardText("艦隊");
    EXPECT_EQ(Input::Get().Clipboard().GetText(), "艦隊");

    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F11}}});
    EXPECT_TRUE(Input::Get().WasPressed(KeyCode::F11));
    // No key-up was sent for F11, so losing the focus itself has to release it.
    tell(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(world.IsFocused() || Input::Get().IsHeld(KeyCode::F11));
    tell(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(world.IsPaused());
    tell(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(world.HasQuit());
}

TEST(Program, ExitsWithTheRightCodeAndSaysWhy) {
    const struct {
        std::string Environment, Arguments;
        int ExitCode;
        std::string Says;
    } cases[] = {
        {"", "--version", 0, "corvane 0."},
        {"", "--help", 0, "--data-dir"},
        {"", "--bogus", 2, "Usage"},
        {"", "--frames 0", 2, "Usage"},
        {"", "--headless --frames 3", 0, ""},
        {"SDL_VIDEODRIVER=offscreen", "--frames 3", 0, ""},
        {"SDL_VIDEODRIVER=dummy", "--frames 3", 1, "OpenGL ES 3"},
        {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--frames 3", 1, "No display"},
    };
    for (const auto& [environment, arguments, exitCode, says] : cases) {
        const TempDir folder;
        const std::string command =
            Args("env {0} timeout 60 '{1}' --data-dir '{2}' {3} >'{2}/output' 2>&1", environment,
                 (BuildFolder() / "bin/corvane").string(), folder.Path().string(), arguments);
        // The result is a wait status, so the exit code must be extracted from it. A program that
        // hangs is ended by timeout with code 124, which matches none of the cases.
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), exitCode) << command;
        EXPECT_THAT(Files::ReadText(folder / "output"), testing::HasSubstr(says)) << command;
    }
}

} // namespace

} // namespace corvane
