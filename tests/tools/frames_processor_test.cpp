// A flight's frames keep a processor of their own: the threads that the frames' thread starts go to the others, and one
// that a library starts with attributes of its own, which takes its starter's processors instead, fails the flight,
// unless the frames' thread stood beside the frames as it started it.

#include "base/error.h"
#include "bench/figure.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <optional>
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

} // namespace
} // namespace corvane
