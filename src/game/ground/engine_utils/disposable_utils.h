#pragma once

#include "base/token.h"

#include <span>
#include <vector>

namespace corvane {

// Runs an action the first time that it is disposed.
class ActionDisposable final : public Object, public IDisposable {
public:
    explicit ActionDisposable(Action dispose) : _dispose(std::move(dispose)) {}

    void Dispose() override {
        if (Action dispose = std::exchange(_dispose, nullptr))
            dispose();
    }

private:
    Action _dispose;
};

namespace utils {

// Handed out with an asynchronous request: the answer is delivered only while it is active, so disposing it cancels
// the delivery.
class DisposableToken final : public Object, public IDisposable {
public:
    bool IsActive() const { return _isActive; }
    void Dispose() override { _isActive = false; }

private:
    bool _isActive = true;
};

} // namespace utils

// How a manager or a screen drops its timers, subscriptions and tokens when it closes. Anything that is not disposable
// is only let go. If a Dispose throws, the rest is left as it is and the error passes on.
namespace DisposableUtils {

namespace detail {

template <class T>
void DisposeOne(T& item) {
    if constexpr (std::is_same_v<T, Token>) {
        item.Dispose();
    } else if constexpr (requires { item.template As<IDisposable>(); }) {
        if (const auto disposable = item.template As<IDisposable>())
            disposable->Dispose();
    }
}

} // namespace detail

// Disposes it and leaves it empty.
template <class T>
void Release(T& instance) {
    detail::DisposeOne(instance);
    instance = T();
}

// Disposes each in order, then empties the list.
template <class T>
void Release(std::vector<T>& disposables) {
    for (T& item : disposables)
        detail::DisposeOne(item);
    disposables.clear();
}

// Disposes each in order and leaves them as they are.
template <class T>
void Release(std::span<T> disposables) {
    for (T item : disposables)
        detail::DisposeOne(item);
}

} // namespace DisposableUtils
} // namespace corvane
