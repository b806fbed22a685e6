#pragma once

#include "base/routine.h"

namespace corvane {

// A result that some code delivers later, and that a routine can wait for.
template <class T>
class Future final : public Wait {
public:
    T Result{};

    bool KeepWaiting() override { return !_completed; }

    void Complete(T result) {
        _completed = true;
        Result = std::move(result);
    }

    Ptr<Future> Restart() {
        _completed = false;
        return this;
    }

private:
    bool _completed = false;
};

} // namespace corvane
