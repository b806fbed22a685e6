/*
 * Claims a data folder under the conditions that should refuse it: a claim already held, no room
 * to write and a read-only folder. Refusal turns each attempt into a text, empty on success, and a
 * forked child makes the attempt where a second process is needed. Around each test the fixture
 * checks that the user's file in the folder survives and that no probe file stays behind.
 */
#include "game/ground/foundation/data_folder.h"

#include "base/files.h"
#include "base/format.h"
#include "support/log_capture.h"
#include "support/paths.h"
#include "support/read_only.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

namespace corvane {
namespace {

using testing::HasSubstr;

// The refusal's message, or nothing if the folder could be claimed.
std::string Refusal(const std::filesystem::path& folder) {
    try {
        // The claim ends with this block, so a successful attempt leaves the folder free for the
        // next.
        const DataFolderClaim claim(folder);
        return "";
    } catch (const DataFolderError& refusal) {
        return refusal.what();
    }
}

// What another process is told when it tries for the folder.
std::string RefusalInAnotherProcess(const TempDir& root, const std::filesystem::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        // The child has its own copy of memory, so its answer travels through a file.
        Files::WriteText(root / "refusal", Refusal(folder));
        // Leaves without running destructors, so the child does not carry on with the test or
        // clean up folders its parent still uses.
        _exit(0);
    }
    int status = 0;
    // The file is complete only once the child has ended.
    waitpid(child, &status, 0);
    return Files::ReadText(root / "refusal");
}

class DataFolder : public testing::Test {
protected:
    DataFolder() { Files::WriteText(_folder / "files/preferences", "kept"); }
    ~DataFolder() override {
        EXPECT_EQ(Files::ReadText(_folder / "files/preferences"), "kept");
        EXPECT_FALSE(std::filesystem::exists(_folder / ".room")) << "the room check leaves nothing behind";
    }

    TempDir _root;
    // Built from _root, which therefore has to be declared first.
    std::filesystem::path _folder = _root / "data";
    LogCapture _log;
};

TEST_F(DataFolder, ASecondClientIsRefusedUntilTheFirstEnds) {
    // Optional, so that the claim can be ended in the middle of the test.
    std::optional<DataFolderClaim> first(std::in_place, _folder);
    EXPECT_THAT(RefusalInAnotherProcess(_root, _folder),
                HasSubstr(Args("Another Corvane (process {0}) is already running on the data folder {1}. Close it "
                               "first, or start this one with --data-dir",
                               getpid(), _folder)));
    // The process that holds the claim is refused a second one as well.
    EXPECT_THAT(Refusal(_folder), HasSubstr("is already running"));
    EXPECT_TRUE(_log.Has("[DataFolder] Another Corvane"));
    first.reset();
    EXPECT_EQ(RefusalInAnotherProcess(_root, _folder), "");
    EXPECT_EQ(Refusal(_folder), "");
}

// The process may write no more than a kilobyte to a file, as on a disk with that little left.
TEST_F(DataFolder, AFullDiskIsRefused) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    limit.rlim_cur = 1024;
    // By default this signal ends the process when a file passes the limit. Ignored, it lets the
    // write fail with an error, so it has to be set before the limit.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string refusal = Refusal(_folder);
    // Only the soft limit was lowered, so it may be raised again. That happens before the checks,
    // whose own output might go to a file.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_THAT(refusal, HasSubstr(Args("The disk of Corvane's data folder {0} is full", _folder)));
    EXPECT_THAT(refusal, HasSubstr("Free some space"));
    EXPECT_EQ(Refusal(_folder), "") << "the claim of the refused start is gone";
}

TEST_F(DataFolder, AReadOnlyFolderIsRefused) {
    // The match stops at the bracket, leaving the reason given inside it open.
    EXPECT_THAT(InReadOnlyFolder(_folder, [&] { return Refusal(_folder); }),
                HasSubstr(Args("Corvane cannot write to its data folder {0} (", _folder)));
}

} // namespace
} // namespace corvane
