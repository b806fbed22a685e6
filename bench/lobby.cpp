// From the start of a process to the lobby's first interactive frame: the real client, with no display, launched again
// on a device that has played before, against the local server, by a player who taps through the carrier's intro as
// soon as it plays. The lobby counts as usable once its play screen is the current screen, fully open, with the
// loading screen gone, the interface's input no longer held and clicks no longer locked by the intro, whose fade-in
// of the interface lets them through part of the way in; what the lobby draws is not looked at, so that the
// figure holds while the lobby's look changes.

#include "alone.h"
#include "base/log.h"
#include "engine/assets/preferences.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "figure.h"
#include "game/boot/game.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/presentation/lobby/battleship_sub_scene.h"
#include "game/presentation/scenes/video_intro.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "local_server/local_server.h"
#include "support/paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

constexpr const char* LaunchName = "start_to_lobby";
// The first launch, on a new data folder, makes the account and is timed as the cold start; the others as warm ones.
constexpr int TimedLaunches = 5;
// Frames of the headless client, as its main loop paces them.
constexpr double FramePeriod = 1.0 / 60;
constexpr double GiveUpAfter = 60;

// The lobby's play screen is current and open, and nothing holds the input or the clicks: a player could tap now.
bool LobbyIsUsable() {
    if (!Runner::Initialized())
        return false;
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<IInputManager> input = AppController::Input();
    if (!scenes || !windows || !input || (loading && loading->Active()))
        return false;
    if (scenes->SceneId() != SceneManagerConfig::Instance()->LobbyScene.Id())
        return false;
    const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
    return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab() &&
           screen->State() == WindowState::Open && !windows->IsInputLocked() && input->CanClick();
}

// What a launch that never got there was doing, for the bench's failure.
std::string WhereItStands() {
    if (!Runner::Initialized())
        return "the managers are not initialised";
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    const Ref<IInputManager> input = AppController::Input();
    return fmt::format(
        "lobby scene {}, loading screen {}, screen {} in state {}, input {}, clicks {}",
        scenes && scenes->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id(), loading && loading->Active(),
        screen ? screen->Node().Name() : std::string("none"), screen ? static_cast<int>(screen->State()) : -1,
        windows && windows->IsInputLocked() ? "locked" : "free", input && input->CanClick() ? "free" : "locked");
}

// In the process of its own: the client, launched on the data folder against the server, frame by frame as its
// headless main loop runs it, until the lobby is usable. It then says so and ends.
double ServeLaunch(const std::string& value) {
    const size_t space = value.find(' ');
    if (space == std::string::npos)
        throw ArgumentError(Args("A launch of its own needs a server and a folder, not '{0}'", value));
    const std::string url = value.substr(0, space);
    const std::filesystem::path dataRoot = value.substr(space + 1);
    // Its running account of requests, screens and warnings stays off the bench's output; errors still show.
    Log::SetConsoleLevel(LogLevel::Error);
    using Clock = std::chrono::steady_clock;
    World world;
    // The device has seen the film of the first start.
    Preferences& preferences = Preferences::Current();
    preferences.Open(dataRoot / "files" / "preferences");
    preferences.SetInt(VideoIntro::WatchedKey, 1);
    preferences.Save();

    const Clock::time_point start = Clock::now();
    world.SetRealClock([start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    const Game game({.Package = BuildFolder() / "content",
                     .DataRoot = dataRoot,
                     // As any headless run, nobody is there to choose on the first-launch menu, so it goes on as
                     // play; and the player is one past the tutorials, whom the prologue no longer takes into a
                     // battle before the lobby.
                     .Settings = {{"Server.Url", url},
                                  {"Device.Language", "English"},
                                  {"Debug.StartMenuChoice", "Unknown"},
                                  {"Debug.SkipTutorial", "true"}},
                     // Nor is any display to draw it.
                     .WillDraw = false});
    Clock::time_point last = Clock::now();
    // A player in a hurry taps through the carrier's intro, which every run's first lobby plays: the first tap shows
    // its continue prompt and the next one ends it. A tap is a press in one frame and its release in the next.
    bool pressed = false;
    while (!LobbyIsUsable()) {
        if (pressed || BattleshipSubScene::AnimationPlaying()) {
            const Vector2 middle(static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2);
            if (pressed)
                Input::Get().FeedTouchUp(0, middle);
            else
                Input::Get().FeedTouchDown(0, middle);
            pressed = !pressed;
        }
        if (world.HasQuit())
            throw StateError("The client quit before its lobby was usable");
        if (std::chrono::duration<double>(Clock::now() - start).count() > GiveUpAfter)
            throw StateError(Args("The lobby was not usable after {0} s: {1}", GiveUpAfter, WhereItStands()));
        const Clock::time_point now = Clock::now();
        world.Step(static_cast<float>(std::chrono::duration<double>(now - std::exchange(last, now)).count()));
        std::this_thread::sleep_until(
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FramePeriod)));
    }
    fmt::print("lobby\n");
    std::fflush(stdout);
    return 0;
}

// Seconds from starting a process to its word that the lobby is usable.
double TimeLaunch(const LocalServer& server, const std::filesystem::path& dataRoot) {
    const auto start = std::chrono::steady_clock::now();
    AloneProcess client(LaunchName, server.Url() + " " + dataRoot.string());
    // What the client logs on its way comes before; its end of output before the word is a failure.
    while (client.Hear() != "lobby") {
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!client.Finish())
        throw StateError("A launch of its own failed on its way out");
    return seconds;
}

double Launches() {
    if (const std::optional<std::string> alone = AloneValue())
        return ServeLaunch(*alone);
    const TempDir folder;
    const LocalServer server({.Package = BuildFolder() / "content", .DataDir = folder / "server"});
    const std::filesystem::path device = folder / "client";
    // The first launch, on a new data folder, makes the account.
    Tell("start_to_lobby_cold", TimeLaunch(server, device), "s");
    std::vector<double> seconds;
    for (int i = 0; i < TimedLaunches; ++i)
        seconds.push_back(TimeLaunch(server, device));
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

const Figure launch(LaunchName, "s", Launches, {"start_to_lobby_cold"});

} // namespace
} // namespace corvane
