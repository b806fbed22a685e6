// Usage: corvane-bench [--profile] [TEXT]
// Prints `name value unit` for each figure, or for those whose name contains TEXT. In a figure's own process, what
// follows its name is the figure's own (FigureArguments). Each figure runs in a process of its
// own, this binary started again on its whole name, whose lines come through this one. With --profile, the loop's calls
// are timed by area of work, and each figure's totals follow it on the standard error.

#include "alone.h"
#include "figure.h"
#include "game/ground/app/loop/profiler_samplers.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <tuple>
#include <vector>

namespace corvane {
namespace {

// In the figure's own process.
bool Report(const Figure& figure) {
    try {
        ProfilerSamplers::Reset();
        Figure::SetCurrent(figure.Name);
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

// From the bench's own process: passes on every line that the figure's process prints. A figure whose process cannot
// be started fails, and the run goes on to the next.
bool ReportAlone(const Figure& figure) {
    std::unique_ptr<AloneProcess> child;
    try {
        child = AloneProcess::OneFigure(figure.Name, ProfilerSamplers::Enabled() ? std::vector<std::string>{"--profile"}
                                                                                 : std::vector<std::string>{});
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} failed: {}\n", figure.Name, error.what());
        return false;
    }
    try {
        for (;;) {
            fmt::print("{}\n", child->Hear());
            std::fflush(stdout);
        }
    } catch (const std::exception&) {
        // Its output has ended.
    }
    return child->Finish();
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    const bool alone = corvane::RunsOneFigure();
    std::string_view filter;
    std::vector<std::string> rest;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--profile" && rest.empty())
            corvane::ProfilerSamplers::SetEnabled(true);
        else if (!named || !alone)
            std::tie(filter, named) = std::tuple(argv[i], true);
        else
            rest.emplace_back(argv[i]);
    }
    corvane::SetFigureArguments(std::move(rest));
    bool matched = false;
    bool sound = true;
    for (const corvane::Figure& figure : corvane::Figure::All()) {
        if (alone ? figure.Name != filter : !figure.Matches(filter))
            continue;
        matched = true;
        sound &= alone ? corvane::Report(figure) : corvane::ReportAlone(figure);
    }
    if (!matched)
        fmt::print(stderr, "No figure matches '{}'.\n", filter);
    return matched && sound ? EXIT_SUCCESS : EXIT_FAILURE;
}
