#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

// Plays the real client for a long time under faults, and counts what is lost (docs/soak.md). One local server runs
// in this process behind a fault proxy; the clients are processes of their own, so that they can be killed without
// warning: a steady one that lives for the whole run, mortal ones that die by a kill from here or by their own hand
// during a download, a save or one of the operations that the screens send (a purchase in each shop, an upgrade, a
// craft, a carrier's edit, a claim, a roll), and now and then a pair that flies a co-op battle. Every choice comes
// from the seed.
//
//     Soak soak({.Minutes = 10, .Seed = 7});
//     return soak.Run();   // prints "name value" lines, and gives the exit code
class Soak {
public:
    struct Options {
        double Minutes = 10;
        uint64_t Seed = 1;
        // The server applies a repeated request again: a fault that the soak must see.
        bool AppliesRepeatsAgain = false;
        // The floors of the counts assume a machine that the soak has to itself. Off, a run need only play, kill and
        // lose nothing: for a short run among other tests.
        bool ChecksFloors = true;
        // Where the data folders and the logs go, and stay; empty means a folder of its own that goes at the end.
        std::filesystem::path Folder;
    };

    // What the run ends with, by the names that it prints.
    using Counts = std::map<std::string, double>;

    explicit Soak(Options options);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // Prints the seed first and the counts last; 0 when every count meets its floor and nothing was lost.
    int Run();
    const Counts& Result() const { return _counts; }
    // Each floor, for a run of that many minutes: those of ten minutes, in proportion.
    static Counts Floors(double minutes);
    // The kinds of request that every run sends, and cuts, by their names on the wire.
    static const std::vector<std::string>& RequestKinds();
    // Every kind of request that the client sends, of which RequestKinds() are those that a run must send.
    static const std::vector<std::string>& ClientRequestKinds();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    Counts _counts;
};

} // namespace corvane
