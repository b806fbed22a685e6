/*
 * Writes performance records to the cache folder: marks with recent frame times, profiler runs
 * split into parts, and memory snapshots. RecordFrame fills a ring of frame times, from which a
 * requested mark is built some frames later and kept in memory until DumpMarks. Profiler runs and
 * snapshots are routines started through Global, and their handles serve to stop them or to see
 * that one is under way. StopDiagnostics ends both routines but leaves marks and a waiting mark
 * request alone.
 */
#include "game/ground/app/performance/performance_diagnostics.h"

#include "base/files.h"
#include "base/guid.h"
#include "base/stream/fast_buffer_writer.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane {
namespace {

// Plain concatenation, so `folder` has to bring its own leading slash.
std::string InCache(std::string_view folder) {
    return PlatformTools::Application().TemporaryCachePath.string() + std::string(folder);
}

void Dump(const ConfigBase& record) {
    Log::Info("[Performance] Dump {0}", record.ConfigPath());
    // Guarded keeps a throw from the caller, so one failed record neither holds up the rest of
    // DumpMarks nor ends a profiler run.
    Guarded([&] {
        FastBufferWriter writer;
        record.Serialize(writer);
        Files::Write(record.ConfigPath(), writer.ToArray(), Files::Survives::Process);
    });
}

} // namespace

std::string PerformanceDiagnostics::MarkPath() {
    return InCache("/Performance/Mark");
}

std::string PerformanceDiagnostics::ProfilerPath() {
    return InCache("/Performance/Profiler");
}

std::string PerformanceDiagnostics::SnapshotPath() {
    return InCache("/Performance/Snapshot");
}

void PerformanceDiagnostics::StopDiagnostics() {
    SetProfilerEnabled(false);
    Global::Stop(_snapshotRoutine);
}

// Marks

void PerformanceDiagnostics::RequestMark() {
    // One request waits at a time; another made before its mark is taken is dropped, and the first
    // keeps its frame.
    if (_markRequest)
        return;
    Log::Info("[Performance] RequestMark {0}", Time::Frame());
    _markRequest = PerformanceRequest::MakeRequest();
}

void PerformanceDiagnostics::RecordFrame(float duration, int markForwardInterval) {
    // Stored before the check below, so that a mark taken now includes this frame. A frame one
    // ring length later overwrites the same slot.
    _frameRing[Time::Frame() % _frameRing.size()] = duration;
    // The delay lets the ring gather frames from after the request too. With a request at frame
    // 100 and an interval of 30, the mark comes at frame 131, since 130 - 100 is not above 30.
    if (_markRequest && Time::Frame() - _markRequest->Frame > markForwardInterval) {
        Guarded([this] { Mark(); });
        // Dropped even if Mark threw; otherwise it would be tried again on the next frames.
        _markRequest.reset();
    }
}

void PerformanceDiagnostics::Mark() {
    Log::Info("[Performance] Mark {0}", Time::Frame());
    const auto mark = ResourceSystem::Create<PerformanceMark>(
        Args("{0}/{1:yyyyMMddHHmmssFFFF}_{2}.perfmark", MarkPath(), DateTime::UtcNow(), Guid::NewGuid()));
    mark->RuntimeInfo = RuntimeInfo::Get();
    mark->Request = *_markRequest;
    std::ranges::rotate_copy(_frameRing, _frameRing.begin() + Time::Frame() % _frameRing.size(),
                             std::back_inserter(mark->Frames));
    _marks.push_back(mark);
}

void PerformanceDiagnostics::DumpMarks() {
    // The list is emptied before writing, so a second call does not write the same marks again.
    for (const Ptr<PerformanceMark>& mark : std::exchange(_marks, {}))
        Dump(*mark);
}

// Profiling runs

bool PerformanceDiagnostics::ProfilerEnabled() const {
    return PlatformTools::Profiler().Supported() && PlatformTools::Profiler().Enabled();
}

