/*
 * Runs posted actions, timers and pause callbacks on the main thread. Any thread may put an action
 * into the locked queue `posts`; each update of the Dispatcher counts a frame, empties that queue
 * and then updates three timer tables, each with its own clock. Initialize makes the Dispatcher
 * and opens the queue, and the register functions call it themselves. Release and quitting close
 * the queue and tear the Dispatcher down, but after quitting none is made again until Release.
 */
#include "game/ground/foundation/dispatcher/main_thread.h"

#include "base/date_time.h"
#include "engine/scene/time.h"
#include "game/ground/foundation/dispatcher/runtime_update_provider.h"
#include "game/ground/foundation/dispatcher/timer_controller.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane::MainThread {
namespace {

// Set while the program's statics are initialised, so it names the thread that does this, normally
// the one that enters main.
const std::thread::id mainThread = std::this_thread::get_id();

// The only state that other threads touch. It keeps its memory, so steady posting allocates nothing.
class PostQueue {
public:
    // While the queue is closed the action is dropped without a word to the caller.
    void Push(Action action) {
        {
            const std::lock_guard guard(_lock);
            if (!_open)
                return;
            _actions.push_back(std::move(action));
        }
        // Notified after the lock is released, so the woken thread does not have to wait for it.
        _posted.notify_one();
    }

    // Whether anything waits to run, once it does or at the deadline.
    bool AwaitUntil(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock guard(_lock);
        return _posted.wait_until(guard, deadline, [this] { return _next < _actions.size(); });
    }

    std::optional<Action> Pop() {
        const std::lock_guard guard(_lock);
        // Taken one at a time, so the action runs without the lock and may post again. After three
        // actions _next is 3, and the fourth call finds nothing left, clears the vector and starts
        // again at 0.
        if (_next < _actions.size())
            return std::move(_actions[_next++]);
        _actions.clear();
        _next = 0;
        return std::nullopt;
    }

