/*
 * Drives each started routine as a stack of nested ones, of which only the innermost is stepped.
 * Start runs it at once, and Resume offers it each later point of a frame. Both go through Visit,
 * which contains exceptions, and Advance, which steps until there is something to wait for.
 */
#include "base/routine_runner.h"

#include "base/located.h"
#include "base/log.h"

namespace corvane {
namespace {

Ptr<Wait> WaitIn(const Routine::Yield& yielded) {
    const auto* object = std::get_if<Ptr<Object>>(&yielded);
    return object ? object->As<Wait>() : nullptr;
}

/// Yielding a null wait, such as the handle of a routine that has ended, costs no frame either.
bool IsOverAlready(const Routine::Yield& yielded) {
    const auto* object = std::get_if<Ptr<Object>>(&yielded);
    if (!object)
        return false;
    const Ptr<Wait> wait = object->As<Wait>();
    // An object that is no Wait is not over, so it costs a frame.
    return !*object || (wait && !wait->KeepWaiting());
}

} // namespace

RunningRoutine::RunningRoutine(Owner owner, Routine routine) : _owner(std::move(owner)) {
    _stack.push_back(std::move(routine));
}

void RunningRoutine::Stop() {
    _stopped = true;
    // A frame must not be destroyed while it runs, so Visit calls this again after the step.
    if (_stepping)
        return;
    // Destroying the frames may release the last reference to this object, or call Stop again,
    // which then finds the stack empty.
    const Ptr<RunningRoutine> held = this;
    for (Stack stack = std::move(_stack); !stack.empty();)
        stack.pop_back();
}

RoutineHandle RoutineRunner::Start(Owner owner, Routine routine) {
    const auto running = Make<RunningRoutine>(std::move(owner), std::move(routine));
    _running.push_back(running);
    Visit(*running, [&] { Advance(*running); });
    return running;
}

void RoutineRunner::StopAll(const Owner& owner) {
    for (size_t i = 0, count = _running.size(); i < count; ++i)
        if (_running[i]->_owner == owner)
            _running[i]->Stop();
}

void RoutineRunner::StopAll() {
    for (size_t i = 0; i < _running.size(); ++i)
        _running[i]->Stop();
}

void RoutineRunner::Resume(Point point) {
    const Clock now = _clock();
    // The count is taken first, so a routine started during this pass is not visited in it.
    for (size_t i = 0, count = _running.size(); i < count; ++i) {
        RunningRoutine& running = *_running[i];
        Visit(running, [&] {
            if (IsDue(running, point, now))
                Advance(running);
        });
    }
    std::erase_if(_running, [](const Ptr<RunningRoutine>& running) { return running->_stopped; });
}

template <class F>
void RoutineRunner::Visit(RunningRoutine& running, F step) {
    if (running.IsRunning()) {
        const Ptr<Object> owner = running._owner.Lock();
        running._stepping = true;
        if (!Guarded(step, [&] { return LocationOf(owner.Get()); }))
            running._stopped = true;
        running._stepping = false;
    }
    if (!running.IsRunning())
        running.Stop();
}

bool RoutineRunner::IsDue(RunningRoutine& running, Point point, const Clock& now) const {
    Routine& routine = running._stack.back();
    const Routine::Yield& yielded = routine.Current();
    if (std::holds_alternative<WaitFixedStep>(yielded))
        return point == Point::FixedStep;
    if (std::holds_alternative<WaitEndOfFrame>(yielded))
        return point == Point::EndOfFrame;
    if (point != Point::Update || now.Frame == running._yieldedInFrame)
        return false;
    // Due without asking its wait: Step then returns false and Advance pops it.
    if (routine.IsOrphaned())
        return true;

    // With 0.5 seconds and a yield at time 10, an update at 10.4 waits and one at 10.5 resumes.
    if (const auto* wait = std::get_if<WaitSeconds>(&yielded))
        return now.Time - running._yieldedAtTime >= wait->Seconds;
    if (const auto* wait = std::get_if<WaitRealSeconds>(&yielded))
        return now.RealTime - running._yieldedAtRealTime >= wait->Seconds;
    const Ptr<Wait> wait = WaitIn(yielded);
    return !wait || !wait->KeepWaiting();
}

void RoutineRunner::Advance(RunningRoutine& running) const {
    RunningRoutine::Stack& stack = running._stack;
    while (running.IsRunning()) {
        // The loop goes on with the parent at once; when none is left, the whole has ended.
        if (!stack.back().Step()) {
            stack.pop_back();
            running._stopped |= stack.empty();
        } else if (auto* nested = std::get_if<Routine>(&stack.back().Current())) {
            stack.push_back(std::move(*nested));
        } else if (stack.back().IsOrphaned() || !IsOverAlready(stack.back().Current())) {
            break;
        }
    }

    // Waits count from here, after the steps, and the frame number keeps an update in this same
    // frame from resuming it.
    const Clock now = _clock();
    running._yieldedAtTime = now.Time;
    running._yieldedAtRealTime = now.RealTime;
    running._yieldedInFrame = now.Frame;
}

} // namespace corvane
