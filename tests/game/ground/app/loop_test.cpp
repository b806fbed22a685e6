/*
 * Covers what runs within and between frames: listener passes, posts from other threads, timers,
 * routines cut into time slices, threaded work and pauses. The fixture owns a world that is
 * stepped by hand, and callbacks write into one trace that Frame returns and empties, so each
 * expectation names what a single frame did. Dispatcher and tempo are static state that would leak
 * between tests, so the fixture resets them. Errors thrown inside callbacks are expected to end up
 * in the captured log while the rest goes on.
 */
#include "base/manual_wall_clock.h"
#include "game/ground/app/loop/future.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/loop/threaded_operation.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/app/time/timer_container.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "support/allocations.h"
#include "support/log_capture.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace corvane {
namespace {

class Loop : public testing::Test, public Object {
protected:
    Loop() { Tempo::Reset(true); }
    ~Loop() override {
        MainThread::Release();
        Tempo::Reset(true);
    }

    Action Note(std::string text) {
        return {this, [this, text] { _trace += text; }};
    }

    // What happened in one more frame.
    std::string Frame(float seconds = 0.02f) {
        _world.Step(seconds);
        // Emptying the trace here makes each frame report only its own events.
        return std::exchange(_trace, "");
    }

    std::string _trace;
    LogCapture _log;
    World _world;
};

struct EveryPass : Object,
                   IFrameListener,
                   IUpdateListener,
                   ILateUpdateListener,
                   IFixedUpdateListener,
                   ILastFixedUpdateListener,
                   ILateFixedUpdateListener {
    explicit EveryPass(std::string& trace) : Trace(trace) {}
    // Throws in the first of the six passes, so every other word in the trace shows that the frame
    // went on.
    void OnFixedUpdate(float) override { throw Error("jammed"); }
    void OnLastFixedUpdate(float) override { Trace += "last "; }
    void OnLateFixedUpdate() override { Trace += "physics "; }
    void OnUpdate(float) override { Trace += "update "; }
    void OnFrame() override { Trace += "frame "; }
    void OnLateUpdate() override { Trace += "late"; }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Project; }
    std::string& Trace;
};

struct Updater : Object, IUpdateListener {
    // Registration happens in the constructor, so the order in which updaters are made is the
    // order in which they run.
    explicit Updater(Action action) : Do(std::move(action)) { LoopManager::Register(this); }
    void OnUpdate(float) override { Do(); }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Debug; }
    Action Do;
};

TEST_F(Loop, PassesRunInOrderAndPastAListenerThatThrows) {
    EveryPass listener(_trace);
    LoopManager::Register(&listener);
    // Registering twice must not double the calls: each word appears once and the error is logged
    // once.
    LoopManager::Register(&listener);
    EXPECT_EQ(Frame(), "last physics update frame late");
    EXPECT_EQ(_log.Count("jammed"), 1);
}

TEST_F(Loop, ProfilingCountsEachCallInItsListenersSamplerAndNothingWhileOff) {
    EveryPass listener(_trace);
    LoopManager::Register(&listener);
    // Sleeps at least 2 ms per update, so two profiled frames come to at least 4 ms.
    Updater slow({this, [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }});
    Frame();
    ProfilerSamplers::Reset();
    Frame();
    for (const ProfilerSampler* sampler : ProfilerSamplers::All())
        EXPECT_EQ(sampler->Calls(), 0) << sampler->Name();
    EXPECT_EQ(BulletPool::Sampler.Calls(), 0);
    EXPECT_EQ(ProfilerSamplers::Report(), "");

    ProfilerSamplers::SetEnabled(true);
    Frame();
    Frame();
    ProfilerSamplers::SetEnabled(false);
    // Six passes in each frame, the one that throws among them.
    EXPECT_EQ(ProfilerSamplers::Project.Calls(), 12);
    EXPECT_EQ(ProfilerSamplers::Debug.Calls(), 2);
    EXPECT_GE(ProfilerSamplers::Debug.Time(), std::chrono::milliseconds(4));
    for (const ProfilerSampler* sampler : ProfilerSamplers::All()) {
        if (sampler != &ProfilerSamplers::Project && sampler != &ProfilerSamplers::Debug)
            EXPECT_EQ(sampler->Calls(), 0) << sampler->Name();
    }
    EXPECT_TRUE(ProfilerSamplers::Report().starts_with("Debug 2 calls ")) << ProfilerSamplers::Report();
    // The bullets' step of each physics step has a sampler of its own, reported and reset with the others.
    EXPECT_EQ(BulletPool::Sampler.Calls(), 2);
    EXPECT_NE(ProfilerSamplers::Report().find("\nBulletPool 2 calls "), std::string::npos)
        << ProfilerSamplers::Report();
    ProfilerSamplers::Reset();
    EXPECT_EQ(BulletPool::Sampler.Calls(), 0);
}

