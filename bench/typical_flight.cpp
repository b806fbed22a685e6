/*
 * Flies the same flight several times, one after another, and reduces the flights to one or two
 * readings. FlyOnce keeps a flight's printed lines and frame times, ReadOff turns one reading's
 * flights into medians, and FlyTypically prints the first flight's lines in their order with those
 * medians put in. The lines are printed only after all the flights have been flown, and one failed
 * flight throws.
 */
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
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <string_view>

namespace corvane {
namespace {

// Lines leaves out the figure's own line. Figure is used only when the flights' frames turn out
// not to be alike.
struct Flown {
    std::vector<std::string> Lines;
    double Figure = 0;
    FlownFrames Frames;
};

// One flight in corvane-pilot, its lines kept. A flight that went wrong throws, so that no reading is made of it.
Flown FlyOnce(const TypicalFlight& flight, const std::filesystem::path& framesTo) {
    std::vector<std::string> flags = flight.Arguments;
    flags.insert(flags.end(), {"--frames", framesTo.string()});
    if (flight.FramesOn >= 0)
        flags.insert(flags.end(), {"--frames-on", std::to_string(flight.FramesOn)});
    if (ProfilerSamplers::Enabled())
        flags.emplace_back("--profile");
    const std::unique_ptr<AloneProcess> pilot = AloneProcess::Pilot(flags);
    Flown flown;
    // The space keeps a longer name that begins with the figure's from being taken for it.
    const std::string start = flight.Figure + " ";
    for (std::string line = pilot->Hear();; line = pilot->Hear()) {
        // The figure's line ends the hearing and is not kept, so FlyTypically returns the figure
        // without printing it. A line with the name but no number is kept like the others.
        if (line.starts_with(start) && std::sscanf(line.c_str() + start.size(), "%lf", &flown.Figure) == 1)
            break;
        flown.Lines.push_back(std::move(line));
    }
    // A pilot can tell its figure and still fail, so its end is checked before its frames are
    // read.
    if (!pilot->Finish())
        throw StateError(Args("The flight of {0} in corvane-pilot failed after its figures", flight.Figure));
    flown.Frames = ReadFrameSeconds(framesTo.string());
    // Later steps count on at least one frame: ReadOff divides by their number, and TellLongest
    // cuts the last comma off its text.
    if (flown.Frames.Seconds.empty())
        throw StateError("The flight wrote no frames");
    // This process's id and the flight's file name keep the copies of separate runs and flights
    // apart: flight 3 under id 812 ends in "-812-frames-3".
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

// The typical flight's longest frames, by frame and second of play, so that two readings show whether their longest is
// the same moment's work.
void TellLongest(const TypicalFlight& flight, const std::vector<double>& typical, std::string_view reading) {
    constexpr size_t told = 8;
    // Frame numbers are sorted instead of the times, so each time keeps its place in the play:
    // with FrameSeconds 0.02, frame 1200 is told at 24.00 s.
    std::vector<size_t> order(typical.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto shown = order.begin() + static_cast<ptrdiff_t>(std::min(told, order.size()));
    std::ranges::partial_sort(order, shown, std::greater{}, [&](size_t frame) { return typical[frame]; });
    std::string longest;
    for (auto frame = order.begin(); frame != shown; ++frame)
        longest += fmt::format(" {:.3f} ms at {:.2f} s (frame {}),", typical[*frame] * 1e3,
                               static_cast<double>(*frame) * flight.FrameSeconds, *frame);
    longest.pop_back();
    fmt::print(stderr, "{}: the longest frames as the typical flight of {}{} has them:{}\n", flight.Figure,
               flight.Flights, reading, longest);
}

// What one reading's flights come to: each timed line as the median of the flights', with the frames' figures read
// off each frame's median, and the main figure.
struct TypicalReading {
    std::map<std::string, double> Times;
    double Figure = 0;
};

// Takes the median of each timed line over the flights that told it. If the flights' frames are
// alike, the frames' figures are then read off the typical flight; otherwise the medians of the
// lines stand.
TypicalReading ReadOff(const TypicalFlight& flight, const std::vector<Flown>& flights, std::string_view reading) {
    std::map<std::string, std::vector<double>> times;
    for (const Flown& flown : flights)
        for (const std::string& line : flown.Lines)
            if (const std::optional<Reading> read = ReadingOf(line); read && IsTimed(*read))
                times[read->Name].push_back(read->Value);
    TypicalReading read;
    for (const auto& [name, values] : times)
        read.Times[name] = Median(values);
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
        // Frame times are in seconds and are told in milliseconds. These entries replace the
        // medians of the flights' own lines of the same names, and FlyTypically tells them only
        // where the first flight printed such a line.
        read.Times[prefix + "median"] = Percentile(*typical, 0.5) * 1e3;
        read.Times[prefix + "p99"] = Percentile(*typical, 0.99) * 1e3;
        read.Times[prefix + "p99.9"] = Percentile(*typical, 0.999) * 1e3;
        read.Times[prefix + "longest"] = Percentile(*typical, 1) * 1e3;
        // Slow frames in a thousand: 3 of 6000 give 0.5. A frame of exactly QuarterInterval does
        // not count as slow.
        read.Figure = static_cast<double>(slow) * 1000.0 / static_cast<double>(typical->size());
        TellLongest(flight, *typical, reading);
    } else {
        std::vector<double> figures;
        std::vector<size_t> counts;
        for (const Flown& flown : flights) {
            figures.push_back(flown.Figure);
            counts.push_back(flown.Frames.Seconds.size());
        }
        fmt::print(stderr, "{}{}: the flights flew {} frames, not alike; each figure is the median of theirs\n",
                   flight.Figure, reading, fmt::join(counts, ", "));
        read.Figure = Median(figures);
    }
    return read;
}

} // namespace

double FlyTypically(const TypicalFlight& flight) {
    if (flight.Flights == 0)
        throw ArgumentError("A typical flight needs a flight");
    // With two readings, the flights of each take turns with the other's, A B B A, so that both meet the same
    // stretches of the machine's pace.
    std::array<std::vector<Flown>, 2> flights;
    const size_t readings = flight.ReadTwice ? 2 : 1;
    for (size_t flown = 0; flown < flight.Flights * readings; ++flown) {
        // With 5 flights to a reading, flights 0, 3, 4, 7 and 8 go to the first and 1, 2, 5, 6 and
        // 9 to the second, so each gets its full count.
        const size_t reading = readings == 1 || flown % 4 == 0 || flown % 4 == 3 ? 0 : 1;
        flights[reading].push_back(FlyOnce(flight, flight.Folder / fmt::format("frames-{}", flown)));
    }
    const TypicalReading first = ReadOff(flight, flights[0], flight.ReadTwice ? ", first reading," : "");
    // The lookup of a timed name cannot fail here, since this flight's lines are among those that
    // ReadOff gathered. The second reading comes from other flights, so its names are checked
    // below.
    for (const std::string& line : flights[0].front().Lines) {
        const std::optional<Reading> reading = ReadingOf(line);
        if (reading && IsTimed(*reading))
            Tell(reading->Name, first.Times.at(reading->Name), reading->Unit);
        else
            fmt::print("{}\n", line);
    }
    if (flight.ReadTwice) {
        const TypicalReading second = ReadOff(flight, flights[1], ", second reading,");
        for (const std::string& line : flights[0].front().Lines)
            if (const std::optional<Reading> reading = ReadingOf(line); reading && IsTimed(*reading)) {
                const auto again = second.Times.find(reading->Name);
                if (again == second.Times.end())
                    throw StateError(Args("The second reading's flights did not tell {0}", reading->Name));
                TellAgain(reading->Name, again->second, reading->Unit);
            }
    }
    std::fflush(stdout);
    return first.Figure;
}

} // namespace corvane
