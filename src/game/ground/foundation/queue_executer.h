#pragma once

#include "base/callback.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace corvane {

// Runs steps strictly one after another; each says when it is done, at once or later, on the main thread.
//
// An exception from a step passes to whoever set that step off, and leaves the run in progress until Stop(true).
template <class TItem>
class QueueExecuter : public Object {
public:
    // Also during a run, which then includes it.
    void Add(TItem item) { _queue.push_back(std::move(item)); }
    // Drops the steps that have not started.
    void Clear() { std::exchange(_queue, {}); }

    // `callback` is called when no step is left. During a run this does nothing, and that callback is never called.
    void Run(Action callback = nullptr) {
        if (_isRunning)
            return;
        _isRunning = true;
        _stopNext = false;
        _callback = std::move(callback);
        ExecuteNext();
    }

    // Ends the run without its callback: at once if forced, or else when the current step is done. The steps that have
    // not started stay for the next run.
    void Stop(bool isForce) {
        if (!_isRunning)
            return;
        _stopNext = true;
        if (isForce)
            ExecuteNext();
    }

    bool IsRunning() const { return _isRunning; }

protected:
    // `done` counts once, and only while this step is the current one.
    virtual void ExecuteItem(const TItem& item, Action done) = 0;

    const std::optional<TItem>& CurrentItem() const { return _currentItem; }

private:
    void ExecuteNext() {
        const Ptr<Object> held = this;
        const uint64_t step = ++_step;
        _currentItem.reset();
        if (_stopNext || _queue.empty())
            return EndRun();

        // The step gets a copy of its own, since it may be done, and be replaced, before it returns.
        const TItem item = std::move(_queue.front());
        _queue.pop_front();
        _currentItem = item;
        ExecuteItem(item, {this, [this, step] { OnStepDone(step); }});
    }

    void OnStepDone(uint64_t step) {
        if (step == _step)
            ExecuteNext();
    }

    void EndRun() {
        _isRunning = false;
        // Taken out first, because it may start the next run.
        const Action callback = std::exchange(_callback, nullptr);
        if (!_stopNext)
            callback();
    }

    std::deque<TItem> _queue;
    std::optional<TItem> _currentItem;
    Action _callback;
    uint64_t _step = 0;
    bool _stopNext = false;
    bool _isRunning = false;
};

// A queue whose steps are functions that take their own `done`.
//
//     _steps.Add({this, [this](Action done) { Download(done); }});
class SimpleQueueExecuter final : public QueueExecuter<Callback<void(Action)>> {
private:
    void ExecuteItem(const Callback<void(Action)>& item, Action done) override {
        // A step whose owner has gone would never report back.
        if (item)
            item(std::move(done));
        else
            done();
    }
};

} // namespace corvane
