// Usage: corvane-coop-pair --server URL --player 1|2 --data DIR [--shot FILE] [--battle SECONDS] [--raid [--revenge]]
//                         [--story-point N [--normal] | --team-up-point N]
//                         [--decline] [--resurrect] [--laser] [--lets-pass] [--pace TIMES]
//        corvane-coop-pair --server URL --player 1|2 --data DIR --friends
//
// One of the two clients of a co-op flight, flown by the test pilot at the pace of the wall clock, or at a multiple of
// it. Player 2 signs in and waits for an invitation; player 1 signs in, waits for "go" on its input and starts the
// flight together. Each tells its progress on its output (coop_flight.h). Whatever fails the flight makes the exit code
// non-zero, and is told on the standard error. With --friends the two befriend each other and trade a gift instead
// (friends_side.h).
//
// It holds the player's client and the pilot, as corvane-pilot does, and nothing else: no test framework, content
// compiler or local server, so that the memory that the soak and the bench read of a co-op side is the player's.

#include "coop_pair/coop_flight.h"
#include "coop_pair/friends_side.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/model/battle/gameplay_manager.h"
#include "soak/display_memory.h"
#include "support/failures.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>

namespace corvane {
namespace {

CoopFlight::Setup setup;
bool befriend = false;
bool keepsPixels = false;
std::optional<DisplayMemory> memory;

// As the soak's clients hold their memory: each rise of a quarter of a megabyte is told as "peak BYTES RESIDENT
// DISPLAY MOMENT", so that a kill in the battle loses none of it.
void KeepPixels(ClientDriver& client) {
    static int64_t said = 0;
    memory.emplace(1, [](const DisplayMemory::Reading& now) {
        if (now.Bytes() < said + (1 << 18))
            return;
        said = now.Bytes();
        const Ref<GameplayManager> gameplay = Runner::Initialized() ? AppController::Gameplay() : nullptr;
        std::cout << CoopFlight::Prefix << "peak " << now.Bytes() << ' ' << now.Resident << ' ' << now.Display << ' '
                  << (gameplay && gameplay->IsRunning() ? "in the co-op battle" : "on the way to or from it")
                  << std::endl;
    });
    memory->Watch(client);
}

void FlyOneSide() {
    if (befriend)
        return FriendsSide::Play({.ServerUrl = setup.ServerUrl,
                                  .Player = setup.Player,
                                  .DataRoot = setup.DataRoot,
                                  .UnixTime = setup.UnixTime});
    // The flight's client goes with it, and the hooks that the memory set on it.
    struct Gone {
        ~Gone() {
            if (memory)
                memory->Forget();
        }
    } gone;
    CoopFlight::Fly(setup);
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    // A test that is stopped, or that dies, takes its two clients with it, and never leaves them flying alone.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return EXIT_FAILURE;
    corvane::CoopFlight::Setup& setup = corvane::setup;
    CLI::App app("Flies one side of a co-op battle against a running local server.", "corvane-coop-pair");
    app.add_option("--server", setup.ServerUrl, "Of the login service")->required();
    app.add_option("--player", setup.Player, "1 starts the flight, 2 is invited to it")
        ->required()
        ->check(CLI::Range(1, 2));
    app.add_option("--data", setup.DataRoot, "The client's own data folder")->required();
    app.add_option("--shot", setup.Shot, "Where to save a picture of the shared battle");
    app.add_option("--battle", setup.BattleSeconds, "How long the battle may last at most")->capture_default_str();
    app.add_option("--stop-after", setup.StopAfter, "End this many seconds after the partner has come");
    app.add_option("--story-point", setup.StoryPoint, "Fly this story point at Hard, not a team-up point");
    app.add_flag("--normal", setup.StoryNormal, "With --story-point: fly it at Normal");
    app.add_option("--team-up-point", setup.TeamUpPoint,
                   "Without --story-point: the team-up's point, 1 gold to 3 bronze")
        ->check(CLI::Range(1, 3))
        ->capture_default_str();
    app.add_option("--time", setup.UnixTime, "The server's time at the launch, in Unix seconds");
    app.add_option("--pace", setup.Pace, "Seconds of play to one of the wall clock's, as the partner's pace")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_flag("--outlast", setup.Outlast,
                 "The ship outlasts what is thrown at it, and enemies let off the screen do not end the battle");
    app.add_flag("--bond", setup.Bond, "Player 1 takes a bond with its partner, and both report its bonuses");
    app.add_flag("--under-faults", setup.UnderFaults, "The link meets faults; a lost relay link is expected");
    app.add_flag("--comeback", setup.Comeback, "Sign in again after a kill, come back to a screen and end");
    app.add_flag("--raid", setup.Raid, "Player 1 raids a carrier together in place of the team-up");
    app.add_option("--raid-marker", setup.RaidMarker, "The stage whose marker player 1 taps; -1 lets the time run out")
        ->capture_default_str();
    app.add_flag("--revenge", setup.Revenge,
                 "With --raid: player 1 avenges together a raid on its carrier that the server has made");
    app.add_flag("--decline", setup.Decline, "Player 2 declines the first invitation, and player 1 starts again");
    app.add_flag("--resurrect", setup.Resurrect, "Player 2 is lost, asks for help, and player 1 raises it");
    app.add_flag("--laser", setup.Laser, "Player 2's ship fires a laser at one enemy held still, and both measure it");
    app.add_flag("--lets-pass", setup.LetsPass, "Player 2 keeps out of the enemies' way");
    app.add_flag("--friends", corvane::befriend,
                 "Player 1 befriends player 2 by name and sends a gift, in place of a flight");
    app.add_flag("--keeps-pixels", corvane::keepsPixels,
                 "Draw to a display that records, and tell each new height of the memory with its copies");
    CLI11_PARSE(app, argc, argv);
    if (corvane::keepsPixels)
        setup.Prepare = corvane::KeepPixels;

    // Whatever is thrown on the way fails the side, as a check that does not hold does.
    try {
        corvane::FlyOneSide();
    } catch (const std::exception& error) {
        corvane::ReportFailure(fmt::format("The side's flight was cut short: {}", error.what()));
    }
    return corvane::HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
