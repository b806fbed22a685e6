#include "base/block_pool.h"

#include "support/allocations.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// Sizes at the edges of the shelves: the first and last of the small steps, the first of the large ones, and the
// largest block.
class BlockPoolSizes : public testing::TestWithParam<size_t> {};

TEST_P(BlockPoolSizes, ABlockGivenBackIsHandedOutAgainWithoutTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    const size_t size = GetParam();
    void* first = BlockPool::Take(size);
    // The whole size is the caller's.
    std::memset(first, 0xab, size);
    BlockPool::Give(first, size);
    void* again = nullptr;
    EXPECT_EQ(AllocationsOf([&] { again = BlockPool::Take(size); }), 0u);
    EXPECT_EQ(again, first);
    BlockPool::Give(again, size);
}

INSTANTIATE_TEST_SUITE_P(Shelves, BlockPoolSizes,
                         testing::Values(size_t{1}, size_t{16}, size_t{17}, BlockPool::SmallBlocks,
                                         BlockPool::SmallBlocks + 1, BlockPool::SmallBlocks + 40,
                                         BlockPool::LargestBlock));

// A block of one size is never handed out for a larger one of the next shelf, on either side of the small blocks' end.
TEST(BlockPool, ShelvesKeepTheirSizesApart) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    for (const size_t size : {size_t{16}, BlockPool::SmallBlocks, BlockPool::SmallBlocks + 32}) {
        void* small = BlockPool::Take(size);
        BlockPool::Give(small, size);
        void* larger = BlockPool::Take(size + 1);
        EXPECT_NE(larger, small) << size;
        std::memset(larger, 0, size + 1);
        BlockPool::Give(larger, size + 1);
    }
}

TEST(BlockPool, LargerBlocksGoToTheHeapAndBack) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    const size_t size = BlockPool::LargestBlock + 1;
    BlockPool::Give(BlockPool::Take(size), size);
    void* block = nullptr;
    EXPECT_EQ(AllocationsOf([&] { block = BlockPool::Take(size); }), 1u);
    BlockPool::Give(block, size);
}

// A shelf that runs dry takes several blocks at once, the more the more of that size there has been, so that numbers
// that keep climbing go to the heap now and then rather than at each new high. Each block is still one of its own.
TEST(BlockPool, ADryShelfIsFilledWithSeveralBlocksAtOnce) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    // A thread of its own starts with empty shelves.
    std::thread([] {
        constexpr size_t size = 200;
        std::vector<void*> blocks;
        blocks.reserve(512);
        int heapTrips = 0;
        for (int i = 0; i < 500; ++i)
            heapTrips += AllocationsOf([&] { blocks.push_back(BlockPool::Take(size)); }) > 0;
        EXPECT_LE(heapTrips, 30);
        for (void* block : blocks)
            std::memset(block, 0x5a, size);
        std::vector<void*> apart = blocks;
        std::ranges::sort(apart);
        EXPECT_EQ(std::ranges::adjacent_find(apart), apart.end());
        for (void* block : blocks)
            BlockPool::Give(block, size);
    }).join();
}

// A block may be given back on another thread, which then hands it out itself, and a thread's blocks are let go when
// it ends.
TEST(BlockPool, ABlockGivenBackOnAnotherThreadServesThatThread) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    for (const size_t size : {size_t{48}, BlockPool::LargestBlock}) {
        void* block = BlockPool::Take(size);
        void* again = nullptr;
        std::thread([&] {
            BlockPool::Give(block, size);
            again = BlockPool::Take(size);
            BlockPool::Give(again, size);
        }).join();
        EXPECT_EQ(again, block) << size;
    }
}

// Blocks that one thread takes and another gives back, as a connection's thread hands what it read to the main one, go
// back to the heap beyond a refill's worth on a thread that made none of that size: over hours of play they would
// otherwise pile up on its shelf while the thread that takes them goes to the heap for new ones.
TEST(BlockPool, BlocksTakenOnAnotherThreadDoNotPileUpWhereTheyAreGivenBack) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    constexpr size_t size = 464;
    constexpr size_t count = 4000;
    std::vector<void*> blocks;
    blocks.reserve(count);
    for (size_t i = 0; i < count; ++i)
        blocks.push_back(BlockPool::Take(size));
    std::thread([&] {
        const size_t before = mallinfo2().uordblks;
        for (void* block : blocks)
            BlockPool::Give(block, size);
        const size_t after = mallinfo2().uordblks;
        const size_t kept = BlockPool::RefillBytes / size + 1;
        EXPECT_GE(before, after + (count - kept) * size) << "the live heap before and after, in bytes";
    }).join();
}

} // namespace
} // namespace corvane
