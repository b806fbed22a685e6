// Whole frames of the busiest mission of the sample's story, as the player's client has them: the real client flies
// the story's last boss point at Hard with the pilot, every frame through the loop that the player's device runs
// (input, fixed steps, logic, routines, animation, layout, visibility, the building and submission of its draw lists to
// a display that records them without rasterising, and the sound update), from the first frame of play, through its
// waves and its boss fights, to the frame that brings its result. Each frame is timed on the wall clock; the pilot's
// own work, the waits for the local server's threads between frames and the time in which the machine kept the
// frame's thread from a processor are not in it (FrameTimer).
//
// It prints the median, the 99th and 99.9th percentiles and the longest frame, and, as the figure itself, how many
// frames in a thousand took more than a quarter of a 60 Hz interval. A mission that is lost, cut short, or whose boss
// fights were not all begun and ended fails the figure, so that a broken battle cannot read fast.
//
// Each reading flies the mission five times, each flight a first launch in a process of its own, and the flights fly
// the same frames. Each frame's time is the median of its five, and the figures of frames are read off those: a frame
// that the mission's own work makes slow is slow in every flight and counts, while a frame that the machine held up in
// one flight alone does not. `mission_load` and its longest slice are the median flight's; the figures of amounts are
// the first flight's.
//
// The same flight gives the figures of what the player meets on the way: `mission_load`, from the briefing's play to
// the first frame of play, with its longest slice; the frames that allocate from the heap, and the most that one frame
// allocates, spawns, deaths, drops and explosions included; the most draw calls of any frame; and `battle_memory`, the
// client's resident memory with the pixels that a display keeps and the display's copies of its textures counted, at
// its highest over the mission. The client is alone in a process of its own, against a local server in the figure's,
// as a player's client reaches a server that is no part of it, so that the server's memory and threads are not counted
// with the client's; that process is corvane-pilot, which holds the player's client and the pilot and nothing of the
// bench, so that its memory is the player's client's. The flight itself is in bench/pilot/last_boss.cpp.

#include "alone.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/loop/profiler_samplers.h"
#include "game/model/modes/mode_point_config.h"
#include "readings.h"
#include "support/paths.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>

