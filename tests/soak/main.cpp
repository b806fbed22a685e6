// Usage: corvane-soak [--minutes M] [--seed S] [--applies-repeats-again] [--keep DIR] [--no-floors]
//
// Plays the real client for a long time under faults, and ends with one "name value" line for each count
// (docs/soak.md). The exit code is non-zero when a count is short of its floor or anything was lost. The clients that
// it starts are processes of corvane-pilot, the player's client with the pilot.

#include "soak/soak.h"

#include <CLI/CLI.hpp>

#include <random>

int main(int argc, char** argv) {
    corvane::Soak::Options options{.Seed = std::random_device()()};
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
    CLI11_PARSE(app, argc, argv);

    options.ChecksFloors = !noFloors;
    return corvane::Soak(options).Run();
}
