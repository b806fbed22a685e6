// Counts allocations by standing in front of the C library's allocator, which `new` ends in as well.

#include "support/allocations.h"

#include <cerrno>

namespace {

thread_local size_t allocations = 0;
thread_local size_t allocatedBytes = 0;
thread_local corvane::AllocationWatcher watcher = nullptr;
thread_local bool watching = false;

void Watch(size_t bytes) {
    if (!watcher || watching)
        return;
    watching = true;
    watcher(bytes);
    watching = false;
}

} // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

// The sanitizer owns the allocator, and calls this for each block. Standing in front of it would call into the thread
// sanitizer before it is ready.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t size) { // NOLINT(bugprone-reserved-identifier)
    ++allocations;
    allocatedBytes += size;
    Watch(size);
}

#else

namespace {

void* Counted(void* block, size_t bytes) {
    ++allocations;
    allocatedBytes += bytes;
    Watch(bytes);
    return block;
}

} // namespace

extern "C" {

// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(size_t size) noexcept {
    return Counted(__libc_malloc(size), size);
}

void* calloc(size_t count, size_t size) noexcept {
    return Counted(__libc_calloc(count, size), count * size);
}

void* realloc(void* block, size_t size) noexcept {
    return Counted(__libc_realloc(block, size), size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return Counted(__libc_memalign(alignment, size), size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    *block = Counted(__libc_memalign(alignment, size), size);
    return *block ? 0 : ENOMEM;
}

} // extern "C"

#endif

corvane::AllocationTally corvane::AllocatedSoFar() {
    return {allocations, allocatedBytes};
}

void corvane::SetAllocationWatcher(AllocationWatcher watch) {
    watcher = watch;
}

size_t corvane::AllocationsOf(const std::function<void()>& work) {
    const size_t before = allocations;
    work();
    return allocations - before;
}
