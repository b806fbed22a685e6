#include "typical_flight.h"

#include "alone.h"
#include "base/error.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/loop/profiler_samplers.h"
#include "readings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>

namespace corvane {
namespace {

struct Flown {
    std::vector<std::string> Lines;
    double Figure = 0;
    FlownFrames Frames;
};

// One flight in corvane-pilot, its lines kept. A flight that went wrong throws, so that no reading is made of it.
Flown FlyOnce(const TypicalFlight& flight, const std::filesystem::path& framesTo) {
    std::vector<std::string> flags = flight.Arguments;
    flags.insert(flags.end(), {"--frames", framesTo.string()});
    if (ProfilerSamplers::Enabled())
        flags.emplace_back("--profile");
    const std::unique_ptr<AloneProcess> pilot = AloneProcess::Pilot(flags);
    Flown flown;
    const std::string start = flight.Figure + " ";
    for (std::string line = pilot->Hear();; line = pilot->Hear()) {
        if (line.starts_with(start) && std::sscanf(line.c_str() + start.size(), "%lf", &flown.Figure) == 1)
            break;
        flown.Lines.push_back(std::move(line));
    }
    if (!pilot->Finish())
        throw StateError(Args("The flight of {0} in corvane-pilot failed after its figures", flight.Figure));
    flown.Frames = ReadFrameSeconds(framesTo.string());
    if (flown.Frames.Seconds.empty())
        throw StateError("The flight wrote no frames");
    if (const char* keep = std::getenv("CORVANE_BENCH_KEEP_FRAMES"); keep && *keep)
        std::filesystem::copy_file(framesTo,
                                   std::filesystem::path(keep) /
                                       fmt::format("{}-{}-{}", flight.Figure, getpid(), framesTo.filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
    return flown;
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

void TellLongest(const TypicalFlight& flight, const std::vector<double>& typical) {
    constexpr size_t told = 8;
    std::vector<size_t> order(typical.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto shown = order.begin() + static_cast<ptrdiff_t>(std::min(told, order.size()));
    std::ranges::partial_sort(order, shown, std::greater{}, [&](size_t frame) { return typical[frame]; });
    std::string longest;
    for (auto frame = order.begin(); frame != shown; ++frame)
        longest += fmt::format(" {:.3f} ms at {:.2f} s,", typical[*frame] * 1e3,
                               static_cast<double>(*frame) * flight.FrameSeconds);
    longest.pop_back();
    fmt::print(stderr, "{}: the longest frames as the typical flight of {} has them:{}\n", flight.Figure,
               flight.Flights, longest);
}

} // namespace

double FlyTypically(const TypicalFlight& flight) {
    if (flight.Flights == 0)
        throw ArgumentError("A typical flight needs a flight");
    std::vector<Flown> flights;
    for (size_t flown = 0; flown < flight.Flights; ++flown)
        flights.push_back(FlyOnce(flight, flight.Folder / fmt::format("frames-{}", flown)));

    std::map<std::string, std::vector<double>> times;
    for (const Flown& flown : flights)
        for (const std::string& line : flown.Lines)
            if (const std::optional<Reading> reading = ReadingOf(line); reading && IsTimed(*reading))
                times[reading->Name].push_back(reading->Value);
    std::map<std::string, double> read;
    for (const auto& [name, values] : times)
        read[name] = Median(values);
    double figure = 0;
    // Flights of the same mission end within a second of each other.
    constexpr size_t mostApart = 60;
    std::vector<FlownFrames> frames;
    for (const Flown& flown : flights)
        frames.push_back(flown.Frames);
    if (const std::optional<std::vector<double>> typical = TypicalFrames(frames, mostApart)) {
        size_t slow = 0;
        for (const double seconds : *typical)
            slow += seconds > QuarterInterval ? 1 : 0;
        const std::string& prefix = flight.FramePrefix;
        read[prefix + "median"] = Percentile(*typical, 0.5) * 1e3;
        read[prefix + "p99"] = Percentile(*typical, 0.99) * 1e3;
        read[prefix + "p99.9"] = Percentile(*typical, 0.999) * 1e3;
        read[prefix + "longest"] = Percentile(*typical, 1) * 1e3;
        figure = static_cast<double>(slow) * 1000.0 / static_cast<double>(typical->size());
        TellLongest(flight, *typical);
    } else {
        std::vector<double> figures;
        std::vector<size_t> counts;
        for (const Flown& flown : flights) {
            figures.push_back(flown.Figure);
            counts.push_back(flown.Frames.Seconds.size());
        }
        fmt::print(stderr, "{}: the flights flew {} frames, not alike; each figure is the median of theirs\n",
                   flight.Figure, fmt::join(counts, ", "));
        figure = Median(figures);
    }
    for (const std::string& line : flights.front().Lines) {
        const std::optional<Reading> reading = ReadingOf(line);
        if (reading && IsTimed(*reading))
            Tell(reading->Name, read[reading->Name], reading->Unit);
        else
            fmt::print("{}\n", line);
    }
    std::fflush(stdout);
    return figure;
}

} // namespace corvane
