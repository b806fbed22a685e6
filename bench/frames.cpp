// How even the frames of a whole mission's play are: the real client flies the first chapter's boss point of the
// sample game's story with the pilot, with no display, and each frame's whole work (input, fixed steps, update, the
// headless draw) is timed on the wall clock, from the first frame of play, through its waves and the boss's phases, to
// the frame that brings its result. The figure is the 99th percentile of those frames over their median. The frames of
// the loading screen before play, in which the preload works in time slices on purpose, are timed apart and only told
// on the standard error. It runs in a process of its own, so that what the figures before it left behind weighs
// nothing.
//
// With --profile the process also tells, on the standard error, what the loop's listeners spent in the slowest
// hundredth of the frames against the frames about the median, area by area, and when in the mission those frames
// fell.

#include "alone.h"
#include "figure.h"
#include "flights.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace corvane {
namespace {

constexpr const char* Name = "frame_p99_vs_median";
// The warden's keep: waves of every kind of ship, then the boss in two phases.
constexpr int Point = 8;
// Its stage and the boss's zone, with room for a pilot who takes his time.
constexpr float Patience = 600;
constexpr std::string_view Profiled = "profile";

double Microseconds(ProfilerSampler::Clock::duration time) {
    return std::chrono::duration<double, std::micro>(time).count();
}

// Each area's mean time in the slowest hundredth of the frames and in the middle fifth, and where the slow ones fell.
void TellWhereTheSlowFramesGo(const std::vector<double>& frames, const std::vector<FlyingClient::AreaTimes>& areas) {
    const double slow = Percentile(frames, 0.99);
    const double low = Percentile(frames, 0.4);
    const double high = Percentile(frames, 0.6);
    std::vector<size_t> slowFrames;
    std::vector<size_t> middleFrames;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        if (frames[frame] >= slow)
            slowFrames.push_back(frame);
        else if (frames[frame] >= low && frames[frame] <= high)
            middleFrames.push_back(frame);
    }
    const auto mean = [&](const std::vector<size_t>& chosen, size_t area) {
        ProfilerSampler::Clock::duration sum{};
        for (const size_t frame : chosen)
            sum += areas[frame][area];
        return Microseconds(sum) / static_cast<double>(std::max<size_t>(chosen.size(), 1));
    };
    const auto frameMean = [&](const std::vector<size_t>& chosen) {
        const double sum = std::accumulate(chosen.begin(), chosen.end(), 0.0,
                                           [&](double total, size_t frame) { return total + frames[frame]; });
        return sum * 1e6 / static_cast<double>(std::max<size_t>(chosen.size(), 1));
    };
    fmt::print(stderr, "{}: the slowest {} frames take {:.1f} us on average, the middle ones {:.1f} us\n", Name,
               slowFrames.size(), frameMean(slowFrames), frameMean(middleFrames));
    for (size_t area = 0; area < ProfilerSamplers::Count; ++area) {
        const double inSlow = mean(slowFrames, area);
        if (inSlow >= 0.05)
            fmt::print(stderr, "  {:<20} {:8.1f} us slow {:6.1f} us middle\n", ProfilerSamplers::All()[area]->Name(),
                       inSlow, mean(middleFrames, area));
    }
    std::string when;
    for (const size_t frame : slowFrames)
        when += fmt::format(" {:.1f}", static_cast<double>(frame) * Driver::FrameTime);
    fmt::print(stderr, "  at seconds{}\n", when);
}

double FlyTheMission(bool profiled) {
    ProfilerSamplers::SetEnabled(profiled);
    std::vector<double> loading;
    std::vector<double> frames;
    std::vector<FlyingClient::AreaTimes> areas;
    frames.reserve(static_cast<size_t>(Patience * 60));
    {
        FlyingClient client(Point - 1);
        client.FrameSeconds = &loading;
        client.Start(Point);
        // Play has begun: the battle is under way from this frame on.
        client.FrameSeconds = &frames;
        client.FrameAreas = profiled ? &areas : nullptr;
        client.FlyToResult(Patience);
        client.FrameSeconds = nullptr;
        client.FrameAreas = nullptr;
        FlyingClient::CheckNothingFailed("the mission");
        fmt::print(stderr, "{}: {} frames of play, {}, median {:.1f} us, p99 {:.1f} us, slowest {:.1f} ms\n", Name,
                   frames.size(), client.Won() ? "won" : "lost", Percentile(frames, 0.5) * 1e6,
                   Percentile(frames, 0.99) * 1e6, Percentile(frames, 1) * 1e3);
    }
    if (!loading.empty()) {
        std::vector<double> all = loading;
        all.insert(all.end(), frames.begin(), frames.end());
        fmt::print(stderr,
                   "{}: {} loading frames before play, median {:.1f} us, slowest {:.1f} ms; with them the "
                   "ratio would be {:.2f}\n",
                   Name, loading.size(), Percentile(loading, 0.5) * 1e6, Percentile(loading, 1) * 1e3,
                   Percentile(all, 0.99) / Percentile(all, 0.5));
    }
    if (profiled)
        TellWhereTheSlowFramesGo(frames, areas);
    return Percentile(frames, 0.99) / Percentile(frames, 0.5);
}

const Figure frames(Name, "ratio", [] {
    if (const std::optional<std::string> alone = AloneValue())
        return FlyTheMission(*alone == Profiled);
    AloneProcess child(Name, ProfilerSamplers::Enabled() ? std::string(Profiled) : "timed");
    const std::string output = child.Hear();
    double ratio = 0;
    if (!child.Finish() || std::sscanf(output.c_str(), "frame_p99_vs_median %lf", &ratio) != 1)
        throw StateError(Args("The mission in a process of its own gave no figure: {0}", output));
    return ratio;
});

} // namespace
} // namespace corvane
