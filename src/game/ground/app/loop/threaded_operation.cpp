/*
 * Runs the work on its own thread while the waiting routine polls KeepWaiting, which starts the
 * thread, joins it and, after a throw, starts it again.
 */
#include "game/ground/app/loop/threaded_operation.h"

#include "base/log.h"

#include <pthread.h>

namespace corvane {

ThreadedOperation::ThreadedOperation(std::string threadGroupName, std::string threadName, Work action)
    : _threadGroupName(std::move(threadGroupName)), _threadName(std::move(threadName)), _action(std::move(action)) {}

ThreadedOperation::~ThreadedOperation() {
    Abort();
    if (_thread.joinable())
        _thread.join();
}

bool ThreadedOperation::KeepWaiting() {
    if (_running)
        return true;
    // Joined before a restart, because assigning to a std::thread that is still joinable ends the
    // program.
    if (_thread.joinable())
        _thread.join();
    if (_isDone || _aborted)
        return false;
    _running = true;
    _thread = std::thread(&ThreadedOperation::Run, this);
    return true;
}

void ThreadedOperation::Run() {
    constexpr size_t longestName = 15;
    pthread_setname_np(pthread_self(), _threadName.substr(0, longestName).c_str());
    if (Guarded([this] { _action(*this); }, [this] { return _threadGroupName + "/" + _threadName; })) {
        Progress = 1;
        _isDone = true;
    }
    // Cleared last, so that KeepWaiting finds _isDone already set and does not start finished work
    // again.
    _running = false;
}

} // namespace corvane
