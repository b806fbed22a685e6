#pragma once

#include "engine/scene/world.h"
#include "game/boot/launch_options.h"

#include <chrono>
#include <memory>

namespace corvane {

class DesktopDisplay;
class SoundOutput;

// Runs a world by the real clock until it quits: in a window, or headless at the same pace. An interrupt or a
// termination signal quits it as closing the window does.
class MainLoop {
public:
    // Opens the window, so that the game starts with the true Screen. Throws DisplayError.
    MainLoop(World& world, const LaunchOptions& options);
    ~MainLoop();

    void Run();

private:
    using Clock = std::chrono::steady_clock;

    bool IsLastFrame(int64_t frame) const;
    Clock::duration FramePeriod() const;

    World& _world;
    std::optional<int64_t> _frameLimit;
    // Until it has said that the lobby takes taps (ReportLobbySetting).
    bool _reportsLobby = false;
    std::unique_ptr<DesktopDisplay> _display;
    std::unique_ptr<SoundOutput> _sound;
};

} // namespace corvane
