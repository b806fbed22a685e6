/*
 * Drives the world frame by frame: read the input, step by the real time passed, hand on the
 * sound, show the picture, then run posted work until the next frame is due. Signals, the frame
 * limit and the lobby report do not break out of the loop; they request a quit from the world, and
 * Run ends once the world says that it has quit.
 */
#include "game/boot/main_loop.h"

#include "engine/graphics/screen.h"
#include "game/boot/lobby_report.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/presentation/lobby/battleship_sub_scene.h"
#include "platform/audio/sound_output.h"
#include "platform/window/displays.h"

#include <csignal>
#include <cstdio>
#include <thread>

namespace corvane {

namespace {

using Seconds = std::chrono::duration<double>;

constexpr int HeadlessFrameRate = 60;
constexpr Seconds PausedPollPeriod(0.05);

// A signal handler may portably write only such a type, so the handler just sets the flag and the
// loop polls it.
volatile std::sig_atomic_t interrupted = 0;

// A second signal ends the process at once, in case the first was not heard.
void OnSignal(int signal) {
    interrupted = 1;
    std::signal(signal, SIG_DFL);
}

} // namespace

MainLoop::MainLoop(World& world, const LaunchOptions& options) : _world(world), _frameLimit(options.Frames) {
    if (!options.Headless) {
        _display = std::make_unique<DesktopDisplay>();
        _sound = std::make_unique<SoundOutput>();
    }
    // Only the command line's settings are looked at here, not the package's, and only the exact
    // text "true" counts.
    if (const auto report = options.Settings.find(std::string(ReportLobbySetting));
        report != options.Settings.end() && report->second == "true") {
        _reportsLobby = true;
        BattleshipSubScene::SetAnimationPlayed(true);
    }
    _world.SetRealClock([start = Clock::now()] { return Seconds(Clock::now() - start).count(); });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

// Defined here, where DesktopDisplay and SoundOutput are complete; the header only declares them,
// and unique_ptr could not delete them there.
MainLoop::~MainLoop() = default;

void MainLoop::Run() {
    Clock::time_point lastFrame = Clock::now();
    // The count rises only for frames that are stepped, so paused passes do not use up the frame
    // limit.
    for (int64_t frame = 1; !_world.HasQuit();) {
        if (_display)
            _display->ReadInput();
        // This comes before the pause test, which lets a requested quit through, so a paused game
        // still gets a step in which to end.
        if (interrupted)
            _world.RequestQuit();
        // A paused game stands still. Its next frame sees the pause as one long stall.
        if (_world.IsPaused() && !_world.IsQuitRequested()) {
            if (_sound)
                _sound->Update({});
            std::this_thread::sleep_for(PausedPollPeriod);
            continue;
        }
        // The quit is requested ahead of the step: with a limit of 3, it comes just before the
        // third one.
        if (IsLastFrame(frame++))
            _world.RequestQuit();

        const Clock::time_point now = Clock::now();
        // The exchange yields the previous frame's time and stores this one's. The first step
        // measures from the start of Run.
        _world.Step(static_cast<float>(Seconds(now - std::exchange(lastFrame, now)).count()));
        if (_sound)
            _sound->Update(AudioSystem::Current().Voices());
        if (_display)
            _display->ShowFrame();
        if (_reportsLobby && LobbyTakesTaps()) {
            // Cleared so that the line is written once, even if more frames follow before the
            // world has quit.
            _reportsLobby = false;
            std::fputs("lobby\n", stdout);
            std::fflush(stdout);
            _world.RequestQuit();
        }
        // What the network's and the workers' threads hand over meanwhile runs at once, not at the next frame.
        MainThread::RunPostsUntil(now + FramePeriod());
    }
}

bool MainLoop::IsLastFrame(int64_t frame) const {
    return _frameLimit && frame >= *_frameLimit;
}

// Run adds this to the time taken just before the step: a frame that took 6 ms of a 16 ms period
// leaves 10 ms for posted work.
MainLoop::Clock::duration MainLoop::FramePeriod() const {
    // A target rate of zero or less falls back on the default, which also keeps the division below
    // from meeting zero.
    const int headlessRate = Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : HeadlessFrameRate;
    const Seconds period(_display ? _display->FramePeriod() : 1.0 / headlessRate);
    return std::chrono::duration_cast<Clock::duration>(period);
}

} // namespace corvane
