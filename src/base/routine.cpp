/*
 * Resumes a type-erased coroutine frame one yield at a time, passes its exceptions on to the
 * caller, and builds the condition waits that a routine can yield.
 */
#include "base/routine.h"

namespace corvane {
namespace {

class ConditionWait final : public Wait {
public:
    ConditionWait(std::function<bool()> condition, bool waitOn) : _condition(std::move(condition)), _waitOn(waitOn) {}
    // WaitUntil passes false, so it waits for as long as the condition returns false.
    bool KeepWaiting() override { return _condition() == _waitOn; }

private:
    std::function<bool()> _condition;
    bool _waitOn;
};

} // namespace

Ptr<Wait> WaitWhile(std::function<bool()> condition) {
    return Make<ConditionWait>(std::move(condition), true);
}

Ptr<Wait> WaitUntil(std::function<bool()> condition) {
    return Make<ConditionWait>(std::move(condition), false);
}

Routine::~Routine() {
    if (_frame)
        _frame.destroy();
}

bool Routine::Step() {
    if (!_frame || _frame.done() || IsOrphaned())
        return false;

    promise_type& promise = Promise();
    const Ptr<Object> held = promise._self.Lock();
    // Drops the previous yield first, so what it held is released before the routine goes on.
    promise._current = NextFrame();
    _frame.resume();
    if (promise._error)
        std::rethrow_exception(std::exchange(promise._error, nullptr));
    return !_frame.done();
}

Routine::Yield& Routine::Current() {
    if (!_frame)
        throw StateError("An empty routine has yielded nothing");
    return Promise()._current;
}

bool Routine::IsOrphaned() const {
    return _frame && Promise()._self.IsGone();
}

Routine::promise_type& Routine::Promise() const {
    // The cast back is valid because get_return_object made the handle from this promise type.
    return std::coroutine_handle<promise_type>::from_address(_frame.address()).promise();
}

} // namespace corvane
