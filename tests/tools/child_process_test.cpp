#include "support/child_process.h"

#include "support/paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace corvane {
namespace {

void AwaitEnd(ChildProcess& child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!child.Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(child.Running());
}

// A child's failure report says how it ended, so that a crash never reads as a failed check or a hang.
TEST(ChildProcess, TellsHowItEnded) {
    const struct {
        const char* script;
        bool succeeded;
        const char* told;
    } cases[] = {
        {"echo said; exit 0", true, "it ended with exit code 0"},
        {"echo said; exit 3", false, "it ended with exit code 3"},
        {"echo said; kill -SEGV $$", false, "it was ended by signal 11 (Segmentation fault)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.script);
        TempDir folder;
        ChildProcess child({"/bin/sh", "-c", each.script}, folder.Path() / "child.log");
        AwaitEnd(child);
        std::optional<std::string> line;
        for (int tries = 0; !line && tries < 100; ++tries)
            line = child.NextLine();
        EXPECT_EQ(line, "said");
        EXPECT_EQ(child.Succeeded(), each.succeeded);
        EXPECT_FALSE(child.WasKilled());
        EXPECT_EQ(child.HowItEnded(), each.told);
        EXPECT_TRUE(child.LogTail().ends_with(std::string("--- ") + each.told + "\n")) << child.LogTail();
    }
}

TEST(ChildProcess, AKilledChildIsToldApartFromOneThatCrashed) {
    TempDir folder;
    ChildProcess child({"/bin/sh", "-c", "sleep 30"}, folder.Path() / "child.log");
    EXPECT_EQ(child.HowItEnded(), "it has not ended");
    child.Kill();
    ASSERT_TRUE(child.Ended(true));
    EXPECT_TRUE(child.WasKilled());
    EXPECT_FALSE(child.Succeeded());
    EXPECT_EQ(child.HowItEnded(), "it was ended by signal 9 (Killed), as it was told");
}

// The soak starts a mortal slot again under its name and keeps all its lives in one log; the co-op pair's folder of
// logs outlives a run, and a crash's tail must not be an earlier run's.
TEST(ChildProcess, ALogIsAddedToOrBegunAnew) {
    for (const auto& [kept, tail] :
         {std::pair(ChildProcess::Log::Added, "first\nsecond\n"), std::pair(ChildProcess::Log::Fresh, "second\n")}) {
        TempDir folder;
        for (const char* run : {"first", "second"}) {
            ChildProcess child({"/bin/sh", "-c", std::string("echo ") + run + " >&2"}, folder.Path() / "child.log",
                               kept);
            AwaitEnd(child);
            if (std::string_view(run) == "second")
                EXPECT_TRUE(child.LogTail().starts_with(std::string(tail) + "--- its output ends:\n"))
                    << child.LogTail();
        }
    }
}

// A failure logged long before the end still reaches the report, with what came just before it; the lines of the
// tail are not told twice.
TEST(ChildProcess, ATroubleFarAboveTheTailIsKeptWithItsContext) {
    TempDir folder;
    ChildProcess child({"/bin/sh", "-c",
                        "echo calm >&2; echo cause >&2; echo 'Error: Null reference' >&2; "
                        "for i in $(seq 1 50); do echo line$i >&2; done; echo 'Error: late' >&2; "
                        "echo 'a.cpp:3: Failure'; exit 1"},
                       folder.Path() / "child.log");
    AwaitEnd(child);
    while (child.NextLine()) {
    }
    const std::string tail = child.LogTail(5);
    EXPECT_NE(tail.find("--- its 1 troubles before the tail"), std::string::npos) << tail;
    EXPECT_NE(tail.find("calm\ncause\nError: Null reference\nline1\nline2\nline3\n--- its log ends:\n"
                        "line47\nline48\nline49\nline50\nError: late\n"),
              std::string::npos)
        << tail;
    EXPECT_NE(tail.find("--- the failures that it told:\na.cpp:3: Failure\n"), std::string::npos) << tail;
}

} // namespace
} // namespace corvane
