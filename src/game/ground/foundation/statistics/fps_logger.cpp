/*
 * Collects one record per logged frame in memory and writes them all as text when recording stops.
 * Samples are accepted only between a Start with Enabled set and the next Stop.
 */
#include "game/ground/foundation/statistics/fps_logger.h"

#include "base/files.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane::FpsLogger {
namespace {

struct Sample {
    float Time;
    float FrameTime;
    float Position;
    float BackgroundPosition;

    // A frame time of about zero reports 0 rather than dividing by it; 0.02 gives 50.
    float Fps() const { return Math::Approximately(FrameTime, 0) ? 0 : 1 / FrameTime; }
};

std::vector<Sample> samples;
bool started = false;

} // namespace

void Start() {
    started = Enabled;
    // Memory is taken up front, so the first 32,000 samples cause no reallocation while frames are
    // being measured.
    if (started)
        samples.reserve(32'000);
}

void LogSample(float time, float frameTime, float position, float backgroundPosition) {
    if (started)
        samples.push_back({time, frameTime, position, backgroundPosition});
}

void Stop() {
    std::string text;
    for (const Sample& s : samples)
        text += Args("{0}\t{1}\t{2}\t{3}\t{4}", s.Time, s.FrameTime, s.Position, s.BackgroundPosition, s.Fps()) + '\n';
    samples.clear();
    started = false;
    // The state is already reset here, so a failed write is logged, its samples are dropped, and
    // the next recording starts empty.
    try {
        Files::WriteText(PlatformTools::Application().TemporaryCachePath.string() + "/fps.log", text,
                         Files::Survives::Process);
    } catch (const std::exception& error) {
        Log::Error("Can't write fps logs: {0}", error.what());
    }
}

} // namespace corvane::FpsLogger
