#pragma once

// What a figure's process printed, line by line, and how two readings of one figure in one run agree.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One line `name value unit` of the bench.
struct Reading {
    std::string Name;
    double Value = 0;
    std::string Unit;
};

// A line of the bench's form, or nothing for any other line.
std::optional<Reading> ReadingOf(std::string_view line);

// Whether the figure's line is a time, or a ratio of two times, which a second reading in the same run checks: counts
// (allocations, draw calls, frames, bytes) say the same on a busy machine, whereas a time says how busy it was.
bool IsTimed(const Reading& reading);

// How far apart two readings of one line are: the larger over the smaller, less one, so that 0.1 is 10 % either way.
// Two zeros agree; a zero beside any other value is infinitely apart.
double Apart(double first, double second);

// The two readings of one timed line of a figure.
struct Agreement {
    std::string Name;
    std::string Unit;
    double First = 0;
    double Second = 0;
    double Apart = 0;
};

// Every timed line of the first reading beside its line of the second; a line that the second lacks is infinitely
// apart, with a second reading of 0.
std::vector<Agreement> Compare(const std::vector<Reading>& first, const std::vector<Reading>& second);

// Readings that differ by more than this disagree.
inline constexpr double MostApart = 0.10;

} // namespace corvane