void PerformanceDiagnostics::SetProfilerEnabled(bool enabled) {
    IProfiler& profiler = PlatformTools::Profiler();
    if (!profiler.Supported())
        return;
    // A stopped routine does not reach its own closing lines, so the log is shut down here, also
    // before a new run.
    Global::Stop(_profilerRoutine);
    profiler.SetEnabled(false);
    profiler.SetBinaryLog(false);
    profiler.SetLogFile({});
    if (!enabled)
        return;

    const DateTime now = AppController::Time()->SystemTimeUTC();
    // The doubled braces come out as a literal {0}, which ProfilerRoutine later replaces with a
    // part's first frame.
    std::string partPattern = Args("{0}/{1:yyyyMMddHHmmssFFFF}_{2}_{{0}}.raw", ProfilerPath(), now, Guid::NewGuid());
    const auto record = ResourceSystem::Create<PerformanceProfiler>(
        Args("{0}/{1:yyyyMMddHHmmssFFFF}_{2}.perfprof", ProfilerPath(), now, Guid::NewGuid()));
    record->Request = PerformanceRequest::MakeRequest();
    _profilerRoutine = Global::Launch(ProfilerRoutine(record, std::move(partPattern)));
}

void PerformanceDiagnostics::RestartProfiler(bool& request) {
    // Takes the request and clears it: true begins a new run, false just stops the current one.
    SetProfilerEnabled(std::exchange(request, false));
}

Routine PerformanceDiagnostics::ProfilerRoutine(Ptr<PerformanceProfiler> record, std::string partPattern) {
    constexpr int framesPerPart = 300;
    IProfiler& profiler = PlatformTools::Profiler();
    int64_t startFrame = 0;
    // The placeholder is the last {0} in the pattern, hence rfind: at frame 1200, `_{0}.raw`
    // becomes `_1200.raw`.
    const auto beginPart = [&] {
        startFrame = Time::Frame();
        // Not formatted, since the folder's own name may hold braces.
        record->Parts.push_back(
            std::string(partPattern).replace(partPattern.rfind("{0}"), 3, std::to_string(startFrame)));
        // Written again with each part, so the record on disk lists the parts begun so far even if
        // the run is cut short.
        Dump(*record);
        profiler.SetLogFile(record->Parts.back());
    };

    // The first log file is set before logging is switched on.
    beginPart();
    profiler.SetBinaryLog(true);
    profiler.SetEnabled(true);
    while (profiler.Enabled()) {
        // A part begun at frame 1000 gives way at frame 1301, as 1300 - 1000 is not above 300.
        if (Time::Frame() - startFrame > framesPerPart)
            beginPart();
        co_yield WaitEndOfFrame();
    }
    profiler.SetBinaryLog(false);
    profiler.SetLogFile({});
}

// Memory snapshots

void PerformanceDiagnostics::TakeSnapshot() {
    // A second snapshot would use the same work file, so a call during a running one does nothing.
    if (_snapshotRoutine && _snapshotRoutine->IsRunning())
        return;
    std::filesystem::create_directories(SnapshotPath());
    const DateTime now = AppController::Time()->SystemTimeUTC();
    const Guid id = Guid::NewGuid();
    // The record and the snapshot share time and id, so the two files pair up by name.
    const auto record = ResourceSystem::Create<PerformanceSnapshot>(
        SnapshotPath() + "/" + Args("{0:yyyyMMddHHmmssFFFF}_{1}.perfsnap", now, id));
    record->Request = PerformanceRequest::MakeRequest();
    record->Snapshot = SnapshotPath() + "/" + Args("{0:yyyyMMddHHmmssFFFF}_{1}.snap", now, id);
    _snapshotRoutine = Global::Launch(SnapshotRoutine(record));
}

Routine PerformanceDiagnostics::SnapshotRoutine(Ptr<PerformanceSnapshot> record) {
    co_yield NextFrame();
    const std::filesystem::path workFile = std::filesystem::path(SnapshotPath()) / "temp.tmpsnap";
    // Shared with the callback, so a late answer still has somewhere to go if the routine was
    // stopped. Empty means no answer yet; false means failure.
    const auto result = std::make_shared<std::optional<bool>>();
    PlatformTools::Profiler().TakeSnapshot(workFile, {this, [result](bool success) { *result = success; }});
    while (!result->has_value())
        co_yield NextFrame();
    if (**result) {
        // Renamed only after success, so a file under the final name is a finished snapshot. A
        // failed one gets no record.
        std::filesystem::rename(workFile, record->Snapshot);
        Dump(*record);
    }
}

} // namespace corvane
