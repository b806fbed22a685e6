/*
 * Advances one shared 32-bit state and turns each new value into an integer, a float or a seed, so
 * the same nonzero seed and the same calls repeat the same results.
 */
#include "game/ground/engine_utils/random_utils.h"

namespace corvane::RandomUtils {
namespace {

constexpr uint32_t Multiplier = 214013;
constexpr uint32_t Increment = 2531011;
constexpr float PerStep = 1.5259022e-05f; // 1 / 65535
constexpr uint64_t FreshSeedLimit = 0x7FFFFFFF;

uint32_t state = 0;

uint32_t Step() {
    state = state * Multiplier + Increment;
    return state;
}

// Folds upper bits into the lower ones, which repeat after few steps in such a generator and which
// GetInt's remainder depends on.
uint32_t Mixed(uint32_t value) {
    return value ^ value >> 15;
}

} // namespace

uint32_t Seed() {
    return state;
}

void SetSeed(uint32_t seed) {
    state = seed != 0 ? seed : static_cast<uint32_t>(Random::SystemSeed() % FreshSeedLimit);
}

int GetInt(int min, int max) {
    const uint32_t value = Mixed(Step());
    // From 1 to 6 the span is 6, and a value of 14 gives 1 + 14 % 6 = 3. The full int range wraps
    // the span to 0, which must not reach the remainder.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min + 1);
    return static_cast<int>(static_cast<int64_t>(min) + (span == 0 ? value : value % span));
}

float GetFloat(float min, float max) {
    // The upper 16 bits run from 0 to 65535, so the share runs from 0 to 1.
    const float share = static_cast<float>(Step() >> 16) * PerStep;
    return (max - min) * share + min;
}

uint32_t MakeSeed() {
    return Mixed(Step()) + 1;
}

} // namespace corvane::RandomUtils
