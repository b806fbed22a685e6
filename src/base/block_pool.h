#pragma once

#include <cstddef>
#include <cstdint>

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
//
// and a container or a shared_ptr with BlockPool::Allocator<T>.
//
// A shelf that runs dry is filled with several blocks at once, the more the more that size has been asked for, so that
// a battle whose numbers climb past what it held before goes to the heap in a few frames rather than in every one.
namespace BlockPool {

// The largest block the pool keeps; larger ones come from the heap and go back to it. Blocks up to SmallBlocks are
// kept in steps of 16 bytes, and in greater numbers than the larger ones, which go in steps of 32.
inline constexpr size_t SmallBlocks = 512;
inline constexpr size_t LargestBlock = 2 * SmallBlocks;

void* Take(size_t size);
void Give(void* block, size_t size) noexcept;

// The most that filling one shelf asks of the heap at once.
inline constexpr size_t RefillBytes = 8 * 1024;

template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {} // NOLINT(google-explicit-constructor)
    T* allocate(size_t count) { return static_cast<T*>(Take(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { Give(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

} // namespace BlockPool

} // namespace corvane
