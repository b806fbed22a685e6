#pragma once

#include "base/block_pool.h"
#include "base/callback.h"

#include <coroutine>
#include <exception>
#include <variant>

namespace corvane {

// What a routine can wait for with co_yield, besides another routine and a Wait.
struct NextFrame {};
struct WaitSeconds {
    float Seconds; // Of scaled time.
};
struct WaitRealSeconds {
    float Seconds;
};
struct WaitFixedStep {};  // Resumes after the physics of the next fixed step.
struct WaitEndOfFrame {}; // Resumes after drawing.

// A condition that a routine waits on. It is asked at once, and then once a frame until it no longer waits.
class Wait : public Object {
public:
    virtual bool KeepWaiting() = 0;
};

// The condition lives in the waiting routine's frame, so it may capture that routine's variables by reference.
Ptr<Wait> WaitWhile(std::function<bool()> condition);
Ptr<Wait> WaitUntil(std::function<bool()> condition);

// Work that is spread over frames and reads top to bottom.
//
//     Routine Door::Open() {
//         _animator->Play("open");
//         co_yield WaitSeconds(0.4f);
//         co_yield _lights->FadeIn();
//     }
//
// Nothing runs until it is stepped, as a rule by a RoutineRunner. A routine that is a method of an Object holds that
// object during each step and ends once the object has gone. Take parameters by value, and never make a capturing
// lambda a routine: both would dangle at the first yield.
class [[nodiscard]] Routine {
public:
    class promise_type;

    // What the last step ended with. A Ptr<Object> is a Wait, or a marker that means something to whoever steps it.
    using Yield =
        std::variant<NextFrame, WaitSeconds, WaitRealSeconds, WaitFixedStep, WaitEndOfFrame, Routine, Ptr<Object>>;

    // A routine that has nothing to do.
    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine();

    // Runs to the next yield; false once the routine has ended. An exception of the step comes out of here.
    // Nested routines are not entered: they are handed over through Current().
    bool Step();
    Yield& Current();

    // Whether it is a method of an object that has gone. What it waits on must not be asked any more.
    bool IsOrphaned() const;

    explicit operator bool() const { return static_cast<bool>(_frame); }

private:
    explicit Routine(std::coroutine_handle<> frame) : _frame(frame) {}
    promise_type& Promise() const;

    std::coroutine_handle<> _frame;
};

class Routine::promise_type {
public:
    promise_type() = default;
    template <std::derived_from<Object> T, class... A>
    promise_type(T& self, A&...) : _self(&self) {}

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // A battle starts routines with its spawns and pickups: their frames are used again, as small objects are.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, size_t size) noexcept { BlockPool::Give(frame, size); }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _error = std::current_exception(); }

    std::suspend_always yield_value(Yield value) {
        _current = std::move(value);
        return {};
    }
    template <std::derived_from<Wait> T>
    std::suspend_always yield_value(const Ref<T>& wait) {
        return yield_value(Ptr<Object>(wait.Lock()));
    }

private:
    friend class Routine;

    Owner _self = Owner::None();
    Yield _current;
    std::exception_ptr _error;
};

} // namespace corvane
