// Usage: corvane-bench [--profile] [--once] [TEXT]
// Prints `name value unit` for each figure, or for those whose name contains TEXT. In a figure's own process, what
// follows its name is the figure's own (FigureArguments). Each figure runs in a process of its
// own, this binary started again on its whole name, whose lines come through this one. With --profile, the loop's calls
// are timed by area of work, and each figure's totals follow it on the standard error.
//
// The figures of times (Figure::Timed) run first, each alone. Then each is read again, alone as before, and each of its
// times (and ratios of times) is printed again beside the first as `<name>.again`; one further apart than a tenth is
// marked `<name>.disagrees <per cent> %`. The two readings of a time are taken one pass after the other, with nothing
// between them, but for a figure that takes its second reading itself at the same moment as its first (TellAgain),
// which is not run again: the figures of amounts (allocations, draw calls, bytes, memory) come last, side by side,
// since no load moves them, and a timed pass after their minutes of battles, soaks and co-op pairs read slower than one
// before them on the quiet machine. Their lines follow once all have ended, and the last lines, `readings_compared` and
// `readings_that_disagree`, count the times that disagree. --once runs each figure once: those that take their second
// reading beside their first still tell and count it. The standard error tells how long each figure's process took.

#include "alone.h"
#include "figure.h"
#include "game/ground/app/loop/profiler_samplers.h"
#include "readings.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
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

// From the bench's own process: passes on every line that the figure's process prints, unless it is told to keep
// them, and gives them back. The lines of a second reading that the figure took itself (TellAgain) are not passed on
// but kept in `again`. A figure whose process cannot be started or fails gives nothing, and the run goes on to the
// next. The standard error tells how long it took, with the note.
std::optional<std::vector<Reading>> ReportAlone(const Figure& figure, bool passOn, std::string_view note = {},
                                                std::vector<Reading>* again = nullptr) {
    std::unique_ptr<AloneProcess> child;
    const auto started = std::chrono::steady_clock::now();
    try {
        child = AloneProcess::OneFigure(figure.Name, ProfilerSamplers::Enabled() ? std::vector<std::string>{"--profile"}
                                                                                 : std::vector<std::string>{});
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} failed: {}\n", figure.Name, error.what());
        return std::nullopt;
    }
    std::vector<Reading> readings;
    try {
        for (;;) {
            const std::string line = child->Hear();
            if (line.starts_with(AgainMark)) {
                if (const std::optional<Reading> reading = ReadingOf(std::string_view(line).substr(AgainMark.size()));
                    reading && again)
                    again->push_back(*reading);
                continue;
            }
            if (const std::optional<Reading> reading = ReadingOf(line))
                readings.push_back(*reading);
            if (passOn) {
                fmt::print("{}\n", line);
                std::fflush(stdout);
            }
        }
    } catch (const std::exception&) {
        // Its output has ended.
    }
    const bool sound = child->Finish();
    fmt::print(stderr, "{} took {:.1f} s{}\n", figure.Name,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), note);
    return sound ? std::optional(std::move(readings)) : std::nullopt;
}

// Figures of amounts, which the machine's load does not move, each in a process of its own and all at once; their
// lines follow in their order once all have ended. Returns whether all were sound.
bool ReportSideBySide(const std::vector<const Figure*>& figures) {
    std::vector<std::optional<std::vector<Reading>>> readings(figures.size());
    {
        std::vector<std::jthread> running;
        for (size_t i = 0; i < figures.size(); ++i)
            running.emplace_back(
                [&, i] { readings[i] = ReportAlone(*figures[i], false, ", beside the others of amounts"); });
    }
    bool sound = true;
    for (const std::optional<std::vector<Reading>>& figure : readings) {
        sound &= figure.has_value();
        for (const Reading& reading : figure.value_or(std::vector<Reading>{}))
            fmt::print("{} {:.6g} {}\n", reading.Name, reading.Value, reading.Unit);
    }
    std::fflush(stdout);
    return sound;
}

// A timed figure's first reading, and its second if the figure took that itself at the same time.
struct FirstReading {
    const Figure* Of = nullptr;
    std::vector<Reading> First;
    std::vector<Reading> Second;
};

// How the second readings of the times agreed with the first.
struct Tally {
    size_t Compared = 0;
    std::vector<Agreement> Disagreeing;
    bool Sound = true;
};

