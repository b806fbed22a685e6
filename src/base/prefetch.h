#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

// The bytes that the caches move at a time.
constexpr size_t CacheLine = 64;

// The lines that `bytes` from `address` lie on, at least the one the address is on: a range that does not start on a
// line's edge reaches into one more line than its length alone says.
constexpr size_t LinesSpanned(uintptr_t address, size_t bytes) {
    const uintptr_t first = address / CacheLine;
    const uintptr_t last = (address + (bytes > 0 ? bytes - 1 : 0)) / CacheLine;
    return static_cast<size_t>(last - first + 1);
}

// Asks for every line of the first `bytes` of an object ahead of its use, or for the line that it starts on. A loop
// over objects that lie all over the heap, such as the bodies and colliders of thousands of bullets, calls it for the
// object a few turns ahead, so that the memory comes in while the work goes on instead of each turn waiting for it.
inline void Prefetch(const void* object, size_t bytes = 1) {
    if (!object)
        return;
    const uintptr_t address = reinterpret_cast<uintptr_t>(object);
    const char* line = static_cast<const char*>(object) - address % CacheLine;
    for (size_t i = LinesSpanned(address, bytes); i > 0; --i, line += CacheLine)
        __builtin_prefetch(line);
}

template <class T>
void PrefetchWhole(const T& object) {
    Prefetch(&object, sizeof(T));
}

} // namespace corvane
