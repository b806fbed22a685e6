#pragma once

#include "base/routine.h"
#include "base/routine_runner.h"
#include "game/ground/app/performance/performance_records.h"

#include <array>

namespace corvane {

// Leaves files for developers in the cache folder: the frames around a marked moment, profiling runs, and memory
// snapshots.
class PerformanceDiagnostics : public Object {
public:
    static std::string MarkPath();
    static std::string ProfilerPath();
    static std::string SnapshotPath();

    // Each starts one profiling run: from the next scene's being ready, or from the start of its load.
    bool RequestProfilerForNextScene = false;
    bool RequestProfilerForSceneLoad = false;

    // The mark is taken a number of frames later, and kept until the marks are written.
    void RequestMark();
    void DumpMarks();
    bool HasMarks() const { return !_marks.empty(); }

    bool ProfilerEnabled() const;
    void SetProfilerEnabled(bool enabled);

    void TakeSnapshot();

protected:
    void RecordFrame(float duration, int markForwardInterval);
    void RestartProfiler(bool& request);
    void StopDiagnostics();

private:
    void Mark();
    Routine ProfilerRoutine(Ptr<PerformanceProfiler> record, std::string partPattern);
    Routine SnapshotRoutine(Ptr<PerformanceSnapshot> record);

    std::array<float, 600> _frameRing{};
    std::optional<PerformanceRequest> _markRequest;
    std::vector<Ptr<PerformanceMark>> _marks;
    RoutineHandle _profilerRoutine;
    RoutineHandle _snapshotRoutine;
};

} // namespace corvane
