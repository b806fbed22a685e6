// From the start of a process to the lobby's first interactive frame: the real client's program, headless, started and
// watched as a process of its own against a local server of the figure's process, on a new data folder (the first
// launch, which makes the account) and then again on the device that has played. The lobby counts as usable at the end
// of the first frame in which its play screen is the current screen, fully open, with the loading screen gone and
// neither the interface's input nor the clicks held: the client says so on its standard output (ReportLobbySetting)
// and quits. It takes the carrier's intro, which a player in a hurry taps through, as seen, and the device has seen the
// film of the first start; what the lobby draws is not looked at, so that the figure holds while the lobby's look
// changes.

#include "engine/assets/preferences.h"
#include "figure.h"
#include "game/boot/lobby_report.h"
#include "game/presentation/scenes/video_intro.h"
#include "local_server/local_server.h"
#include "support/child_process.h"
#include "support/paths.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// The first launch, on a new data folder, makes the account and is timed as the cold start; the others as warm ones.
constexpr int TimedLaunches = 5;
constexpr std::chrono::seconds GiveUpAfter{60};

// Seconds from starting the client's program to its word that the lobby takes taps.
double TimeLaunch(const LocalServer& server, const std::filesystem::path& dataRoot, const std::filesystem::path& log) {
    // The device has seen the film of the first start.
    Preferences preferences;
    preferences.Open(dataRoot / "files" / "preferences");
    preferences.SetInt(VideoIntro::WatchedKey, 1);
    preferences.Save();

    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    // The player is one past the tutorials, whom the prologue no longer takes into a battle before the lobby.
    ChildProcess client({(BuildFolder() / "bin" / "corvane").string(), "--headless", "--data-dir", dataRoot.string(),
                         "--server", server.Url(), "--set", "Device.Language=English", "Debug.SkipTutorial=true",
                         std::string(ReportLobbySetting) + "=true"},
                        log, ChildProcess::Log::Fresh);
    for (;;) {
        if (const std::optional<std::string> line = client.NextLine(); line && *line == "lobby")
            break;
        if (client.Closed())
            throw StateError(Args("The client ended before its lobby was usable:\n{0}", client.LogTail()));
        if (Steady::now() - start > GiveUpAfter) {
            client.Kill();
            client.Ended(true);
            throw StateError(Args("The lobby was not usable after {0} s:\n{1}", GiveUpAfter.count(), client.LogTail()));
        }
        pollfd polled{client.Output(), POLLIN, 0};
        poll(&polled, 1, 1);
    }
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    // It quits at once; one that hangs on its way out is a failure, not a wait without end.
    const Steady::time_point said = Steady::now();
    while (!client.Ended() && Steady::now() - said < GiveUpAfter)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (client.Running()) {
        client.Kill();
        client.Ended(true);
        throw StateError(Args("The client did not quit after its lobby:\n{0}", client.LogTail()));
    }
    if (!client.Succeeded())
        throw StateError(Args("The client failed on its way out:\n{0}", client.LogTail()));
    return seconds;
}

double Launches() {
    const TempDir folder;
    const LocalServer server({.Package = BuildFolder() / "content", .DataDir = folder / "server"});
    const std::filesystem::path device = folder / "client";
    // The first launch, on a new data folder, makes the account.
    Tell("start_to_lobby_cold", TimeLaunch(server, device, folder / "cold.log"), "s");
    std::vector<double> seconds;
    for (int i = 0; i < TimedLaunches; ++i)
        seconds.push_back(TimeLaunch(server, device, folder / "warm.log"));
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

const Figure launch("start_to_lobby", "s", Launches, {"start_to_lobby_cold"});

} // namespace
} // namespace corvane
