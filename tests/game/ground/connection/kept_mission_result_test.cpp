#include "game/ground/connection/data/kept_mission_result.h"

#include "base/files.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "platform/device/desktop_device.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

constexpr PlayerId KeptPilot(7);
constexpr PlayerId OtherPilot(8);

MissionResultData KeptResultOf(uint64_t flight, int32_t coins) {
    MissionResultData result;
    result.Flight = flight;
    result.Coins = coins;
    return result;
}

class KeptMissionResultFile : public testing::Test {
protected:
    KeptMissionResultFile() { PlatformTools::SetDevice(Make<DesktopDevice>("", _root.Path(), "1")); }
    ~KeptMissionResultFile() override { LocalStorageBase::UnloadAll(); }

    // As a new start of the game reads it.
    static void Restart() { LocalStorageBase::UnloadAll(); }

    TempDir _root;
    std::filesystem::path _file = _root / "files/KeptMissionResult";
    LogCapture _log;
};

// The threads of this process, by the kernel's count.
size_t ThreadsNow() {
    size_t threads = 0;
    for ([[maybe_unused]] const auto& thread : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads;
}

// A battle's load makes the file ready, so that the battle's end, which keeps its result in a frame of play, starts no
// thread to write it; what it keeps lands all the same.
TEST_F(KeptMissionResultFile, MadeReadyTheBattlesEndStartsNoThreadToKeepItsResult) {
    KeptMissionResult::MakeReady();
    const size_t ready = ThreadsNow();
    KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
    EXPECT_EQ(ThreadsNow(), ready) << "threads started as the result was kept";
    KeptMissionResult::WaitUntilKept();
    Restart();
    ASSERT_TRUE(KeptMissionResult::Of(KeptPilot));
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Flight, 5u);
}

// Two accounts on one device: each one's result waits for that account alone, and neither writes over the other.
TEST_F(KeptMissionResultFile, EachAccountOnTheDeviceKeepsItsOwnResult) {
    KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
    KeptMissionResult::Keep(OtherPilot, KeptResultOf(6, 70));
    Restart();
    ASSERT_TRUE(KeptMissionResult::Of(KeptPilot));
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Flight, 5u);
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Coins, 40);
    ASSERT_TRUE(KeptMissionResult::Of(OtherPilot));
    EXPECT_EQ(KeptMissionResult::Of(OtherPilot)->Flight, 6u);
    EXPECT_FALSE(KeptMissionResult::Of(PlayerId(9)));

    // An answer lets go of its own account's flight only.
    KeptMissionResult::Forget(KeptPilot, 6);
    KeptMissionResult::Forget(OtherPilot, 5);
    EXPECT_TRUE(KeptMissionResult::Of(KeptPilot));
    EXPECT_TRUE(KeptMissionResult::Of(OtherPilot));
    KeptMissionResult::Forget(KeptPilot, 5);
    Restart();
    EXPECT_FALSE(KeptMissionResult::Of(KeptPilot));
    EXPECT_EQ(KeptMissionResult::Of(OtherPilot)->Flight, 6u);

    // A later battle of the same account takes the place of its last.
    KeptMissionResult::Keep(OtherPilot, KeptResultOf(11, 3));
    EXPECT_EQ(KeptMissionResult::Of(OtherPilot)->Flight, 11u);
}

// The battle's end keeps its result behind the frame, and the request keeps it again: whatever was asked last is what
// the next start reads, whole, however the writes and a restart fall; and a game killed in the middle of a write
// leaves the last whole file, never a part of the new one.
TEST_F(KeptMissionResultFile, TheLastResultAskedForIsWhatTheNextStartReads) {
    KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
    KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
    KeptMissionResult::Keep(OtherPilot, KeptResultOf(6, 70));
    KeptMissionResult::Forget(OtherPilot, 6);
    KeptMissionResult::Keep(KeptPilot, KeptResultOf(9, 41));
    Restart();
    ASSERT_TRUE(KeptMissionResult::Of(KeptPilot));
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Flight, 9u);
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Coins, 41);
    EXPECT_FALSE(KeptMissionResult::Of(OtherPilot));

    // Once the sender has waited, the file itself holds it, before anything is sent.
    KeptMissionResult::Keep(OtherPilot, KeptResultOf(10, 2));
    KeptMissionResult::WaitUntilKept();
    const std::string whole = Files::ReadText(_file);
    EXPECT_NE(whole.find(R"("8":10)"), std::string::npos) << whole;

    // A kill in the middle of the next write leaves its draft beside the file, which is still the last whole one.
    Files::WriteText(_root / "files/.draft-99999-1", whole.substr(0, whole.size() / 2));
    Restart();
    ASSERT_TRUE(KeptMissionResult::Of(OtherPilot));
    EXPECT_EQ(KeptMissionResult::Of(OtherPilot)->Flight, 10u);
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Flight, 9u);
    EXPECT_FALSE(_log.Has("cannot be read"));
}

// A result whose write behind found the disk full is written again when the request keeps the same result before it
// goes out, so that the device holds it once there is room; it is not taken for kept because memory holds it.
TEST_F(KeptMissionResultFile, AResultThatDidNotFitIsWrittenWhenTheRequestKeepsItAgain) {
    EXPECT_FALSE(KeptMissionResult::Of(KeptPilot)) << "the file is made before the disk fills";
    {
        const FileSizeLimit full(16);
        KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
        KeptMissionResult::WaitUntilKept();
    }
    EXPECT_TRUE(_log.Has("Can't apply storage"));
    KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
    KeptMissionResult::WaitUntilKept();
    Restart();
    ASSERT_TRUE(KeptMissionResult::Of(KeptPilot));
    EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Flight, 5u);
}

// A file that was damaged or left half-written never stops the start, and what cannot be read is let go, so that it is
// not tried again at every start.
TEST_F(KeptMissionResultFile, AnUnreadableFileIsLetGoWithoutACrash) {
    const std::string entry = [this] {
        KeptMissionResult::Keep(KeptPilot, KeptResultOf(5, 40));
        KeptMissionResult::WaitUntilKept();
        return Files::ReadText(_file);
    }();
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", entry.substr(0, entry.size() / 2)},
        {"not JSON", "\x01\x02 nothing"},
        {"a result that is no request", R"({"_flights":{"7":5},"_results":{"7":"{\"x\":1"}})"},
        {"a result of another flight",
         std::string(R"({"_flights":{"7":9},"_results":)") + entry.substr(entry.find(R"({"7":")"))},
        {"a flight without its result", R"({"_flights":{"7":5},"_results":{}})"},
        {"a result without its flight",
         std::string(R"({"_flights":{},"_results":)") + entry.substr(entry.find(R"({"7":")"))},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        Files::WriteText(_file, broken.text);
        Restart();
        EXPECT_FALSE(KeptMissionResult::Of(KeptPilot));
        Restart();
        EXPECT_FALSE(KeptMissionResult::Of(KeptPilot)) << "what could not be read stays let go";
        // The file works on as before.
        KeptMissionResult::Keep(KeptPilot, KeptResultOf(12, 1));
        Restart();
        ASSERT_TRUE(KeptMissionResult::Of(KeptPilot));
        EXPECT_EQ(KeptMissionResult::Of(KeptPilot)->Flight, 12u);
    }
}

} // namespace
} // namespace corvane