TEST_F(Loop, ListenersMayLeaveDuringAPassAndJoinTheNextLoop) {
    // The first updater removes the second before its turn in the same pass, so only the third
    // leaves a trace.
    Updater first(nullptr), second(Note("2")), third(Note("3"));
    first.Do = {this, [&] { LoopManager::Unregister(&second); }};
    // This updater is destroyed at once, and its text must never appear.
    Make<Updater>(Note("gone"));
    EXPECT_EQ(Frame(), "3");

    LoopManager::Instance().Node().DestroyNow();
    // With no loop left, leaving it must not create a new one, which the next check confirms.
    LoopManager::Unregister(&first);
    EXPECT_FALSE(LoopManager::GetOptional());
    // Registering makes a new loop. The first updater is not in it, so removing it again has no
    // effect.
    LoopManager::Register(&third);
    LoopManager::Unregister(&first);
    EXPECT_EQ(Frame(), "3");
}

TEST_F(Loop, PostsRunBeforeTimersAndNoneFollowsTheTimeScale) {
    // Timers are walked from the newest to the oldest, so the frame callback, registered first,
    // comes last in the trace.
    Time::SetScale(0);
    ObservableUtils::NextFrame(Note("frame"));
    ObservableUtils::PeriodTimer(1, Note("old "));
    ObservableUtils::Timer(1, Note("new "));
    MainThread::Post({this, [] { throw Error("jammed"); }});
    // The inner post joins the end of the queue, behind the worker's, and still runs in the same
    // frame.
    MainThread::Post({this, [this] { MainThread::Post(Note("nested ")); }});
    std::thread([&] { MainThread::Post(Note("worker ")); }).join();

    EXPECT_EQ(Frame(1), "worker nested new old frame");
    // The period is 1 s and 3.5 s have passed, yet it fires once. It then counts from 4.5 s and is
    // next due at 5.5 s, so nothing happens at 5.25 s, where a fixed schedule would have fired for
    // 5 s.
    EXPECT_EQ(Frame(3.5f), "old ") << "it does not catch up";
    EXPECT_EQ(Frame(0.75f), "") << "and counts from when it fired";
    EXPECT_EQ(_log.Count("jammed"), 1);
}

// Between frames the main loop waits for the next one running what other threads hand over as it comes, so that an
// answer that crosses threads need not wait a frame at each crossing; the wait still lasts until its deadline.
TEST_F(Loop, BetweenFramesPostsRunAsTheyComeUntilTheDeadline) {
    // Posts made without a dispatcher are dropped, as the end of this test shows, so one must
    // exist before the worker starts.
    MainThread::Initialize();
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    const Steady::time_point deadline = start + std::chrono::milliseconds(300);
    std::optional<Steady::time_point> ran;
    std::thread worker([&] {
        // The delay lets the post arrive while the main thread is already waiting, with plenty of
        // time left before the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MainThread::Post({this, [&] {
                              ran = Steady::now();
                              MainThread::Post(Note("nested"));
                          }});
    });
    MainThread::RunPostsUntil(deadline);
    worker.join();
    ASSERT_TRUE(ran);
    EXPECT_LT(*ran, deadline);
    EXPECT_GE(Steady::now(), deadline);
    EXPECT_EQ(_trace, "nested") << "what a post posts runs in the same wait";

    MainThread::Release();
    std::thread([&] { MainThread::Post(Note("dropped")); }).join();
    MainThread::RunPostsUntil(Steady::now() + std::chrono::milliseconds(10));
    EXPECT_EQ(_trace, "nested");
}

