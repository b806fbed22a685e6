/*
 * Passes bytes and numbers to the xxhash library and draws repeatable numbers by hashing a
 * counter.
 */
#include "base/hash/xx_hash32.h"

#include <xxhash.h>

#include <bit>

namespace corvane {

static_assert(std::endian::native == std::endian::little, "Numbers are hashed as they lie in memory");

uint32_t XxHash32Algorithm::Hash(uint32_t seed, ByteSpan bytes) {
    return XXH32(bytes.data(), bytes.size(), seed);
}

uint32_t XxHash32Algorithm::Hash(uint32_t seed, std::span<const uint32_t> values) {
    return XXH32(values.data(), values.size_bytes(), seed);
}

uint32_t XxHash32Algorithm::Hash(uint32_t seed, std::span<const int32_t> values) {
    return XXH32(values.data(), values.size_bytes(), seed);
}

int32_t XxHash32Random::Value(int32_t max) {
    if (max == 0)
        return 0;
    // Widened so that a negative max keeps its sign: hash 4294967295 with max -10 gives 5, where
    // unsigned arithmetic would give 9.
    return static_cast<int32_t>(int64_t{_generator.Hash(_value++)} % max);
}

} // namespace corvane
