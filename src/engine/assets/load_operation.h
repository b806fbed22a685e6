#pragma once

#include "base/routine.h"
#include "base/signal.h"

namespace corvane {

// Loading that goes on over frames. A routine can co_yield it. It is never done in the frame that began it, and one
// that fails logs why and ends without a result.
class LoadOperation : public Wait {
public:
    bool IsDone() const { return _done; }
    // From 0 to 1.
    float Progress() const { return _done ? 1 : _progress; }
    bool KeepWaiting() override { return !_done; }

    Signal<> Completed;

protected:
    // Does one piece of the work, and says whether to go on at once, in the next frame or not at all.
    enum class Next { Now, NextFrame, Done };
    virtual Next Advance() = 0;

    float _progress = 0;

private:
    friend class AssetLibrary;

    bool _done = false;
};

// An operation that is one piece of work, with what it gave.
template <class T>
class LoadRequest final : public LoadOperation {
public:
    explicit LoadRequest(std::function<Ptr<T>()> load) : _load(std::move(load)) {}

    const Ptr<T>& Result() const { return _result; }

private:
    Next Advance() override {
        _result = std::exchange(_load, nullptr)();
        return Next::Done;
    }

    std::function<Ptr<T>()> _load;
    Ptr<T> _result;
};

} // namespace corvane
