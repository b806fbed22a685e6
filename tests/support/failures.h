#pragma once

// The faults that the driver and the pilot find in the client that they play: an error in its log, a string that the
// content lacks, a restart that brings another state. In a test each fails the running test, as a failed expectation
// does, at the place that reported it; in a program that flies the client by itself (corvane-pilot) they are kept, told
// on the standard error, and make its exit code.

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

void ReportFailure(std::string_view message, std::source_location where = std::source_location::current());

// Whether the running test, or the process outside any test, has failed.
bool HasFailed();

// The messages of every failure reported outside a test so far, the first first; in a program of flights, of all.
std::vector<std::string> FailuresSoFar();

} // namespace corvane