namespace corvane {
namespace {

constexpr const char* Name = "last_boss_hard_frames_over_quarter_interval";
constexpr const char* FramePrefix = "last_boss_hard_frame_";
constexpr double QuarterInterval = 1.0 / 60 / 4;
// Flights of the same mission in each reading. The flight is the same in each, frame for frame, so a frame's time as
// the typical flight has it is the median of its times: what the flight's own work makes it, and not what the machine
// took from one flight. Five rather than three: the boss's busiest frame takes a third more in one flight than in
// another on a busy machine, and the median of three of them still moved by a quarter from one reading to the next.
constexpr size_t Flights = 5;

struct Flight {
    std::vector<std::string> Lines;
    double Figure = 0;
    std::vector<double> Seconds;
};

// One flight in corvane-pilot, its lines kept. A flight that went wrong throws, so that no reading is made of it.
Flight FlyOnce(const std::vector<std::string>& arguments, const std::filesystem::path& framesTo) {
    std::vector<std::string> flags = arguments;
    flags.insert(flags.end(), {"--frames", framesTo.string()});
    if (ProfilerSamplers::Enabled())
        flags.emplace_back("--profile");
    const std::unique_ptr<AloneProcess> pilot = AloneProcess::Pilot(flags);
    Flight flight;
    const std::string start = std::string(Name) + " ";
    for (std::string line = pilot->Hear();; line = pilot->Hear()) {
        if (line.starts_with(start) && std::sscanf(line.c_str() + start.size(), "%lf", &flight.Figure) == 1)
            break;
        flight.Lines.push_back(std::move(line));
    }
    if (!pilot->Finish())
        throw StateError(Args("The flight of {0} in corvane-pilot failed after its figures", Name));
    std::ifstream frames(framesTo);
    for (double seconds = 0; frames >> seconds;)
        flight.Seconds.push_back(seconds);
    if (flight.Seconds.empty())
        throw StateError("The flight wrote no frames");
    return flight;
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

// The flights' frames side by side: each frame's median over the flights. A flight may end a frame later than another,
// as its result comes; the frames are set side by side from the first of play, and the result's frame beside the
// result's frame. Flights further apart than that are not read so.
std::optional<std::vector<double>> TypicalFrames(const std::vector<Flight>& flights) {
    constexpr size_t mostApart = 60;
    const auto [shortest, longest] =
        std::ranges::minmax(flights, {}, [](const Flight& flight) { return flight.Seconds.size(); });
    const size_t count = shortest.Seconds.size();
    if (longest.Seconds.size() - count > mostApart)
        return std::nullopt;
    std::vector<double> typical(count);
    std::vector<double> times(flights.size());
    for (size_t frame = 0; frame < count; ++frame) {
        for (size_t flight = 0; flight < flights.size(); ++flight) {
            const std::vector<double>& seconds = flights[flight].Seconds;
            times[flight] = frame + 1 == count ? seconds.back() : seconds[frame];
        }
        typical[frame] = Median(times);
    }
    return typical;
}

void TellLongest(const std::vector<double>& typical) {
    constexpr size_t told = 8;
    std::vector<size_t> order(typical.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto shown = order.begin() + static_cast<ptrdiff_t>(std::min(told, order.size()));
    std::ranges::partial_sort(order, shown, std::greater{}, [&](size_t frame) { return typical[frame]; });
    std::string longest;
    for (auto frame = order.begin(); frame != shown; ++frame)
        longest += fmt::format(" {:.2f} ms at {:.2f} s,", typical[*frame] * 1e3,
                               static_cast<double>(*frame) * Driver::FrameTime);
    longest.pop_back();
    fmt::print(stderr, "{}: the longest frames as the typical flight of {} has them:{}\n", Name, Flights, longest);
}

// The client's lines are passed on, those of amounts as the first flight read them; the times are the flights'
// medians, and the frames' figures are read off each frame's median.
double FlyAlone() {
    const TempDir folder;
    const LocalServer server({.Package = BuildFolder() / "content",
                              .DataDir = folder / "server",
                              .ShapeNewAccount = FlyingClient::ShapeAccount([] { return LastBossPoint().Number - 1; },
                                                                            MissionComplexity::Hard)});
    std::vector<std::string> arguments{"last_boss", "--server", server.Url()};
    // In the figure's own process, a slowed or lost flight for the tests that the figure sees it (flights_alone.h).
    arguments.insert(arguments.end(), FigureArguments().begin(), FigureArguments().end());
    std::vector<Flight> flights;
    for (size_t flight = 0; flight < Flights; ++flight)
        flights.push_back(FlyOnce(arguments, folder / fmt::format("frames-{}", flight)));

    std::map<std::string, std::vector<double>> times;
    for (const Flight& flight : flights)
        for (const std::string& line : flight.Lines)
            if (const std::optional<Reading> reading = ReadingOf(line); reading && IsTimed(*reading))
                times[reading->Name].push_back(reading->Value);
    std::map<std::string, double> read;
    for (const auto& [name, values] : times)
        read[name] = Median(values);
    double figure = 0;
    if (const std::optional<std::vector<double>> typical = TypicalFrames(flights)) {
        size_t slow = 0;
        for (const double seconds : *typical)
            slow += seconds > QuarterInterval ? 1 : 0;
        const std::string prefix = FramePrefix;
        read[prefix + "median"] = Percentile(*typical, 0.5) * 1e3;
        read[prefix + "p99"] = Percentile(*typical, 0.99) * 1e3;
        read[prefix + "p99.9"] = Percentile(*typical, 0.999) * 1e3;
        read[prefix + "longest"] = Percentile(*typical, 1) * 1e3;
        figure = static_cast<double>(slow) * 1000.0 / static_cast<double>(typical->size());
        TellLongest(*typical);
    } else {
        // Flights that did not fly alike are each read whole, and the median flight's figures are told.
        std::vector<double> figures;
        std::vector<size_t> counts;
        for (const Flight& flight : flights) {
            figures.push_back(flight.Figure);
            counts.push_back(flight.Seconds.size());
        }
        fmt::print(stderr, "{}: the flights flew {} frames, not alike; each figure is the median of theirs\n", Name,
                   fmt::join(counts, ", "));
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

const Figure frames(Name, "per_thousand", FlyAlone,
                    {"mission_load", "frame", "mission_allocating_frames", "mission_most_allocated_in_a_frame",
                     "battle_draw_calls", "battle_memory"});

} // namespace
} // namespace corvane
