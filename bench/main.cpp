// Usage: corvane-bench [TEXT]
// Prints `name value unit` for each figure, or for those whose name contains TEXT.

#include "figure.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace corvane {
namespace {

bool Report(const Figure& figure) {
    try {
        fmt::print("{} {:.6g} {}\n", figure.Name, figure.Measure(), figure.Unit);
        std::fflush(stdout);
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} failed: {}\n", figure.Name, error.what());
        return false;
    }
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    const std::string_view filter = argc > 1 ? argv[1] : "";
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
