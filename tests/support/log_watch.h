#pragma once

#include "base/log.h"

#include <mutex>
#include <string>
#include <vector>

namespace corvane {

// Reports a failure (support/failures.h) for every error, exception or NotBuilt that is logged while it lives and was
// not expected.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();

    // A line that holds this text must be logged from now on, at any level. It may come more than once.
    void Expect(std::string text);
    // Such lines may be logged, but need not be.
    void Allow(std::string text);

private:
    struct Expectation {
        std::string Text;
        bool IsMet;
    };

    void OnLine(LogLevel level, std::string_view message);

    std::mutex _mutex;
    std::vector<Expectation> _expectations;
    Log::SinkId _sink;
};

} // namespace corvane
