#pragma once

#include <cstddef>

namespace corvane {

// Memory for small objects that are made and dropped in great numbers, such as the counts behind objects, the bonuses
// and effects of hits, and tweens: a block that was given back is handed out again, by size, instead of asking the
// heap. Each thread keeps blocks of its own; a block may be given back on another thread than the one it came from. The
// object built in a block is a new one each time; only the memory is reused.
//
// A class takes its memory from here with
//
//     static void* operator new(size_t size) { return BlockPool::Take(size); }
//     static void operator delete(void* block, size_t size) { BlockPool::Give(block, size); }
namespace BlockPool {

// The largest block the pool keeps; larger ones come from the heap and go back to it. Blocks up to SmallBlocks are
// kept in steps of 16 bytes, and in greater numbers than the larger ones, which go in steps of 32.
inline constexpr size_t SmallBlocks = 512;
inline constexpr size_t LargestBlock = 2 * SmallBlocks;

void* Take(size_t size);
void Give(void* block, size_t size) noexcept;

} // namespace BlockPool

} // namespace corvane
