// The screens' figure reads each screen's warm opening as the median of rounds that go through every screen in turn:
// a screen whose own work is slow reads slow, and the figure names it, while a moment in which the machine was slow
// meets one opening of a screen and is left out, and no warm opening reads an asset. It reads itself twice at once,
// and its second reading, which the bench takes in place of running it again, sees the same. The figure runs as the
// bench runs it, in the bench's program on its own name.

#include "support/child_process.h"
#include "support/paths.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(ScreenOpenFigure, AScreenSlowEachTimeReadsSlowAndOneSlowOpeningDoesNot) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "every screen's openings are too slow under the address sanitizer";
    if (!std::filesystem::exists(BuildFolder() / "bin" / "corvane-bench"))
        GTEST_SKIP() << "this build has no bench";
    const TempDir folder;
    // Far longer than either window's opening takes, even in the debug build; the one slow opening so long that a mean
    // of fifteen would read it.
    setenv("CORVANE_BENCH_ONE", "1", 1);
    ChildProcess bench({(BuildFolder() / "bin" / "corvane-bench").string(), "screen_open", "--slowed", "welcome_window",
                        "200", "--slowed-once", "rate_window", "4000"},
                       folder / "bench.log");
    unsetenv("CORVANE_BENCH_ONE");
    std::map<std::string, double, std::less<>> read;
    // A line of the second reading starts with its mark, which is kept in the name.
    const auto hear = [&](const std::string& line) {
        const std::string_view mark = "again: ";
        const bool again = line.starts_with(mark);
        char name[128];
        double value = 0;
        if (std::sscanf(line.c_str() + (again ? mark.size() : 0), "%127s %lf", name, &value) == 2)
            read[std::string(again ? mark : "") + name] = value;
    };
    for (const auto deadline = std::chrono::steady_clock::now() + 600s;
         !bench.Ended() && std::chrono::steady_clock::now() < deadline;) {
        while (const std::optional<std::string> line = bench.NextLine())
            hear(*line);
        std::this_thread::sleep_for(50ms);
    }
    while (const std::optional<std::string> line = bench.NextLine())
        hear(*line);
    if (!bench.Ended())
        bench.Kill();
    ASSERT_TRUE(bench.Ended(true) && bench.Succeeded()) << bench.LogTail(40);
    for (const std::string again : {"", "again: "}) {
        SCOPED_TRACE(again.empty() ? "the first reading" : "the second reading");
        ASSERT_TRUE(read.contains(again + "screen_open.welcome_window") &&
                    read.contains(again + "screen_open.rate_window") && read.contains(again + "screen_open") &&
                    read.contains(again + "screen_open_longest_frame"))
            << bench.LogTail(40);
        EXPECT_GE(read[again + "screen_open.welcome_window"], 200) << "a screen slow in every opening";
        EXPECT_LT(read[again + "screen_open.rate_window"], 200) << "a screen slow in one opening of fifteen";
        EXPECT_EQ(read[again + "screen_open"], read[again + "screen_open.welcome_window"])
            << "the figure is the slowest screen's";
    }
    // The tournament's first tap opens its news, and the next its table, for the first time: no warm opening.
    ASSERT_TRUE(read.contains("screen_open_warm_reads")) << bench.LogTail(40);
    EXPECT_EQ(read["screen_open_warm_reads"], 0) << "assets read by warm openings";
}

} // namespace
} // namespace corvane