TEST_F(Loop, ADisposedTimerOrPauseCallbackIsSkippedInTheSameWalk) {
    const ManualWallClock clock(DateTime(2030, 1, 1));
    Token timer = ObservableUtils::NextFrame(Note("timer"));
    // Timers run newest first, so this one disposes the older one just before its turn.
    ObservableUtils::NextFrame({this, [&] { timer.Dispose(); }});
    Token pause;
    // Pause callbacks run in order of registration, so here the disposing one is registered first.
    // It captures the token by reference because that is assigned only on the next statement.
    ObservableUtils::EveryPause({this, [&](bool) { pause.Dispose(); }});
    pause = ObservableUtils::EveryPause({this, [&](bool) { _trace += "pause"; }});
    _world.SetPaused(true);
    EXPECT_EQ(Frame(), "");
}

TEST_F(Loop, ARealTimerFollowsTheWallClock) {
    ManualWallClock clock(DateTime(2030, 1, 1));
    ObservableUtils::RealTimer(60, Note("rang"));
    // A hundred seconds of frame time do not count; only the minute added to the clock does.
    EXPECT_EQ(Frame(100), "");
    clock.Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(Frame(), "rang");
}

TEST_F(Loop, AReleasedDispatcherIsSilentAndItsSuccessorTicks) {
    // Would be due within the first 0.02 s frame, so the empty trace shows that the release took
    // it along.
    ObservableUtils::PeriodTimer(0.01f, Note("old"));
    MainThread::Release();
    std::thread([&] { MainThread::Post(Note("dropped")); }).join();
    // Starts a new dispatcher; the callback comes in the second frame and not in the first.
    ObservableUtils::NextFrames(2, Note("new"));
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(Frame(), "new");

    _world.Quit();
    // After quitting no timer is taken on, and the token that comes back is empty.
    EXPECT_FALSE(ObservableUtils::NextFrame(Note("after quitting")));
}

// A battle starts timers as it goes: a next-frame break, a delay of a second. Once the loop has run a few, more of them
// cost the heap nothing, neither for the registration nor for the callback that takes no token.
TEST_F(Loop, TimersForTheNextFramesAndSecondsAskNothingOfTheHeapOnceWarm) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    int fired = 0;
    const auto frames = [&] {
        for (int i = 0; i < 3; ++i) {
            ObservableUtils::NextFrame({this, [&fired] { ++fired; }});
            // Its 0.01 s lie within the 0.02 s step, so both callbacks of a round fire before the
            // next round begins.
            ObservableUtils::Timer(0.01f, {this, [&fired] { ++fired; }});
            _world.Step(0.02f);
        }
    };
    // The first run may allocate and fills the pools; only the second is measured. Each run fires
    // 3 x 2 callbacks, which makes 12 in all.
    frames();
    EXPECT_EQ(AllocationsOf(frames), 0u);
    EXPECT_EQ(fired, 12);
}

Routine Busy(double* clock, int steps, std::string* trace) {
    for (int i = 0; i < steps; ++i) {
        *clock += 0.03;
        *trace += ".";
        // Under Global::Recursive this gives up the frame only when the time slice is spent,
        // unlike ForceNextFrame.
        co_yield NextFrame();
    }
}

TEST_F(Loop, ATimeSlicedRoutineGivesUpTheFrameOnlyWhenItsPeriodIsUsed) {
    double clock = 0;
    _world.SetRealClock([&] { return clock; });
    Global::Recursive(Busy(&clock, 9, &_trace), Note("done"));
    // Each step takes 0.03 s of the fake clock. Seven steps, 0.21 s, leave some of the slice, the
    // eighth at 0.24 s uses it up, and the ninth waits for the next frame.
    EXPECT_EQ(Frame(), "........");
    EXPECT_EQ(Frame(), ".done");
    // The function refers to a local variable while the world lives on in the fixture, so it has
    // to be taken back before the test returns.
    _world.SetRealClock(nullptr);
}