    // Opening empties the queue just as closing does, so nothing posted for one Dispatcher runs in
    // the next.
    void SetOpen(bool open) {
        std::vector<Action> dropped; // They go after the lock, since a destructor may post.
        const std::lock_guard guard(_lock);
        dropped.swap(_actions);
        _next = 0;
        _open = open;
    }

private:
    std::mutex _lock;
    std::condition_variable _posted;
    std::vector<Action> _actions;
    size_t _next = 0;
    bool _open = false;
};

PostQueue posts;

double WallSeconds() {
    // The cast comes before the division, which keeps the fractions of a second. This clock
    // follows the system's date and jumps when that is set.
    return static_cast<double>(DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

class Dispatcher final : public Object {
public:
    TimerController Timers{&Time::Unscaled};
    TimerController RealTimers{&WallSeconds};
    TimerController FrameTimers{[this] { return static_cast<double>(_frameCounter); }};

    explicit Dispatcher(Action onQuit) : _updateProvider(RuntimeUpdateProvider::Create()) {
        _updateProvider->OnUpdateEvent.Add(this, &Dispatcher::Update);
        _updateProvider->ApplicationPauseEvent.Add(this, &Dispatcher::OnPause);
        _updateProvider->ApplicationQuitEvent.Add(std::move(onQuit));
    }

    Token RegisterPauseEvent(Callback<void(Token, bool)> callback) {
        // Disposed tokens are swept out at each registration, which keeps the list from growing
        // with dead ones.
        std::erase_if(_pauseEvents, [](const auto& token) { return token->Disposed(); });
        return _pauseEvents.emplace_back(Make<DisposableToken<bool>>(std::move(callback)));
    }

    // It may be in the middle of an update.
    void TearDown() {
        // Marked first, so that a CallAllActions further up the stack stops after the action it is
        // running.
        MarkDestroyed();
        for (TimerController* table : {&Timers, &RealTimers, &FrameTimers})
            table->Clear();
        for (const auto& token : std::exchange(_pauseEvents, {}))
            token->Dispose();
        if (_updateProvider) {
            // Cleared before the provider is disposed, so a quit event raised from there would not
            // reach OnQuit.
            _updateProvider->ApplicationQuitEvent.Clear();
            _updateProvider->Dispose();
        }
    }

private:
    void Update() {
        // Counted first, so the actions and frame timers of this update already see the new
        // number.
        ++_frameCounter;
        CallAllActions();
        for (TimerController* table : {&Timers, &RealTimers, &FrameTimers})
            table->Update();
    }

public:
    void CallAllActions() {
        // Looks at IsDestroyed before each Pop, since the last action may have released this
        // object. The queue may by then belong to a new Dispatcher, whose actions must stay in it.
        while (const std::optional<Action> action = IsDestroyed() ? std::nullopt : posts.Pop())
            Guarded(*action, [&] { return LocationOf(action->GetOwner().Lock().Get()); });
    }

private:
    void OnPause(bool paused) {
        // Goes over a copy, because a callback may register another one or tear the Dispatcher
        // down, and both change the list.
        for (const auto& token : std::vector(_pauseEvents))
            Guarded([&] { token->Run(paused); });
    }

    Ref<RuntimeUpdateProvider> _updateProvider;
    std::vector<Ptr<DisposableToken<bool>>> _pauseEvents;
    uint64_t _frameCounter = 0;
};

Ptr<Dispatcher> instance;
bool isQuitting = false;

void TearDown() {
    // Closed before the rest, so whatever the teardown posts is dropped. `old` keeps the
    // Dispatcher alive until its own TearDown returns.
    posts.SetOpen(false);
    if (const Ptr<Dispatcher> old = std::move(instance))
        old->TearDown();
}

void OnQuit() {
    // Set before the teardown, so a callback that runs during it cannot make a new Dispatcher
    // through Initialize.
    isQuitting = true;
    TearDown();
}

// Null while quitting.
Dispatcher* Instance() {
    Initialize();
    return instance.Get();
}

} // namespace

void Initialize() {
    // Comes before the check for an existing instance, so a call from another thread throws even
    // when there is nothing left to do.
    if (std::this_thread::get_id() != mainThread)
        throw StateError("MainThread must be initialized in main thread!");
    if (instance || isQuitting)
        return;
    instance = Make<Dispatcher>(Action(Owner::None(), &OnQuit));
    posts.SetOpen(true);
}

void Release() {
    TearDown();
    // Lets a later Initialize make a Dispatcher again after a quit.
    isQuitting = false;
}

void RunPostsUntil(std::chrono::steady_clock::time_point deadline) {
    // The deadline is looked at between rounds and not between actions, so a long round can run
    // past it. With no Dispatcher the whole time is slept away, which keeps the caller's pace.
    while (std::chrono::steady_clock::now() < deadline) {
        if (!instance || isQuitting) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        if (!posts.AwaitUntil(deadline))
            return;
        // An action may release the dispatcher.
        if (const Ptr<Dispatcher> dispatcher = instance)
            dispatcher->CallAllActions();
    }
}

void Post(Action action) {
    if (!action)
        return;
    // On the main thread a first post opens the queue itself. Other threads may not initialize, so
    // their posts count only once it is open.
    if (std::this_thread::get_id() == mainThread)
        Initialize();
    posts.Push(std::move(action));
}

namespace {

template <class C>
Token RegisterOn(TimerController Dispatcher::* table, double delay, double period, C callback) {
    // `table` picks the clock, and with it the unit of delay and period: seconds or frames. An
    // empty callback gives a null token before Instance is asked, and quitting gives one too.
    return callback && Instance() ? (Instance()->*table).RegisterTimer(delay, period, std::move(callback)) : nullptr;
}

} // namespace

Token RegisterTimerEvent(float delay, float period, Callback<void(Token)> callback) {
    return RegisterOn(&Dispatcher::Timers, delay, period, std::move(callback));
}

Token RegisterRealTimerEvent(float delay, float period, Callback<void(Token)> callback) {
    return RegisterOn(&Dispatcher::RealTimers, delay, period, std::move(callback));
}

Token RegisterFrameTimerEvent(uint64_t delay, uint64_t period, Callback<void(Token)> callback) {
    // A double holds whole numbers exactly up to 2^53, so frame counts lose nothing below that.
    return RegisterOn(&Dispatcher::FrameTimers, static_cast<double>(delay), static_cast<double>(period),
                      std::move(callback));
}

Token RegisterTimerEvent(float delay, float period, Action callback) {
    return RegisterOn(&Dispatcher::Timers, delay, period, std::move(callback));
}

Token RegisterRealTimerEvent(float delay, float period, Action callback) {
    return RegisterOn(&Dispatcher::RealTimers, delay, period, std::move(callback));
}

Token RegisterFrameTimerEvent(uint64_t delay, uint64_t period, Action callback) {
    return RegisterOn(&Dispatcher::FrameTimers, static_cast<double>(delay), static_cast<double>(period),
                      std::move(callback));
}

Token RegisterPauseEvent(Callback<void(Token, bool)> callback) {
    // Instance has made the Dispatcher by the time `instance` is used, or has given null while
    // quitting, which ends in a null token.
    return callback && Instance() ? instance->RegisterPauseEvent(std::move(callback)) : nullptr;
}

} // namespace corvane::MainThread
