#pragma once

#include <cstddef>
#include <functional>

namespace corvane {

// How often the calling thread allocates from the heap during one call, be it through `new` or in a C library.
size_t AllocationsOf(const std::function<void()>& work);

} // namespace corvane