TEST_F(Loop, ATimeSlicedRoutineHonoursWaitsAndOutlivesAFailingChild) {
    const auto future = Make<Future<int>>();
    const auto story = [](Ptr<Future<int>> future, Action later, std::string* trace) -> Routine {
        co_yield []() -> Routine {
            throw Error("jammed");
            // Makes the lambda a coroutine. Without it the error would be thrown by the call
            // itself, before there is a child routine that could fail.
            co_return;
        }();
        co_yield Global::ForceNextFrame();
        *trace += "a";
        co_yield future;
        // Waiting on a future that is already complete costs no frame: both waits pass in the
        // frame that prints 7.
        co_yield future;
        *trace += std::to_string(future->Result);
        co_yield Global::NextFrameCallback(later);
    };
    Global::Recursive(story(future, Note("later "), &_trace), Note("done"));
    EXPECT_EQ(Frame(), "a");
    EXPECT_EQ(Frame(), "");
    future->Complete(7);
    EXPECT_EQ(Frame(), "7");
    EXPECT_EQ(Frame(), "later done");
    EXPECT_EQ(_log.Count("jammed"), 1);
}

TEST_F(Loop, ThreadedWorkThatFailsIsStartedAgain) {
    int attempts = 0;
    // The first attempt throws and the work is started again; the second returns, which ends the
    // wait with two attempts and full progress.
    ThreadedOperation operation("Tests", "Flaky", [&](ThreadedOperation&) {
        if (++attempts == 1)
            throw Error("jammed");
    });
    while (operation.KeepWaiting())
        std::this_thread::yield();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(operation.Progress, 1);
}

TEST_F(Loop, PausesNestAndBlendsRunOnUnscaledTime) {
    LoopManager::Instance();
    Tempo::PauseEvent.Add(this, [this](bool paused) { _trace += paused ? "paused" : "resumed"; });
    Tempo::PushPause(1);
    // A second pause during the 1 s blend neither cuts it short nor restarts it: after 0.25 s the
    // scale is 1 - 0.25 = 0.75.
    Tempo::PushPause(0);
    EXPECT_EQ(Frame(0.25f), "");
    EXPECT_FLOAT_EQ(Time::Scale(), 0.75f);
    // Takes back one of two pauses, so the game stays paused and the blend ends after another 0.75
    // s of unscaled time.
    Tempo::PopPause(0);
    EXPECT_EQ(Frame(0.75f), "paused");
    Tempo::PopPause(0);
    // The pop before this one lifted the last pause, so this one finds none; it is logged and
    // changes nothing.
    Tempo::PopPause(0);
    EXPECT_EQ(Frame(), "resumed");
    EXPECT_TRUE(_log.Has("TimeManager.PopPause: Not Paused"));

    Tempo::SetPauseAllowed(false);
    EXPECT_FALSE(Tempo::PushPause(0));
}

TEST_F(Loop, CalendarTimersCatchUpUntilTheyAreDisposed) {
    const DateTime start(2030, 1, 1);
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    TimerContainer timers;
    Token periodic, victim;
    periodic = timers.AddTimer(start, minute, {this, [&](DateTime) {
                                                   // The length of the trace counts the calls, which
                                                   // works because nothing else has written to it
                                                   // before the third.
                                                   if ((_trace += "p").size() == 3)
                                                       periodic.Dispose();
                                                   victim.Dispose();
                                               }});
    // Due in the same walk, but the periodic timer runs first and disposes it. An empty period
    // means that a timer fires once.
    victim = timers.AddTimer(start, {}, {this, [&](DateTime) { _trace += "victim"; }});
    timers.AddTimer(start, {}, {this, [&](DateTime) { _trace += "once"; }});

    // An hour holds many due minutes, and the timer is called for one after another until it
    // disposes itself at the third. The second walk finds nothing left to run.
    timers.ProcessTimers(start.AddHours(1));
    timers.ProcessTimers(start.AddHours(2));
    EXPECT_EQ(_trace, "ppponce");
}

} // namespace
} // namespace corvane
