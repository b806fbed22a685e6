#pragma once

#include "base/block_pool.h"
#include "base/routine.h"
#include "base/token.h"

#include <cstdint>
#include <vector>

namespace corvane {

// A routine that has been started, with the routines nested in it. Another routine can co_yield it to wait for its end.
class RunningRoutine final : public Wait, public IDisposable {
public:
    RunningRoutine(Owner owner, Routine routine);

    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    bool IsRunning() const { return !_stopped && !_owner.IsGone(); }
    bool KeepWaiting() override { return IsRunning(); }

    // From inside the routine itself, this takes effect at its next yield.
    void Stop();
    void Dispose() override { Stop(); }

private:
    friend class RoutineRunner;

    using Stack = std::vector<Routine, BlockPool::Allocator<Routine>>;

    Owner _owner;
    Stack _stack; // Innermost last.
    double _yieldedAtTime = 0;
    double _yieldedAtRealTime = 0;
    int64_t _yieldedInFrame = 0;
    bool _stepping = false;
    bool _stopped = false;
};

// Refers to a started routine; null once it has ended and the runner has let go of it.
using RoutineHandle = Ref<RunningRoutine>;

// Steps routines at the points of a frame that they wait for, in the order they were started.
//
// A routine runs inline up to its first wait. A nested routine starts at once, and its parent goes on in the step in
// which it ends. An exception is logged and ends the routine together with those that it is nested in.
class RoutineRunner {
public:
    struct Clock {
        double Time = 0;
        double RealTime = 0;
        int64_t Frame = 0;
    };

    explicit RoutineRunner(std::function<Clock()> clock) : _clock(std::move(clock)) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner() { StopAll(); }

    // The routine ends with its owner.
    RoutineHandle Start(Owner owner, Routine routine);
    void StopAll(const Owner& owner);
    void StopAll();

    void AfterFixedStep() { Resume(Point::FixedStep); }
    void AfterUpdate() { Resume(Point::Update); }
    void AtEndOfFrame() { Resume(Point::EndOfFrame); }

private:
    enum class Point { FixedStep, Update, EndOfFrame };

    void Resume(Point point);
    bool IsDue(RunningRoutine& running, Point point, const Clock& now) const;
    void Advance(RunningRoutine& running) const;
    template <class F>
    void Visit(RunningRoutine& running, F step);

    std::function<Clock()> _clock;
    std::vector<Ptr<RunningRoutine>> _running;
};

} // namespace corvane
