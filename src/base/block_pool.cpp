#include "base/block_pool.h"

#include <algorithm>
#include <array>
#include <new>

// Under the address sanitizer every block goes back to the heap, so that a use after the end of an object is caught.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_BLOCK_POOL 0
#endif
#endif
#ifndef CORVANE_BLOCK_POOL
#define CORVANE_BLOCK_POOL 1
#endif

namespace corvane::BlockPool {

#if CORVANE_BLOCK_POOL

namespace {

constexpr size_t SmallStep = 16;
constexpr size_t LargeStep = 32;
constexpr size_t SmallShelves = SmallBlocks / SmallStep;
constexpr size_t Sizes = SmallShelves + (LargestBlock - SmallBlocks) / LargeStep;
// Blocks kept a size and thread; what is given back beyond goes to the heap.
constexpr size_t KeptSmallBlocks = 16384;
constexpr size_t KeptLargeBlocks = 1024;

struct FreeBlock {
    FreeBlock* Next;
};

struct Shelf {
    FreeBlock* First = nullptr;
    size_t Count = 0;
    size_t Made = 0; // Taken from the heap for it so far, which sets how many the next refill takes.
};

// Plain data, so that it stays readable while the thread's other objects are destroyed after its drain below.
struct Shelves {
    std::array<Shelf, Sizes> BySize;
    bool Closed = false;
};

thread_local Shelves shelves;

// Gives the thread's blocks back to the heap when it ends; later ones go straight to the heap.
struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
        shelves.Closed = true;
        for (Shelf& shelf : shelves.BySize)
            while (FreeBlock* block = shelf.First) {
                shelf.First = block->Next;
                ::operator delete(block);
            }
    }
};

thread_local Drain drain;

size_t ShelfOf(size_t size) {
    if (size <= SmallBlocks)
        return (size + SmallStep - 1) / SmallStep - 1;
    return SmallShelves + (size - SmallBlocks + LargeStep - 1) / LargeStep - 1;
}

// Always the shelf's whole size, since another thread may shelve the block once it is given back.
size_t ShelfSize(size_t index) {
    if (index < SmallShelves)
        return (index + 1) * SmallStep;
    return SmallBlocks + (index - SmallShelves + 1) * LargeStep;
}

size_t KeptOn(size_t index) {
    return index < SmallShelves ? KeptSmallBlocks : KeptLargeBlocks;
}

} // namespace

void* Take(size_t size) {
    if (size == 0 || size > LargestBlock)
        return ::operator new(size);
    const size_t index = ShelfOf(size);
    if (shelves.Closed)
        return ::operator new(ShelfSize(index));
    static_cast<void>(&drain); // Constructs the drain on the thread's first block.
    Shelf& shelf = shelves.BySize[index];
    if (FreeBlock* block = shelf.First) {
        shelf.First = block->Next;
        --shelf.Count;
        return block;
    }
    // Half again what it made so far, within the refill's bytes and what the shelf keeps. Each block is a heap block of
    // its own, so that one given back beyond the shelf's keep goes to the heap as it came.
    const size_t whole = ShelfSize(index);
    const size_t refill = std::clamp(shelf.Made / 2, size_t{1}, std::max(size_t{1}, RefillBytes / whole));
    void* taken = ::operator new(whole);
    shelf.Made += refill;
    for (size_t more = 1; more < refill && shelf.Count < KeptOn(index); ++more) {
        auto* spare = static_cast<FreeBlock*>(::operator new(whole));
        spare->Next = shelf.First;
        shelf.First = spare;
        ++shelf.Count;
    }
    return taken;
}

void Give(void* block, size_t size) noexcept {
    if (!block)
        return;
    static_cast<void>(&drain);
    if (size == 0 || size > LargestBlock || shelves.Closed) {
        ::operator delete(block);
        return;
    }
    const size_t index = ShelfOf(size);
    Shelf& shelf = shelves.BySize[index];
    // A thread keeps no more of a size than it has made itself, or a refill's worth: blocks that one thread takes and
    // another gives back, as the connection's threads hand what they read to the main one, would otherwise pile up on
    // the shelf of the thread that gives them back, which seldom needs them, while the one that takes them goes to the
    // heap for new ones each time.
    if (shelf.Count >= std::min(KeptOn(index), std::max(shelf.Made, RefillBytes / ShelfSize(index)))) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = shelf.First;
    shelf.First = free;
    ++shelf.Count;
}

#else

void* Take(size_t size) {
    return ::operator new(size);
}

void Give(void* block, size_t) noexcept {
    ::operator delete(block);
}

#endif

} // namespace corvane::BlockPool
