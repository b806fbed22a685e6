#pragma once

#include "base/manual_wall_clock.h"
#include "game/boot/game.h"
#include "local_server/local_server.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/paths.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

// Plays the real client with the sample game and no display, in a data folder and against a local server of its own.
// The device's clock moves with the frames.
//
//     ClientDriver client;
//     client.Options.Settings["Build.AllowDownload"] = "true";   // "Debug.Gallery": the kit's gallery, not the lobby
//     client.Boot();
//     client.Run(2);
class ClientDriver : public Driver {
public:
    // When every test begins.
    static const DateTime Epoch;

    explicit ClientDriver(uint64_t seed = 1);
    // On a data folder that outlives the driver, so that a second driver is a second launch on the same device.
    explicit ClientDriver(const std::filesystem::path& dataRoot, uint64_t seed = 1);
    // Checks the mirror, unless the test has failed or turned that off.
    ~ClientDriver();

    // Change these before launching.
    Game::Options Options;
    ServerOptions ServerSetup; // Read when the server starts.
    ManualWallClock Clock{Epoch};
    LogCapture Lines;
    // A frame begins only when the server, the sockets and the workers have nothing left to do, so that no time-out
    // can overtake an answer. Switch it off to see work half done. After the test has moved the clock (a jump, a stay
    // in the background), the next frame also waits for the driver's own server to check its periods once on the new
    // time: the server sees a period end (a limit's day, a shift, an event's run, a tournament) on a beat of its own in
    // real time, which a run of frames may not last until, so what the move has ended reaches the client with it.
    bool WaitsForThreads = true;
    // Each frame lasts as long as the wall clock says, as on a device, so that real delays on the wire weigh in play
    // what they would weigh on a phone: a frame that comes early waits, and a slow one moves the game on by the time
    // that it took, up to a fifteenth of a second, beyond which the game falls behind.
    bool PacesToWallClock = false;
    // With the pacing, how many seconds of the device's clock a second of the wall clock makes: above 1 the game runs
    // faster than a device would, and the delays on the wire weigh that much more in play.
    double Pace = 1;
    // A first start plays the intro film. Otherwise the device has seen it already.
    bool PlaysIntro = false;
    // The first lobby of a run plays the carrier's intro before its play screen opens. Otherwise the run has seen it.
    bool PlaysLobbyIntro = false;
    // A first start asks how to go on before it connects; the driver presses play there, at any step.
    bool PressesPlay = true;
    // At its end a scenario that is still signed in restarts the client and expects the same state from the fresh
    // login. Off for a test that leaves the server or the connection broken on purpose, or that makes the client
    // believe what the server does not hold. A driver on a data folder of the test's own checks only when asked to.
    bool ChecksMirror = true;
    // Called just before and just after each frame's own work, outside the waits for the other threads and the pacing:
    // a measure of whole frames times what lies between them.
    std::function<void()> BeforeFrame;
    std::function<void()> AfterFrame;

    // Starts with the first call. Launching calls it, unless the setting "Server.Url" names another server. Only the
    // programs that link the local server have it (client_server.cpp): corvane-pilot is always given an address.
    LocalServer& Server();

    // Loads the boot scene, and steps no frame.
    void Launch();
    // Launches, and steps until every manager is ready and the first scene is in, with the loading screen gone, for at
    // most that many virtual seconds. On the way it presses play on the first-launch menu, unless told not to.
    void Boot(float patience = DefaultPatience);
    // Whether every manager is ready and the first scene is in, with the loading screen gone, as Boot waits for.
    static bool IsBooted();
    // Steps through a restart that has been asked for, until the next run's managers are ready.
    void WaitForRestart();

    // Restarts the client and expects a fresh login to bring the state that it held.
    void CheckMirror();

    // No frame runs meanwhile.
    void StayInBackground(TimeSpan span);

    void Step(int frames = 1) override;

    // Plays as a device would that manages no more frames than this.
    void RunAt(float framesPerSecond, float seconds);

    // How many of the calls that the stand-ins for outside services got begin with this text.
    int ServiceCalls(std::string_view start) const;

private:
    bool HasPackageOfItsOwn() const override { return _game.has_value(); }
    void UntilBooted(float patience = DefaultPatience);
    void PressPlayOnFirstLaunchMenu();

    void StepWithTheWallClock();
    // Before a frame: the server's beat, if the clock has moved since the last frame other than by the frames.
    void CatchUpWithTheClock();

    bool _clockStands = false;
    // Where the frames left the clock.
    std::optional<DateTime> _clockAfterFrames;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    bool _pressingPlay = false;
    bool _sharesDataRoot = false;
    std::optional<TempDir> _folder;
    // Shared, so that a program without the local server destroys a driver without naming the server's destructor.
    std::shared_ptr<LocalServer> _server;
    std::string _serverUrl;
    std::function<void()> _waitForServerPeriodCheck;
    std::optional<Game> _game;

    // Starts the driver's own server and gives its address, where the program links the local server; null elsewhere.
    static std::string (*StartOwnServer)(ClientDriver&);
    friend struct OwnServer;
};

} // namespace corvane
