/*
 * Drives coroutines through a RoutineRunner by hand and reads their progress from a trace string.
 * The fixture owns the clock, the runner asks it for the time, and the tests call the runner's
 * resume points themselves. Each Actor routine writes a mark before and after its wait, so the
 * trace shows both the order and the moment of resuming.
 */
#include "base/routine_runner.h"
#include "support/allocations.h"
#include "support/log_capture.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Actor : public Object {
public:
    explicit Actor(std::string& trace) : _trace(trace) {}

    Routine Outer(Routine inner) {
        _trace += "(";
        co_yield std::move(inner);
        _trace += ")";
    }

    Routine After(Routine::Yield wait) {
        _trace += "a";
        co_yield std::move(wait);
        _trace += "b";
    }

    Routine Throwing() {
        co_yield NextFrame();
        throw Error("tripped");
    }

    Routine StoppingItself() {
        co_yield NextFrame();
        // Stopping does not cut off the running stretch: "last" is still written, and the next
        // co_yield is the point from which it is not resumed.
        Handle->Stop();
        _trace += "last";
        co_yield NextFrame();
        _trace += "never";
    }

    RoutineHandle Handle;

private:
    std::string& _trace;
};

class Routines : public testing::Test {
protected:
    // Real time moves on by an eighth of a second whatever is passed, so Frame(0) is a frame with
    // game time paused. Eighths are exact in binary, so two of them make 0.25 without rounding.
    void Frame(double scaled = 0.125) {
        _clock = {_clock.Time + scaled, _clock.RealTime + 0.125, _clock.Frame + 1};
        _runner.AfterUpdate();
    }

    RoutineRunner::Clock _clock;
    // Declared before the actor, which keeps a reference to it, and so destroyed after it.
    std::string _trace;
    Ptr<Actor> _actor = Make<Actor>(_trace);
    RoutineRunner _runner{[this] { return _clock; }};
};

TEST_F(Routines, RunInlineUpToTheFirstWaitAndNestingCostsNoFrame) {
    const RoutineHandle handle = _runner.Start(_actor, _actor->Outer(_actor->After(WaitSeconds(0.25f))));
    // The clock has not moved, so this must not advance the wait. The frames then bring game time
    // to 0.125, leave it there, and reach 0.25, where the inner routine and its parent finish
    // together.
    _runner.AfterUpdate();
    Frame();
    Frame(0);
    EXPECT_EQ(_trace, "(a");
    Frame();
    EXPECT_EQ(_trace, "(ab)");
    EXPECT_FALSE(handle);
}

// Routines are started with every spawn and pickup of a battle: once one has run, another like it takes the memory of
// its frames, its stack and its handle again.
TEST_F(Routines, StartedAgainTheyAskNothingOfTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    _trace.reserve(16);
    const auto round = [&] {
        _trace.clear();
        const RoutineHandle handle = _runner.Start(_actor, _actor->Outer(_actor->After(NextFrame())));
        Frame();
        EXPECT_FALSE(handle);
    };
    // The first round fills the pools that the measured one draws from.
    round();
    EXPECT_EQ(AllocationsOf(round), 0u);
    EXPECT_EQ(_trace, "(ab)");
}

TEST_F(Routines, EachWaitResumesAtItsOwnPoint) {
    bool open = false;
    _runner.Start(_actor, _actor->After(WaitFixedStep()));
    _runner.Start(_actor, _actor->After(WaitEndOfFrame()));
    _runner.Start(_actor, _actor->After(WaitRealSeconds(0.25f)));
    _runner.Start(_actor, _actor->After(WaitUntil([&] { return open; })));
    // Each of the four has already written its "a" inside Start; from here the trace shows only
    // the resuming.
    _trace.clear();

    Frame(0);
    _trace += "1";
    _runner.AfterFixedStep();
    _trace += "2";
    _runner.AtEndOfFrame();
    _trace += "3";
    // The second eighth of a second of real time completes the 0.25, although game time stands
    // still.
    Frame(0);
    _trace += "4";
    open = true;
    Frame(0);
    EXPECT_EQ(_trace, "1b2b3b4b");
}

TEST_F(Routines, CanStopThemselvesAndEndWithTheirOwner) {
    // The handle exists only after Start has returned, so the routine has to wait a frame before
    // it uses it.
    _actor->Handle = _runner.Start(_actor, _actor->StoppingItself());
    Frame();
    Frame();
    EXPECT_EQ(_trace, "last");

    _runner.Start(_actor, _actor->After(NextFrame()));
    _actor = nullptr;
    Frame();
    EXPECT_EQ(_trace, "lasta");
}

TEST_F(Routines, ANestedOneEndsWithItsObjectAndItsParentGoesOn) {
    auto other = Make<Actor>(_trace);
    _runner.Start(_actor, _actor->Outer(other->After(WaitSeconds(100))));
    // The wait of 100 seconds is given up with its object: no "b" is written, and the parent
    // closes in the next frame.
    other = nullptr;
    Frame();
    EXPECT_EQ(_trace, "(a)");
}

TEST_F(Routines, AnExceptionEndsOnlyItsOwnChain) {
    LogCapture log;
    // The exception also ends the parent, so no ")" follows, while the routine started next runs
    // to its "b".
    _runner.Start(_actor, _actor->Outer(_actor->Throwing()));
    _runner.Start(_actor, _actor->After(NextFrame()));
    Frame();
    Frame();
    EXPECT_EQ(_trace, "(ab");
    EXPECT_EQ(log.Count("tripped"), 1);
}

} // namespace
} // namespace corvane
