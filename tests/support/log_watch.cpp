/*
 * Listens to the log from construction to destruction: OnLine marks the expectations that a line
 * meets and reports an unexpected error at once, while an expectation never met is reported by the
 * destructor.
 */
#include "support/log_watch.h"

#include "support/failures.h"

namespace corvane {

LogWatch::LogWatch() : _sink(Log::AddSink(std::bind_front(&LogWatch::OnLine, this))) {}

LogWatch::~LogWatch() {
    Log::RemoveSink(_sink);
    for (const Expectation& expectation : _expectations) {
        if (!expectation.IsMet)
            ReportFailure("Nothing was logged that holds: " + expectation.Text);
    }
}

void LogWatch::Expect(std::string text) {
    const std::scoped_lock lock(_mutex);
    _expectations.push_back({std::move(text), false});
}

void LogWatch::Allow(std::string text) {
    const std::scoped_lock lock(_mutex);
    // Marked as met from the start, so the destructor does not ask for it.
    _expectations.push_back({std::move(text), true});
}

void LogWatch::OnLine(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(_mutex);
    bool isExpected = false;
    // No early exit, since one line may meet several expectations.
    for (Expectation& expectation : _expectations) {
        if (message.find(expectation.Text) != message.npos)
            isExpected = expectation.IsMet = true;
    }
    if (level >= LogLevel::Error && !isExpected)
        ReportFailure("Logged: " + std::string(message));
}

} // namespace corvane
