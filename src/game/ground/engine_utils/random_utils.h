#pragma once

#include "base/hash/xx_hash32.h"
#include "base/math/random.h"

#include <cstdint>
#include <utility>

// A small linear congruential generator with one process-wide state, and shuffles. Main thread only.
namespace corvane::RandomUtils {

uint32_t Seed();
// 0 puts a fresh number below 2^31 - 1 from the system's random source in its place.
void SetSeed(uint32_t seed);

// Each of these moves the state one step.
// From min to max, both included.
int GetInt(int min, int max);
// From min to max, both included.
float GetFloat(float min, float max);
uint32_t MakeSeed();

// From the end: each element changes place with one at or before it.
template <class List>
void Shuffle(List& array) {
    using std::swap;
    for (int i = static_cast<int>(std::size(array)) - 1; i >= 1; --i)
        swap(array[i], array[Random::Current().Range(0, i + 1)]);
}

// The same order for the same seed: one draw for each swap.
template <class List>
void Shuffle(List& array, XxHash32Random& generator) {
    using std::swap;
    for (int i = static_cast<int>(std::size(array)) - 1; i >= 1; --i)
        swap(array[i], array[generator.Value(i + 1)]);
}

} // namespace corvane::RandomUtils
