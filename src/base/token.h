#pragma once

#include "base/callback.h"

namespace corvane {

// Something that runs or listens until it is told to end. Disposing twice is harmless.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The handle of a timer, a subscription or a request. Disposing it cancels what it stands for; dropping or
// overwriting it does not.
class Token {
public:
    Token() = default;
    Token(std::nullptr_t) {}
    template <detail::PointsTo<IDisposable> T>
    Token(const Ptr<T>& target) : _target(target) {}

    // A token that runs `cancel` the first time that it or a copy of it is disposed.
    static Token Calling(Action cancel);

    // Cancels, and leaves the token empty. Does nothing if it is empty already.
    void Dispose() {
        if (const Ptr<IDisposable> target = std::move(_target))
            target->Dispose();
    }

    explicit operator bool() const { return static_cast<bool>(_target); }
    bool operator==(const Token&) const = default;

private:
    Ptr<IDisposable> _target;
};

} // namespace corvane
