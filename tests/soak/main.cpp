// Usage: corvane-soak [--minutes M] [--seed S] [--applies-repeats-again] [--keep DIR] [--no-floors]
//
// Plays the real client for a long time under faults, and ends with one "name value" line for each count
// (docs/soak.md). The exit code is non-zero when a count is short of its floor or anything was lost. With --client it
// is one of the clients that the soak starts.

#include "soak/soak.h"
#include "soak/soak_client.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <random>

namespace corvane {
namespace {

SoakClient::Setup client;

TEST(SoakClient, OneLife) {
    SoakClient::Live(client);
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    using corvane::SoakClient;
    corvane::Soak::Options options{.Seed = std::random_device()()};
    bool isClient = false;
    SoakClient::Setup& client = corvane::client;
    CLI::App app("Plays the real client for a long time under faults, and counts what is lost.", "corvane-soak");
    app.add_option("--minutes", options.Minutes, "How long to play")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--seed", options.Seed, "Repeats the choices of an earlier run; a new one by default");
    app.add_flag("--applies-repeats-again", options.AppliesRepeatsAgain,
                 "The server applies a repeated request again, which the soak must find");
    app.add_option("--keep", options.Folder, "Keep the data folders and the logs here");
    bool noFloors = false;
    app.add_flag("--no-floors", noFloors,
                 "Ask only that the run plays, kills and loses nothing, not that it reaches the counts of a run on a "
                 "machine of its own");
    app.add_flag("--client", isClient, "Be one client of a soak")->group("");
    app.add_option("--server", client.ServerUrl)->group("");
    app.add_option("--data", client.DataRoot)->group("");
    app.add_option("--time", client.UnixTime)->group("");
    app.add_option("--zone", client.ZoneMinutes)->group("");
    app.add_flag("--steady", client.Steady)->group("");
    app.add_flag("--newcomer", client.Newcomer)->group("");
    app.add_option("--pace", client.Pace)->group("")->check(CLI::PositiveNumber);
    std::vector<std::string> deaths{"download", "save", "tutorial"};
    deaths.insert(deaths.end(), SoakClient::Operations().begin(), SoakClient::Operations().end());
    app.add_option("--dies", client.Dies)->group("")->check(CLI::IsMember(deaths));
    app.add_option("--or-dies", client.OrDies)->group("")->delimiter(',')->check(CLI::IsMember(deaths));
    app.add_option("--answered", client.Answered)->group("")->delimiter(',')->check(CLI::IsMember(deaths));
    app.add_option("--flies", client.Flies)->group("")->delimiter(',')->check(CLI::IsMember(SoakClient::BattleKinds()));
    CLI11_PARSE(app, argc, argv);

    options.ChecksFloors = !noFloors;
    if (!isClient)
        return corvane::Soak(options).Run();
    client.Seed = options.Seed;
    testing::InitGoogleTest();
    return RUN_ALL_TESTS();
}
