// Usage: corvane-bench [--profile] [TEXT]
// Prints `name value unit` for each figure, or for those whose name contains TEXT. With --profile, the loop's calls are
// timed by area of work, and each figure's totals follow it on the standard error.

#include "figure.h"
#include "game/ground/app/loop/profiler_samplers.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace corvane {
namespace {

bool Report(const Figure& figure) {
    try {
        ProfilerSamplers::Reset();
        fmt::print("{} {:.6g} {}\n", figure.Name, figure.Measure(), figure.Unit);
        std::fflush(stdout);
        // Figures measured in processes of their own tell their totals there.
        if (const std::string report = ProfilerSamplers::Report(); ProfilerSamplers::Enabled() && !report.empty())
            fmt::print(stderr, "{} by area of work:\n{}", figure.Name, report);
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} failed: {}\n", figure.Name, error.what());
        return false;
    }
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    std::string_view filter;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--profile")
            corvane::ProfilerSamplers::SetEnabled(true);
        else
            filter = argv[i];
    }
    bool matched = false;
    bool sound = true;
    for (const corvane::Figure& figure : corvane::Figure::All()) {
        if (figure.Name.find(filter) == std::string::npos)
            continue;
        matched = true;
        sound &= corvane::Report(figure);
    }
    if (!matched)
        fmt::print(stderr, "No figure matches '{}'.\n", filter);
    return matched && sound ? EXIT_SUCCESS : EXIT_FAILURE;
}
