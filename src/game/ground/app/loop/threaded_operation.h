#pragma once

#include "base/routine.h"

#include <string>
#include <thread>

namespace corvane {

// Work on a thread of its own that a routine can wait for. It starts when it is first waited on. If it throws, that is
// logged and it starts again in the next frame.
class ThreadedOperation final : public Wait {
public:
    using Work = std::function<void(ThreadedOperation& operation)>;

    ThreadedOperation(std::string threadGroupName, std::string threadName, Work action);
    // Asks the work to stop, and waits for it.
    ~ThreadedOperation() override;

    bool KeepWaiting() override;

    // Only a request, which long work looks at from time to time. Once the work has returned, the wait ends.
    void Abort() { _aborted = true; }

    std::atomic<float> Progress = 0;

private:
    void Run();

    std::string _threadGroupName;
    std::string _threadName;
    Work _action;
    std::atomic<bool> _running = false;
    std::atomic<bool> _isDone = false;
    std::atomic<bool> _aborted = false;
    std::thread _thread;
};

} // namespace corvane
