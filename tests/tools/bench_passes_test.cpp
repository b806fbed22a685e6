// The bench reads each figure of times twice, one pass straight after the other, and only then runs the figures of
// amounts: after their minutes of battles and soaks the timed figures read slower, so that a second pass behind them
// would read the machine they left, not the one the first pass read. The count of the times that agree comes last.

#include "support/child_process.h"
#include "support/paths.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(BenchPasses, BothReadingsOfTheTimesComeBeforeTheAmountsAndTheirCountLast) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the figures are too slow under the address sanitizer";
    if (!std::filesystem::exists(BuildFolder() / "bin" / "corvane-bench"))
        GTEST_SKIP() << "this build has no bench";
    // Two figures of times, physics_vs_box2d and physics_vs_floor, and one of amounts, physics_allocations.
    const TempDir folder;
    ChildProcess bench({(BuildFolder() / "bin" / "corvane-bench").string(), "physics"}, folder / "bench.log");
    std::vector<std::string> lines;
    for (const auto deadline = std::chrono::steady_clock::now() + 480s;
         !bench.Ended() && std::chrono::steady_clock::now() < deadline;) {
        while (const std::optional<std::string> line = bench.NextLine())
            lines.push_back(*line);
        std::this_thread::sleep_for(50ms);
    }
    while (const std::optional<std::string> line = bench.NextLine())
        lines.push_back(*line);
    if (!bench.Ended())
        bench.Kill();
    ASSERT_TRUE(bench.Ended(true) && bench.Succeeded()) << bench.LogTail(40);

    const auto first = [&](std::string_view start) {
        return std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(start); }) -
               lines.begin();
    };
    const auto last = [&](std::string_view start) {
        const auto found = std::ranges::find_if(lines.rbegin(), lines.rend(),
                                                [&](const std::string& l) { return l.starts_with(start); });
        return found == lines.rend() ? -1 : lines.rend() - found - 1;
    };
    const auto size = static_cast<std::ptrdiff_t>(lines.size());
    const std::ptrdiff_t amounts = first("physics_allocations ");
    ASSERT_LT(amounts, size) << "the figure of amounts printed nothing";
    ASSERT_LT(first("physics_vs_box2d.again "), size) << "the times were not read again";
    ASSERT_LT(first("physics_vs_floor.again "), size);
    EXPECT_LT(last("physics_vs_floor.again "), amounts) << "a second reading was taken after the amounts";
    EXPECT_LT(last("physics_vs_box2d.again "), amounts);
    EXPECT_LT(last("physics_vs_box2d "), first("physics_vs_box2d.again "));
    ASSERT_GE(size, 2);
    EXPECT_TRUE(lines[lines.size() - 2].starts_with("readings_compared ")) << lines[lines.size() - 2];
    EXPECT_TRUE(lines.back().starts_with("readings_that_disagree ")) << lines.back();
}

} // namespace
} // namespace corvane
