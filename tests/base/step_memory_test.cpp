#include "base/heap_pages.h"
#include "base/pass_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;

class PassClockTest : public ::testing::Test {
protected:
    void SetUp() override { PassClock::Reset(); }
    void TearDown() override {
        PassClock::SetEnabled(false);
        PassClock::Reset();
    }
};

TEST_F(PassClockTest, CountsOnlyWhileOnAndOnlyItsOwnPass) {
    {
        const PassClock::Scope off(StepPass::Moves);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(PassClock::Time(StepPass::Moves), PassClock::Clock::duration{});

    PassClock::SetEnabled(true);
    {
        const PassClock::Scope on(StepPass::Moves);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_GE(PassClock::Time(StepPass::Moves), 1ms);
    EXPECT_EQ(PassClock::Time(StepPass::Bullets), PassClock::Clock::duration{});

    PassClock::Reset();
    EXPECT_EQ(PassClock::Time(StepPass::Moves), PassClock::Clock::duration{});
}

// A pass that began while the clock was off has no start to count from, even if the clock is on when it ends.
TEST_F(PassClockTest, PassBegunWhileOffCountsNothing) {
    {
        const PassClock::Scope begun(StepPass::Renderers);
        PassClock::SetEnabled(true);
    }
    EXPECT_EQ(PassClock::Time(StepPass::Renderers), PassClock::Clock::duration{});
}

// The mapping that holds an address, as the kernel lists it: its first line, which ends in its name, and its flags.
struct Mapping {
    std::string Header;
    std::string Flags;
};

Mapping MappingAt(uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    Mapping found;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0;
        unsigned long to = 0;
        char dash = 0;
        // A mapping's first line begins with its range; the lines about it begin with a name and a colon.
        if (std::istringstream range(line); !line.empty() && line.find(':') > line.find('-') &&
                                            range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = address >= from && address < to;
            if (inside)
                found.Header = line;
        } else if (inside && line.starts_with("VmFlags:")) {
            found.Flags = line;
            return found;
        }
    }
    return {};
}

bool LargePagesOffered() {
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(enabled, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

// What is made after the request lands in memory advised for large pages: the reserve is taken ahead of it, and not
// left to grow later in pages that nobody advised.
TEST(HeapPagesTest, WhatIsMadeNextLandsInAdvisedMemory) {
    if (!LargePagesOffered())
        GTEST_SKIP() << "The system offers no large pages";
    HeapPages::Prefer();
    // Many small blocks, as a battle's objects are, and enough of them to leave what the heap held before.
    constexpr int blocks = 4096;
    std::vector<std::unique_ptr<char[]>> made;
    for (int i = 0; i < blocks; ++i)
        made.push_back(std::make_unique<char[]>(200));
    HeapPages::Follow();
    const Mapping mapping = MappingAt(reinterpret_cast<uintptr_t>(made.back().get()));
    // A sanitizer keeps a heap of its own, which nothing here advises.
    if (!mapping.Header.ends_with("[heap]"))
        GTEST_SKIP() << "The blocks do not come from the system's heap: " << mapping.Header;
    EXPECT_NE(mapping.Flags.find(" hg"), std::string::npos) << mapping.Flags;
}

} // namespace
} // namespace corvane
