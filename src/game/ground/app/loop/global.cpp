/*
 * Relays pause, focus and quit to registered listeners, and runs routines in time slices.
 * GlobalBehaviour takes the application's calls and walks the matching registry, while each
 * listener's token keeps the places that Unregister needs. Recursive launches RunSliced, whose
 * TimeSlicer steps nested routines on its own stack and hands the engine a wait only when it
 * cannot go on in the same frame. ForceNextFrame and NextFrameCallback make objects that a routine
 * yields as signals to the slicer.
 */
#include "game/ground/app/loop/global.h"

#include "game/ground/app/loop/listener_registry.h"
#include "game/ground/app/runner.h"

namespace corvane {
namespace {

ListenerRegistry<IPauseListener> pauseListeners;
ListenerRegistry<IFocusListener> focusListeners;
ListenerRegistry<IQuitListener> quitListeners;

struct ForceNextFrameHolder : Object {};

struct NextFrameCallbackHolder : Object {
    explicit NextFrameCallbackHolder(Action callback) : Callback(std::move(callback)) {}
    Action Callback;
};

// Steps a tree of routines by hand, and picks out the yields that the engine has to wait for.
class TimeSlicer {
public:
    TimeSlicer(Routine routine, int period) : _period(period / 1000.0) { _stack.push_back(std::move(routine)); }

    // Runs steps until one of them needs a wait, which it returns; nothing once every routine has ended.
    std::optional<Routine::Yield> RunSlice(const Ref<Component>& behaviour) {
        _sliceStart = Time::Real();
        while (!_stack.empty() && behaviour) {
            RunCallbacksIfFramePassed();
            bool yielded = false;
            // An error leaves yielded false, so the failed routine is popped like a finished one
            // and its parent goes on.
            Guarded([&] { yielded = _stack.back().Step(); });
            if (!yielded)
                _stack.pop_back();
            else if (auto wait = Interpret(std::move(_stack.back().Current())))
                return wait;
        }
        return std::nullopt;
    }

    // Whether the routine that is waiting has lost its object, and with it whatever its wait looks at.
    bool IsOrphaned() const { return _stack.back().IsOrphaned(); }
    bool HasCallbacks() const { return !_callbacks.empty(); }

    // RunSlice calls this before each step, so _lastFrame is current when a step adds a callback,
    // and that callback waits for a later frame.
    void RunCallbacksIfFramePassed() {
        if (std::exchange(_lastFrame, Time::Frame()) == Time::Frame())
            return;
        for (const Action& callback : std::exchange(_callbacks, {}))
            Guarded(callback);
    }

private:
    std::optional<Routine::Yield> Interpret(Routine::Yield value) {
        // A nested routine starts within the same slice, and its parent is stepped again only
        // after it has been popped.
        if (auto* nested = std::get_if<Routine>(&value)) {
            _stack.push_back(std::move(*nested));
            return std::nullopt;
        }
        if (const auto* object = std::get_if<Ptr<Object>>(&value))
            return InterpretObject(*object);
        if (std::holds_alternative<NextFrame>(value))
            return BreakIfSliceIsOver();
        return value;
    }

    std::optional<Routine::Yield> InterpretObject(const Ptr<Object>& object) {
        // A wait that is already over costs no frame. Otherwise the condition captures this, which
        // stays valid because the slicer lives in the suspended RunSliced.
        if (const Ptr<Wait> wait = object.As<Wait>())
            return StillWaits(*wait)
                       ? std::optional<Routine::Yield>(WaitWhile([this, wait] { return StillWaits(*wait); }))
                       : std::nullopt;
        if (object.Is<ForceNextFrameHolder>())
            return NextFrame();
        if (const auto holder = object.As<NextFrameCallbackHolder>())
            _callbacks.push_back(holder->Callback);
        return BreakIfSliceIsOver();
    }

    // A condition that throws ends the routine that waits on it, like any other error of that routine.
    bool StillWaits(Wait& wait) {
        bool waits = false;
        // An orphan's condition is not asked at all. A failed routine is replaced rather than
        // popped, so that _stack.back() still exists for IsOrphaned.
        if (!IsOrphaned() && !Guarded([&] { waits = wait.KeepWaiting(); }))
            _stack.back() = Routine();
        return waits;
    }

