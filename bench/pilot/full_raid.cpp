// The flight of the raid's frames and memory, in corvane-pilot: the client, alone in its process, signs in at the
// server of the bench's process and raids the fullest carrier (bench/raid.cpp, bench/raid_flight.h).

#include "bench/figure.h"
#include "bench/flights.h"
#include "bench/pilot/flights_alone.h"
#include "bench/raid_flight.h"
#include "bench/recording_device.h"
#include "engine/scene/time.h"
#include "game/ground/app/loop/profiler_samplers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <tuple>
#include <vector>

namespace corvane {
namespace {

using AreaTimes = std::array<ProfilerSampler::Clock::duration, ProfilerSamplers::Count>;

AreaTimes AreasSoFar() {
    AreaTimes times{};
    for (size_t area = 0; area < times.size(); ++area)
        times[area] = ProfilerSamplers::All()[area]->Time();
    return times;
}

// The longest frames, by when they fell in the timed rounds, and with profiling on what each area of work spent in
// them: the same moment's work on a quiet machine, and whichever frame the machine held up on a busy one.
void TellLongestFrames(const std::vector<FrameRecord>& frames, const std::vector<AreaTimes>& areas) {
    constexpr size_t told = 8;
    std::vector<size_t> bySeconds(frames.size());
    std::iota(bySeconds.begin(), bySeconds.end(), size_t{0});
    const auto shown = bySeconds.begin() + static_cast<ptrdiff_t>(std::min(told, frames.size()));
    std::ranges::partial_sort(bySeconds, shown, std::greater{}, [&](size_t frame) { return frames[frame].Seconds; });
    std::string longest;
    for (auto frame = bySeconds.begin(); frame != shown; ++frame) {
        longest += fmt::format("\n   {:.3f} ms in frame {} at {:.2f} s of the timed rounds",
                               frames[*frame].Seconds * 1e3, *frame, static_cast<double>(*frame) * Time::FixedDelta);
        if (*frame < areas.size())
            for (size_t area = 0; area < ProfilerSamplers::Count; ++area)
                if (const double ms = std::chrono::duration<double, std::milli>(areas[*frame][area]).count();
                    ms >= 0.005)
                    longest += fmt::format(", {} {:.3f} ms", ProfilerSamplers::All()[area]->Name(), ms);
    }
    fmt::print(stderr, "full_raid_frame_longest: the longest of {} frames:{}\n", frames.size(), longest);
}

} // namespace

// Whole frames of a raid on the fullest carrier, as the player's client has them: the raid of the raid figures, on the
// carrier alone, with a display that records its draw lists without rasterising, from which each texture is uploaded
// as a display uploads it. After the warm-up its frames are timed on the wall clock, less what the machine took from
// their thread (FrameTimer), each with what it allocated; the figure is how many frames in a thousand took more than
// a quarter of a 60 Hz interval. The raid's memory is the
// client's resident memory with the display's copies of its textures, at its highest over the frames; the client is
// alone in a process of its own, against a server in the figure's, so that the server does not count.
double FlyTheRaid(const std::string& url, const std::string& framesTo) {
    constexpr int timedRounds = 40;
    RecordingRenderDevice device;
    RaidFlight raid(url, true, &device);
    std::vector<FrameRecord> frames;
    int64_t mostCalls = 0;
    int64_t mostBytes = 0;
    int64_t mostResident = 0;
    int64_t mostUploaded = 0;
    std::vector<AreaTimes> areas;
    AreaTimes areasBefore = AreasSoFar();
    raid.Frames = &frames;
    raid.AfterFrame = [&] {
        if (ProfilerSamplers::Enabled()) {
            const AreaTimes now = AreasSoFar();
            AreaTimes spent{};
            for (size_t area = 0; area < spent.size(); ++area)
                spent[area] = now[area] - areasBefore[area];
            areas.push_back(spent);
            areasBefore = now;
        }
        mostCalls = std::max(mostCalls, device.FrameDrawCalls());
        if (frames.size() % swarm::StepsPerRound == 0) {
            const int64_t resident = ResidentKilobytes() * 1024;
            const int64_t uploaded = device.UploadedBytes();
            if (resident + uploaded > mostBytes)
                std::tie(mostBytes, mostResident, mostUploaded) = std::tuple(resident + uploaded, resident, uploaded);
        }
    };
    for (int round = 0; round < timedRounds; ++round)
        raid.Play();
    // While the client's threads still run, which end with it.
    CheckFramesRanAlone(Figure::Current());
    raid.Frames = nullptr;
    raid.AfterFrame = nullptr;
    raid.Check();
    fmt::print(stderr,
               "raid_memory: at most {:.1f} MB resident and {:.1f} MB on the display; at the end {}; the display's "
               "copies then:\n{}the most texels to a pixel of each picture drawn:\n{}",
               static_cast<double>(mostResident) / (1 << 20), static_cast<double>(mostUploaded) / (1 << 20),
               ResidentParts(), device.Largest(8), device.Minification());
    fmt::print(stderr, "raid_memory: the sprites of each page drawn:\n{}", device.DrawnSprites());
    if (!device.BusiestFrame().empty())
        fmt::print(stderr, "raid_draw_calls: the frame with the most, {}", device.BusiestFrame());
    fmt::print(stderr, "raid_memory: pages read again in a frame, having been let go of: {}{}\n",
               device.ReadInFrames().size(),
               device.ReadInFrames().empty() ? "" : ", the first " + device.ReadInFrames()[0]);
    TellLongestFrames(frames, areas);
    if (!framesTo.empty())
        WriteFrameSeconds(framesTo, frames);
    const FrameCounts counts = CountFrames(frames);
    TellFrameTimes("full_raid", counts.Seconds);
    Tell("raid_allocating_frames", static_cast<double>(counts.Allocating) * counts.PerThousand, "per_thousand");
    Tell("raid_most_allocated_in_a_frame", static_cast<double>(counts.MostAllocatedBytes) / 1024, "kB");
    Tell("raid_draw_calls", static_cast<double>(mostCalls), "calls");
    Tell("raid_memory", static_cast<double>(mostBytes) / (1024 * 1024), "MB");
    return static_cast<double>(counts.OverQuarterInterval) * counts.PerThousand;
}

} // namespace corvane
