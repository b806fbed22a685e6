// The failures that the driver and the pilot report in a program with no test framework: kept for the flight's own
// checks and the exit code, and told on the standard error as they come.

#include "support/failures.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace corvane {
namespace {

std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

std::vector<std::string>& Reported() {
    static std::vector<std::string> messages;
    return messages;
}

} // namespace

void ReportFailure(std::string_view message, std::source_location where) {
    const std::scoped_lock lock(Guard());
    fmt::print(stderr, "{}:{}: Failure\n{}\n", std::filesystem::path(where.file_name()).filename().string(),
               where.line(), message);
    Reported().emplace_back(message);
}

bool HasFailed() {
    const std::scoped_lock lock(Guard());
    return !Reported().empty();
}

std::vector<std::string> FailuresSoFar() {
    const std::scoped_lock lock(Guard());
    return Reported();
}

} // namespace corvane
