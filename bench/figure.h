#pragma once

#include "support/allocations.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

/// One line of `make bench`. A figure registers itself, so a source file of this folder only has to define it:
///
///     const Figure sortFigure("sort_vs_std", "ratio", [] { return TimeRatio(SortOurs, SortStandard); });
///
/// Its function throws if the code under measurement gave a wrong result, and the run then fails.
struct Figure {
    Figure(std::string name, std::string unit, std::function<double()> measure);

    static const std::vector<Figure>& All();

    std::string Name;
    std::string Unit;
    std::function<double()> Measure;
};

/// The time that one call takes.
double SecondsOf(const std::function<void()>& work);

/// The time of `ours` over that of `baseline`. Each is called once to warm up and then `rounds` times, in turn, so
/// that both meet the same load on the machine; the result is the median round's.
double TimeRatio(const std::function<void()>& ours, const std::function<void()>& baseline, int rounds = 21);

} // namespace corvane
