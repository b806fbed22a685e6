// `peak_memory`: the most memory that a client of a short soak held as the player's client holds it, its resident
// memory with the display's copies of its textures, at any moment of a run that visits the lobby, the screens, solo
// battles, raids, co-op battles and the operations that the screens send, under faults and kills. The soak's own
// program plays it (docs/soak.md), with a fixed seed, for two minutes: its clients draw as if they had a display and
// tell each new height as it comes. It tells the most of each kind of moment beside it, and the client and the moment
// of the highest on the standard error. A soak that loses, sticks or fails fails the figure.

#include "base/error.h"
#include "figure.h"
#include "support/child_process.h"
#include "support/paths.h"

#include <fmt/format.h>
#include <poll.h>

#include <sstream>

namespace corvane {
namespace {

constexpr const char* Name = "peak_memory";

double PeakOfAShortSoak() {
    const TempDir folder;
    ChildProcess soak(
        {(BuildFolder() / "bin" / "corvane-soak").string(), "--minutes", "2", "--seed", "20301", "--no-floors"},
        folder.Path() / "soak.log");
    double peak = -1;
    std::string when;
    const auto hear = [&](const std::string& line) {
        std::istringstream words(line);
        std::string name;
        double value = 0;
        words >> name;
        if (name == "peak_memory_when")
            std::getline(words >> std::ws, when);
        else if (name == Name && words >> value)
            peak = value;
        else if (name.starts_with("peak_memory") && words >> value)
            Tell(name, value, "MB");
    };
    while (!soak.Closed()) {
        pollfd output{soak.Output(), POLLIN, 0};
        poll(&output, 1, 1000);
        while (const std::optional<std::string> line = soak.NextLine())
            hear(*line);
    }
    soak.Ended(true);
    if (!soak.Succeeded())
        throw StateError(
            fmt::format("The soak did not end well ({}); its log ends:\n{}", soak.HowItEnded(), soak.LogTail()));
    if (peak <= 0)
        throw StateError("The soak told no peak_memory");
    fmt::print(stderr, "{}: {:.1f} MB, by {}\n", Name, peak, when);
    return peak;
}

const Figure figure(Name, "MB", PeakOfAShortSoak, {"peak_memory_resident", "peak_memory_display", "peak_memory."});

} // namespace
} // namespace corvane
