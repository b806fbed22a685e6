#include "figure.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <set>

namespace corvane {
namespace {

std::vector<Figure>& Registered() {
    static std::vector<Figure> figures;
    return figures;
}

std::string& CurrentName() {
    static std::string name;
    return name;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

std::set<std::string, std::less<>>& MarkedAmounts() {
    static std::set<std::string, std::less<>> names;
    return names;
}

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

const std::vector<std::string>& FigureArguments() {
    return Arguments();
}

void SetFigureArguments(std::vector<std::string> arguments) {
    Arguments() = std::move(arguments);
}

Figure::Figure(std::string name, std::string unit, std::function<double()> measure, std::vector<std::string> also)
    : Name(std::move(name)), Unit(std::move(unit)), Measure(std::move(measure)), Also(std::move(also)) {
    Registered().push_back(*this);
}

const std::vector<Figure>& Figure::All() {
    return Registered();
}

std::string_view Figure::Current() {
    return CurrentName();
}

void Figure::SetCurrent(std::string_view name) {
    CurrentName() = name;
}

bool Figure::Matches(std::string_view text) const {
    return Name.find(text) != std::string::npos ||
           std::ranges::any_of(Also, [&](const std::string& also) { return also.find(text) != std::string::npos; });
}

bool Figure::Timed() const {
    constexpr std::string_view amounts[] = {"allocations", "calls", "B/s", "MB", "kB"};
    return std::ranges::find(amounts, Unit) == std::end(amounts) && !MarkedAmounts().contains(Name);
}

bool Figure::ReadsAmounts(std::string_view name) {
    MarkedAmounts().emplace(name);
    return true;
}

void Tell(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.6g} {}\n", name, value, unit);
    std::fflush(stdout);
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TimeRatio(const std::function<void()>& ours, const std::function<void()>& baseline, int rounds) {
    ours();
    baseline();
    std::vector<double> ratios(rounds);
    std::vector<double> oursSeconds(rounds);
    std::vector<double> baselineSeconds(rounds);
    for (int round = 0; round < rounds; ++round) {
        const auto i = static_cast<size_t>(round);
        if (round % 2 == 0) {
            oursSeconds[i] = SecondsOf(ours);
            baselineSeconds[i] = SecondsOf(baseline);
        } else {
            baselineSeconds[i] = SecondsOf(baseline);
            oursSeconds[i] = SecondsOf(ours);
        }
        ratios[i] = oursSeconds[i] / baselineSeconds[i];
    }
    if (!Figure::Current().empty()) {
        Tell(fmt::format("{}.ours", Figure::Current()), Median(oursSeconds), "s");
        Tell(fmt::format("{}.baseline", Figure::Current()), Median(baselineSeconds), "s");
    }
    return Median(ratios);
}

} // namespace corvane