    // Ends the slice once its time is used up. With a period of 8, kept as 0.008, a slice begun at
    // 2.000 goes on at 2.005 and pauses at 2.009. A period of 0 pauses at every such yield.
    std::optional<Routine::Yield> BreakIfSliceIsOver() const {
        return Time::Real() - _sliceStart >= _period ? std::optional<Routine::Yield>(NextFrame()) : std::nullopt;
    }

    double _period;
    double _sliceStart = 0;
    int64_t _lastFrame = Time::Frame();
    std::vector<Routine> _stack;
    std::vector<Action> _callbacks;
};

Routine RunSliced(Ref<Component> behaviour, Routine routine, Action callback, int period) {
    TimeSlicer slicer(std::move(routine), period);
    while (auto wait = slicer.RunSlice(behaviour))
        co_yield std::move(*wait);
    // Callbacks added by the last steps still get their later frame, and run before the final
    // callback.
    if (slicer.HasCallbacks()) {
        co_yield NextFrame();
        slicer.RunCallbacksIfFramePassed();
    }
    callback();
}

Routine RunNextFrame(Action callback) {
    co_yield NextFrame();
    callback();
}

} // namespace

void GlobalBehaviour::OnAppPause(bool paused) {
    pauseListeners.Walk([&](IPauseListener& listener) { listener.OnPause(paused); });
}

void GlobalBehaviour::OnAppFocus(bool focused) {
    focusListeners.Walk([&](IFocusListener& listener) { listener.OnFocus(focused); });
}

void GlobalBehaviour::OnAppQuit() {
    Global::Clear();
    Runner::OnApplicationQuit();
}

void Global::Register(IApplicationListener* listener) {
    if (listener->ApplicationToken.Subscribed)
        return;
    // Without its component nothing would be relayed.
    GlobalBehaviour::Instance();
    listener->ApplicationToken = {true, pauseListeners.Register(listener), focusListeners.Register(listener),
                                  quitListeners.Register(listener)};
}

void Global::Unregister(IApplicationListener* listener) {
    ApplicationToken& token = listener->ApplicationToken;
    // Clearing the flag first makes a second call do nothing, and lets the listener register again
    // later.
    if (!std::exchange(token.Subscribed, false))
        return;
    pauseListeners.Unregister(listener, token.PauseIndex);
    focusListeners.Unregister(listener, token.FocusIndex);
    quitListeners.Unregister(listener, token.QuitIndex);
}

void Global::Clear() {
    // Quit has to be relayed before the registries are cleared, or no listener would hear of it.
    quitListeners.Walk([](IQuitListener& listener) { listener.OnQuit(); });
    pauseListeners.Clear();
    focusListeners.Clear();
    quitListeners.Clear();
}

void Global::Stop(RoutineHandle& routine) {
    // The caller's handle is emptied before the stop, so code that runs during it already sees
    // null.
    if (const RoutineHandle running = std::exchange(routine, nullptr))
        running->Stop();
}

void Global::NextFrameAction(Action callback) {
    if (callback)
        Launch(RunNextFrame(std::move(callback)));
}

RoutineHandle Global::Recursive(Routine routine, Action callback, int nextFramePeriod) {
    return Recursive(GlobalBehaviour::Instance(), std::move(routine), std::move(callback), nextFramePeriod);
}

RoutineHandle Global::Recursive(Component& behaviour, Routine routine, Action callback, int nextFramePeriod) {
    return Launch(behaviour, RunSliced(&behaviour, std::move(routine), std::move(callback), nextFramePeriod));
}

Ptr<Object> Global::ForceNextFrame() {
    // One object can serve every caller, since the slicer looks only at its type.
    static const Ptr<Object> shared = Make<ForceNextFrameHolder>();
    return shared;
}

Ptr<Object> Global::NextFrameCallback(Action callback) {
    return Make<NextFrameCallbackHolder>(std::move(callback));
}

} // namespace corvane
