#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <span>

namespace corvane {

// The published XXH32. Numbers are hashed as their four little-endian bytes.
class XxHash32Algorithm {
public:
    static uint32_t Hash(uint32_t seed, ByteSpan bytes);
    static uint32_t Hash(uint32_t seed, std::span<const uint32_t> values);
    static uint32_t Hash(uint32_t seed, std::span<const int32_t> values);
    static uint32_t Hash(uint32_t seed, uint32_t value) { return Hash(seed, std::span<const uint32_t>(&value, 1)); }
    static uint32_t Hash(uint32_t seed, int32_t value) { return Hash(seed, static_cast<uint32_t>(value)); }
};

// XXH32 with its seed filled in.
class XxHash32 {
public:
    explicit XxHash32(uint32_t seed = 0) : _seed(seed) {}

    template <class Input>
    uint32_t Hash(const Input& input) const {
        return XxHash32Algorithm::Hash(_seed, input);
    }

private:
    uint32_t _seed;
};

// Draws that every device repeats from a shared seed, such as the waves of a generated stage: the hashes of 0, 1, 2...
class XxHash32Random {
public:
    explicit XxHash32Random(uint32_t seed) : _generator(seed) {}

    // From 0 to below the size of `max`. A `max` of 0 gives 0 and does not use up a draw.
    int32_t Value(int32_t max);

private:
    XxHash32 _generator;
    uint32_t _value = 0;
};

} // namespace corvane
