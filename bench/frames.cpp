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
// Each reading flies the mission 21 times, each flight a first launch in a process of its own, and the flights fly
// the same frames. Each frame's time is the median of its 21, and the figures of frames are read off those: a
// frame that the mission's own work makes slow is slow in every flight and counts, while a frame that the machine held
// up in one flight alone does not. The flights are set side by side between the boss fight's beginning and its end,
// which one flight in five reaches a frame later than the others. `mission_load` and its longest slice are the median
// flight's; the figures of amounts are the first flight's.
//
// The figure reads itself twice at once. The mission's slowest frames are a few moments' work (the boss's splash, the
// boss fight's start, the result), and the same moment read in two processes a pass apart moved by a tenth with the
// machine's pace, while the medians of the two readings did not. So its process flies both readings' flights in turns,
// A B B A, twenty-two in all: the first reading is that of the first, fourth, fifth, eighth... flights, the second
// that of the others, both of the same stretches of the machine, and the bench takes the second (TellAgain) rather
// than flying the figure again.
//
// The same flight gives the figures of what the player meets on the way: `mission_load`, from the briefing's play to
// the first frame of play, with its longest slice; the frames that allocate from the heap, and the most that one frame
// allocates, spawns, deaths, drops and explosions included; the most draw calls of any frame; and `battle_memory`, the
// client's resident memory with the pixels that a display keeps and the display's copies of its textures counted, at
// its highest over the mission. The client is alone in a process of its own, against a local server in the figure's,
// as a player's client reaches a server that is no part of it, so that the server's memory and threads are not counted
// with the client's; that process is corvane-pilot, which holds the player's client and the pilot and nothing of the
// bench, so that its memory is the player's client's. The flight itself is in bench/pilot/last_boss.cpp.

#include "figure.h"
#include "flights.h"
#include "game/model/modes/mode_point_config.h"
#include "support/driver.h"
#include "support/paths.h"
#include "typical_flight.h"

#include <charconv>
#include <string_view>

namespace corvane {
namespace {

constexpr const char* Name = "last_boss_hard_frames_over_quarter_interval";
// Flights of the same mission in each of the two readings. The p99.9 frame is the fifth longest of some 4,850, one of
// the few moments whose work is slow, and each of those takes up to a third more in one flight than in another on a
// quiet machine: the median of five of them moved by over a tenth from one reading to the next. That of eleven moved
// by a few per cent, but by 10.7 % in one whole run of the bench, and by over a tenth in one in fourteen of the ways to
// split 66 flights of one run into two readings of eleven; of 60 ways to split them into two of 21, none did, and the
// longest frame's readings lay 4.2 % apart at most in nine of ten. A flight takes under two seconds.
constexpr size_t Flights = 21;
constexpr std::string_view FlightsFlag = "--flights";

double FlyAlone() {
    const TempDir folder;
    // Every flight of both readings runs its frames on one processor, and the server the others.
    const FramesProcessor framesOn;
    const LocalServer server({.Package = BuildFolder() / "content",
                              .DataDir = folder / "server",
                              .ShapeNewAccount = FlyingClient::ShapeAccount([] { return LastBossPoint().Number - 1; },
                                                                            MissionComplexity::Hard)});
    std::vector<std::string> arguments{"last_boss", "--server", server.Url()};
    // In the figure's own process, a slowed or lost flight for the tests that the figure sees it (flights_alone.h),
    // and fewer flights in each reading for them.
    size_t flights = Flights;
    const std::vector<std::string>& given = FigureArguments();
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != FlightsFlag) {
            arguments.push_back(given[i]);
            continue;
        }
        if (i + 1 == given.size())
            throw ArgumentError(Args("{0} needs a count", FlightsFlag));
        size_t count = 0;
        const std::string& text = given[++i];
        if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
            error != std::errc() || end != text.data() + text.size() || count == 0)
            throw ArgumentError(Args("{0} needs a count of flights, not '{1}'", FlightsFlag, text));
        flights = count;
    }
    return FlyTypically({.Figure = Name,
                         .FramePrefix = "last_boss_hard_frame_",
                         .Arguments = arguments,
                         .Folder = folder.Path(),
                         .FrameSeconds = Driver::FrameTime,
                         .Flights = flights,
                         .FramesOn = framesOn.Processor(),
                         .ReadTwice = true});
}

const Figure frames(Name, "per_thousand", FlyAlone,
                    {"mission_load", "frame", "mission_allocating_frames", "mission_most_allocated_in_a_frame",
                     "battle_draw_calls", "battle_memory"});

} // namespace
} // namespace corvane
