#include "engine/graphics/texture.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

namespace corvane {
namespace {

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A picture's pixels are megabytes in one block. Once they are let go of, their pages are the system's again in that
// same call, however many such blocks came and went before it: nothing later has to hand them back, and no frame of
// play waits for that.
TEST(TextureMemory, PixelsLetGoOfAreHandedBackAtOnceEveryTime) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer keeps a heap of its own";
    constexpr int Side = 2048;
    constexpr int64_t Block = int64_t{Side} * Side * 4;
    const int64_t before = ResidentBytes();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::optional<Texture> page(std::in_place, Side, Side);
        ASSERT_GT(ResidentBytes(), before + Block * 3 / 4) << "the pixels are resident while the texture holds them";
        page.reset();
        EXPECT_LT(ResidentBytes(), before + Block / 4);
    }
}

} // namespace
} // namespace corvane
