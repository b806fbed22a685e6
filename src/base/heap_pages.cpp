#include "base/heap_pages.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define CORVANE_HEAP_PAGES 1
#endif

namespace corvane::HeapPages {

#ifdef CORVANE_HEAP_PAGES
namespace {

// How far the heap grows ahead of what it holds, so that a large page fits whole in the part that is yet to be used.
constexpr size_t Reserve = size_t{256} << 20;

uintptr_t heapStart = 0;
uintptr_t advisedEnd = 0;

uintptr_t HeapEnd() {
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

// The lowest address of the heap, as the kernel lists it; 0 if it has none.
uintptr_t FindHeapStart() {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return 0;
    uintptr_t start = 0;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0;
        unsigned long to = 0;
        char name[64] = {};
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %63s", &from, &to, name) == 3 &&
            std::string_view(name) == "[heap]") {
            start = from;
            break;
        }
    }
    std::fclose(maps);
    return start;
}

void Advise(uintptr_t from, uintptr_t to) {
    // Only whole large pages can be backed by one; the advice itself must start on a small page.
    const auto smallPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    from &= ~(smallPage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace

void Prefer() {
    mallopt(M_TOP_PAD, static_cast<int>(Reserve));
    // Grows the heap now, by the reserve, taking what is left at its top in blocks too small to be mapped apart: what
    // is made next then lands in pages that were advised before they were touched.
    constexpr size_t block = size_t{32} << 10;
    std::array<void*, 64> taken{};
    const uintptr_t before = HeapEnd();
    for (void*& memory : taken) {
        memory = malloc(block);
        if (!memory || HeapEnd() != before)
            break;
    }
    for (void* memory : taken)
        free(memory);
    if (heapStart == 0)
        heapStart = FindHeapStart();
    if (heapStart == 0)
        return;
    advisedEnd = HeapEnd();
    Advise(heapStart, advisedEnd);
}

void Follow() {
    if (advisedEnd == 0)
        return;
    if (const uintptr_t end = HeapEnd(); end > advisedEnd) {
        Advise(advisedEnd, end);
        advisedEnd = end;
    }
}

#else

void Prefer() {}
void Follow() {}

#endif

} // namespace corvane::HeapPages
