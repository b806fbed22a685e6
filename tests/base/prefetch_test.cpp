#include "base/prefetch.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Heap objects start on 16 bytes, rarely on a line's edge: the lines asked for must reach the range's last byte.
TEST(Prefetch, CoversEveryLineOfTheRangeWhereverItStarts) {
    struct Case {
        uintptr_t Address;
        size_t Bytes;
        size_t Lines;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{0, 0, 1}, Case{0, 64, 1}, Case{0, 65, 2}, Case{48, 16, 1},
                          Case{48, 17, 2}, Case{48, 64, 2}, Case{16, 128, 3}, Case{63, 2, 2}, Case{640, 128, 2}})
        EXPECT_EQ(LinesSpanned(c.Address, c.Bytes), c.Lines) << c.Address << " + " << c.Bytes;
}

} // namespace
} // namespace corvane
