// Usage: corvane-pilot last_boss|full_raid --server URL [--profile]
//        corvane-pilot last_boss|full_raid --server URL [--frames FILE] (each frame's time, one a line, to FILE too)
//        corvane-pilot last_boss|full_raid --server URL [--frames-on PROCESSOR] (the frames there, all else elsewhere)
//        corvane-pilot last_boss --server URL [--slowed-by MS [--slowed-at SECONDS | --slowed-at-boss]] [--lost-at
//        SECONDS] (what the figure must see) corvane-pilot soak_client --server URL --data DIR ... (the soak's own
//        flags, tests/soak/soak.cpp)
//
// The player's client and the pilot that flies it, and nothing else: no test framework, content compiler or local
// server, so that what its process maps and holds is what the player's client holds. The bench starts it for the
// flights whose memory and frames it reads, and the soak for its clients, each against a server of the process that
// started it. A flight tells its figures on the standard output, its main one last, and fails with its reason on the
// standard error when it went wrong; so does any fault that the pilot or the driver reported on the way.

#include "base/error.h"
#include "base/format.h"
#include "bench/figure.h"
#include "bench/pilot/flights_alone.h"
#include "game/ground/app/loop/profiler_samplers.h"
#include "soak/soak_client.h"
#include "support/failures.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace {

int Fly(const std::string& figure, int framesOn, const std::function<double()>& flight) {
    try {
        ProfilerSamplers::Reset();
        Figure::SetCurrent(figure);
        if (framesOn >= 0)
            RunFramesOn(framesOn);
        // The flight checks that its frames ran alone while its client still runs (CheckFramesRanAlone).
        const double value = flight();
        if (const std::string report = ProfilerSamplers::Report(); ProfilerSamplers::Enabled() && !report.empty())
            fmt::print(stderr, "{} by area of work:\n{}", figure, report);
        if (const std::vector<std::string> failures = FailuresSoFar(); !failures.empty())
            throw StateError(Args("After the flight: {0}", failures.front()));
        Tell(figure, value, "per_thousand");
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} failed: {}\n", figure, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    using corvane::SoakClient;
    CLI::App app("The player's client, flown by the pilot against a running server.", "corvane-pilot");
    app.require_subcommand(1);
    bool profile = false;
    app.add_flag("--profile", profile, "Time the loop's calls by area of work, and tell the totals")->group("");

    std::string serverUrl;
    int framesOn = -1;
    const auto framesOnOption = [&](CLI::App* flight) {
        flight
            ->add_option("--frames-on", framesOn, "Run the frames on this processor, and every other thread elsewhere")
            ->check(CLI::NonNegativeNumber);
    };
    CLI::App* boss = app.add_subcommand("last_boss", "The story's last boss point at Hard, as the bench's figure");
    boss->add_option("--server", serverUrl)->required();
    boss->add_flag("--profile", profile);
    corvane::BossFlightTrial trial;
    boss->add_option("--slowed-by", trial.SlowedByMilliseconds, "Sleep this many ms in each fixed step of the battle")
        ->check(CLI::PositiveNumber);
    boss->add_option("--slowed-at", trial.SlowedAtSeconds,
                     "Sleep only in the fixed step that reaches this second of play")
        ->check(CLI::PositiveNumber)
        ->needs("--slowed-by");
    boss->add_flag("--slowed-at-boss", trial.SlowedAtBossFight, "Sleep only as the first boss fight begins")
        ->needs("--slowed-by")
        ->excludes("--slowed-at");
    std::string framesTo;
    boss->add_option("--frames", framesTo, "Write each frame's time, one a line, to this file");
    framesOnOption(boss);
    boss->add_option("--lost-at", trial.LostAtSeconds, "Lose the mission after this many seconds of play")
        ->check(CLI::PositiveNumber);
    CLI::App* raid = app.add_subcommand("full_raid", "A raid on the fullest carrier, as the bench's figure");
    raid->add_option("--server", serverUrl)->required();
    raid->add_flag("--profile", profile);
    raid->add_option("--frames", framesTo, "Write each frame's time, one a line, to this file");
    framesOnOption(raid);

    SoakClient::Setup client;
    CLI::App* soak = app.add_subcommand("soak_client", "One client of a soak");
    soak->add_option("--server", client.ServerUrl)->required();
    soak->add_option("--data", client.DataRoot)->required();
    soak->add_option("--seed", client.Seed);
    soak->add_option("--time", client.UnixTime);
    soak->add_option("--zone", client.ZoneMinutes);
    soak->add_flag("--steady", client.Steady);
    soak->add_flag("--newcomer", client.Newcomer);
    soak->add_option("--pace", client.Pace)->check(CLI::PositiveNumber);
    std::vector<std::string> deaths{"download", "save", "tutorial"};
    deaths.insert(deaths.end(), SoakClient::Operations().begin(), SoakClient::Operations().end());
    soak->add_option("--dies", client.Dies)->check(CLI::IsMember(deaths));
    soak->add_option("--or-dies", client.OrDies)->delimiter(',')->check(CLI::IsMember(deaths));
    soak->add_option("--answered", client.Answered)->delimiter(',')->check(CLI::IsMember(deaths));
    soak->add_option("--flies", client.Flies)->delimiter(',')->check(CLI::IsMember(SoakClient::BattleKinds()));
    CLI11_PARSE(app, argc, argv);

    corvane::ProfilerSamplers::SetEnabled(profile);
    if (boss->parsed())
        return corvane::Fly("last_boss_hard_frames_over_quarter_interval", framesOn,
                            [&] { return corvane::FlyTheLastBoss(serverUrl, trial, framesTo); });
    if (raid->parsed())
        return corvane::Fly("full_raid_frames_over_quarter_interval", framesOn,
                            [&] { return corvane::FlyTheRaid(serverUrl, framesTo); });
    // A life's own failures, and any that the driver reported on the way, make the exit code.
    SoakClient::Live(client);
    return corvane::HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
