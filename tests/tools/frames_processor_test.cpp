// A flight's frames keep a processor of their own: the threads that the frames' thread starts go to the others, and one
// that a library starts with attributes of its own, which takes its starter's processors instead, fails the flight,
// unless the frames' thread stood beside the frames as it started it.

#include "base/error.h"
#include "bench/figure.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// A thread started as a library starts one, with attributes of its own (its stack's size), alive until it goes.
class LibraryThread {
public:
    LibraryThread() {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 1 << 20);
        _started = pthread_create(&_thread, &attributes, &Wait, this) == 0;
        pthread_attr_destroy(&attributes);
    }
    ~LibraryThread() {
        _stop = true;
        if (_started)
            pthread_join(_thread, nullptr);
    }
    LibraryThread(const LibraryThread&) = delete;
    LibraryThread& operator=(const LibraryThread&) = delete;

    bool Started() const { return _started; }

private:
    static void* Wait(void* self) {
        while (!static_cast<LibraryThread*>(self)->_stop)
            std::this_thread::sleep_for(1ms);
        return nullptr;
    }

    pthread_t _thread{};
    bool _started = false;
    std::atomic<bool> _stop = false;
};

TEST(FramesProcessor, OnlyAThreadStartedWithAttributesOfItsOwnBesideTheFramesFailsTheFlight) {
    const std::vector<int> given = OwnProcessors();
    if (given.size() < 2)
        GTEST_SKIP() << "the frames need a processor of their own";
    // In a thread of its own, which the frames' processor holds.
    std::thread([&] {
        RunFramesOn(given.back());
        EXPECT_EQ(FramesRunOn(), given.back());
        {
            std::atomic<bool> stop = false;
            std::jthread client([&stop] {
                while (!stop)
                    std::this_thread::sleep_for(1ms);
            });
            EXPECT_NO_THROW(CheckFramesRanAlone("the flight")) << "a thread started without attributes";
            stop = true;
        }
        {
            const LibraryThread library;
            ASSERT_TRUE(library.Started());
            EXPECT_THROW(CheckFramesRanAlone("the flight"), StateError);
        }
        {
            std::optional<LibraryThread> library;
            {
                const BesideTheFrames beside;
                library.emplace();
            }
            ASSERT_TRUE(library->Started());
            EXPECT_NO_THROW(CheckFramesRanAlone("the flight")) << "a thread started beside the frames";
            EXPECT_EQ(OwnProcessors(), std::vector<int>{given.back()}) << "the frames' thread has its processor again";
        }
        StartThreadsOn({});
    }).join();
}

// Two devices, the disk's completions all sent to processor 3 and a network's queues to the first two, beside the
// processors' own interrupts, which are not the devices' and count for nothing.
constexpr const char* Interrupts = R"(           CPU0       CPU1       CPU2       CPU3       CPU4
  36:          0          0          0   18885373          0  PCI-MSIX-0000:00:02.0    1-edge      virtio1-req.0
  42:     277052          0          0          0          0  PCI-MSIX-0000:00:04.0    2-edge      virtio3-tx
  43:          0         12          0          0          0  PCI-MSIX-0000:00:04.0    3-edge      virtio3-rx
 LOC:   13599708   13510382   99999999   14227680   99999999  Local timer interrupts
 ERR:          0
)";

TEST(FramesProcessor, TheWorkComparedRunsOnTheProcessorThatTheDevicesInterruptLeast) {
    const struct {
        std::vector<int> Given;
        int Quietest;
    } cases[] = {
        {{0, 1, 2, 3, 4}, 4}, // the last of the two that no device interrupts
        {{0, 1, 3}, 1},       // fewer than the network's other queue and the disk
        {{0, 3}, 0},          // the network's queue rather than the disk
        {{1, 2}, 2},          // no device's, though the processors' own interrupts take it most
        {{3}, -1},            // a processor alone cannot be kept apart
        {{}, -1},
    };
    for (const auto& each : cases) {
        std::istringstream table(Interrupts);
        EXPECT_EQ(QuietestProcessor(each.Given, table), each.Quietest) << testing::PrintToString(each.Given);
    }
    // The quietest first, and never all: one is left for the rest of the figure's work.
    const struct {
        std::vector<int> Given;
        size_t Count;
        std::vector<int> Quietest;
    } several[] = {
        {{0, 1, 2, 3, 4}, 2, {4, 2}},
        {{0, 1, 2, 3, 4}, 3, {4, 2, 1}},
        {{0, 3}, 2, {0}},
        {{3}, 2, {}},
    };
    for (const auto& each : several) {
        std::istringstream table(Interrupts);
        EXPECT_EQ(QuietestProcessors(each.Given, each.Count, table), each.Quietest)
            << testing::PrintToString(each.Given) << " " << each.Count;
    }
    // On this machine: one of those given.
    const std::vector<int> given = OwnProcessors();
    if (given.size() >= 2)
        EXPECT_NE(std::ranges::find(given, QuietestProcessor(given)), given.end());
}

} // namespace
} // namespace corvane
