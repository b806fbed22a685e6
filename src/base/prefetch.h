#pragma once

#include <cstddef>

namespace corvane {

// Asks for the first `bytes` of an object ahead of its use. A loop over objects that lie all over the heap, such as the
// bodies and colliders of thousands of bullets, calls it for the object a few turns ahead, so that the memory comes in
// while the work goes on instead of each turn waiting for it.
inline void Prefetch(const void* object, size_t bytes = 64) {
    constexpr size_t line = 64;
    if (!object)
        return;
    const char* start = static_cast<const char*>(object);
    for (size_t at = 0; at < bytes; at += line)
        __builtin_prefetch(start + at);
}

template <class T>
void PrefetchWhole(const T& object) {
    Prefetch(&object, sizeof(T));
}

} // namespace corvane
