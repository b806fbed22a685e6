#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace corvane {

// Calls `work(index)` for every index below `count` on all cores, and throws whatever one of the calls threw.
template <class Work>
void ParallelFor(size_t count, Work work) {
    std::atomic<size_t> next = 0;
    const auto drain = [&] {
        for (size_t index = next++; index < count; index = next++)
            work(index);
    };
    std::vector<std::future<void>> workers;
    for (size_t i = 1; i < std::min<size_t>(count, std::thread::hardware_concurrency()); ++i)
        workers.push_back(std::async(std::launch::async, drain));
    drain();
    for (std::future<void>& worker : workers)
        worker.get();
}

} // namespace corvane
