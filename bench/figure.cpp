#include "figure.h"

#include <algorithm>
#include <chrono>

namespace corvane {
namespace {

std::vector<Figure>& Registered() {
    static std::vector<Figure> figures;
    return figures;
}

} // namespace

Figure::Figure(std::string name, std::string unit, std::function<double()> measure)
    : Name(std::move(name)), Unit(std::move(unit)), Measure(std::move(measure)) {
    Registered().push_back(*this);
}

const std::vector<Figure>& Figure::All() {
    return Registered();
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
    for (double& ratio : ratios) {
        const double seconds = SecondsOf(ours);
        ratio = seconds / SecondsOf(baseline);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios.at(ratios.size() / 2);
}

} // namespace corvane