// The second reading of each timed figure, straight after all the first (or the one that the figure took beside its
// first): beside each of its times, the same time read again, as `<name>.again`, and each that is further than a tenth
// from the first as `<name>.disagrees`, by how much in per cent. Whether the second readings could all be made is the
// tally's. Read once, only the figures that took their second reading beside their first tell it, since it is there.
Tally ReadAgain(const std::vector<FirstReading>& firsts, bool once) {
    Tally tally;
    for (const auto& [figure, first, taken] : firsts) {
        if (once && taken.empty())
            continue;
        const std::optional<std::vector<Reading>> second =
            taken.empty() ? ReportAlone(*figure, false, ", read again") : std::optional(taken);
        if (!taken.empty())
            fmt::print(stderr, "{} was read again beside its first reading, at the same time\n", figure->Name);
        if (!second) {
            tally.Sound = false;
            continue;
        }
        for (const Agreement& agreement : Compare(first, *second)) {
            ++tally.Compared;
            fmt::print("{}.again {:.6g} {}\n", agreement.Name, agreement.Second, agreement.Unit);
            if (agreement.Apart > MostApart) {
                fmt::print("{}.disagrees {:.3g} %\n", agreement.Name, agreement.Apart * 100);
                tally.Disagreeing.push_back(agreement);
            }
            std::fflush(stdout);
        }
    }
    return tally;
}

// The count of the times read twice and of those that disagree, as the last lines, and those on the standard error
// with both readings.
void ReportTally(const Tally& tally) {
    fmt::print("readings_compared {} readings\nreadings_that_disagree {} readings\n", tally.Compared,
               tally.Disagreeing.size());
    std::fflush(stdout);
    if (tally.Disagreeing.empty())
        return;
    fmt::print(stderr, "Read twice, {} of {} times are further apart than {:.0f} %:\n", tally.Disagreeing.size(),
               tally.Compared, MostApart * 100);
    for (const Agreement& agreement : tally.Disagreeing)
        fmt::print(stderr, "  {}: {:.6g} and {:.6g} {}, {:.3g} % apart\n", agreement.Name, agreement.First,
                   agreement.Second, agreement.Unit, agreement.Apart * 100);
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    const bool alone = corvane::RunsOneFigure();
    std::string_view filter;
    std::vector<std::string> rest;
    bool named = false;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--profile" && rest.empty())
            corvane::ProfilerSamplers::SetEnabled(true);
        else if (std::string_view(argv[i]) == "--once" && !alone)
            once = true;
        else if (!named || !alone)
            std::tie(filter, named) = std::tuple(argv[i], true);
        else
            rest.emplace_back(argv[i]);
    }
    corvane::SetFigureArguments(std::move(rest));
    const auto started = std::chrono::steady_clock::now();
    bool matched = false;
    bool sound = true;
    std::vector<corvane::FirstReading> timed;
    std::vector<const corvane::Figure*> amounts;
    // The figures of times first, each alone; then the times again; then those of amounts, side by side.
    for (const corvane::Figure& figure : corvane::Figure::All()) {
        if (alone ? figure.Name != filter : !figure.Matches(filter))
            continue;
        matched = true;
        if (alone) {
            sound &= corvane::Report(figure);
        } else if (!figure.Timed()) {
            amounts.push_back(&figure);
        } else {
            std::vector<corvane::Reading> again;
            std::optional<std::vector<corvane::Reading>> readings = corvane::ReportAlone(figure, true, {}, &again);
            sound &= readings.has_value();
            if (readings)
                timed.push_back({.Of = &figure, .First = std::move(*readings), .Second = std::move(again)});
        }
    }
    if (!matched)
        fmt::print(stderr, "No figure matches '{}'.\n", filter);
    std::optional<corvane::Tally> tally;
    if (!alone && !timed.empty()) {
        tally = corvane::ReadAgain(timed, once);
        sound &= tally->Sound;
    }
    if (!amounts.empty())
        sound &= corvane::ReportSideBySide(amounts);
    if (tally && (!once || tally->Compared > 0))
        corvane::ReportTally(*tally);
    if (!alone)
        fmt::print(stderr, "The bench took {:.1f} s\n",
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return matched && sound ? EXIT_SUCCESS : EXIT_FAILURE;
}
