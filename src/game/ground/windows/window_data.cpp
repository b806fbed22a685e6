/*
 * Keeps the callbacks that wait for a window's states in two maps keyed by state, and runs them
 * when a state is entered.
 */
#include "game/ground/windows/window_data.h"

namespace corvane {

void WindowData::WaitForState(WindowState target, StateCallback callback, bool fullTime) {
    auto& callbacks = fullTime ? _fullTimeStateCallbacks : _oneTimeStateCallbacks;
    callbacks[target].push_back(std::move(callback));
}

void WindowData::StateChanged(WindowBase& window, WindowState value) {
    // A callback may drop the last outside reference to this record.
    const Ptr<WindowData> held = this;
    if (const auto once = _oneTimeStateCallbacks.find(value); once != _oneTimeStateCallbacks.end()) {
        // Taken out first, so that one registered meanwhile waits for the next entry.
        const std::vector<StateCallback> callbacks = std::move(once->second);
        _oneTimeStateCallbacks.erase(once);
        for (const StateCallback& callback : callbacks)
            Guarded([&] { callback(window); });
    }
    // Looked up only now, so a lasting callback that a once-only one has just registered for this
    // state already runs.
    if (const auto always = _fullTimeStateCallbacks.find(value); always != _fullTimeStateCallbacks.end()) {
        // A copy, because a callback may add to this list while it is walked.
        const std::vector<StateCallback> callbacks = always->second;
        for (const StateCallback& callback : callbacks)
            Guarded([&] { callback(window); });
    }
}

} // namespace corvane
