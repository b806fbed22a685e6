/*
 * Turns one 64-bit state into integers, floats, points, directions and rotations. Each of these
 * draws through NextUInt32, so adding, dropping or reordering a draw shifts everything that
 * follows in a seeded sequence. A pointer per thread names the scoped source, which ScopedRandom
 * sets and puts back.
 */
#include "base/math/random.h"

#include "base/error.h"

#include <bit>
#include <random>

namespace corvane {

namespace {

constexpr uint64_t Multiplier = 6364136223846793005;
constexpr uint64_t Increment = 1442695040888963407;

thread_local Random* scopedSource = nullptr;

// Draws from the surrounding cube until a point falls inside. That is even, and needs no trigonometry.
template <class Vector>
Vector InsideUnitBall(Random& random, float minLength = 0) {
    // Counting axes by size requires a vector type made of nothing but floats.
    constexpr int Axes = sizeof(Vector) / sizeof(float);
    while (true) {
        Vector point;
        for (int axis = 0; axis < Axes; ++axis)
            point[axis] = random.Range(-1.0f, 1.0f);
        // About 79% of tries succeed in two dimensions, 52% in three and 31% in four, so the
        // number of draws used varies.
        if (point.Length() <= 1 && point.Length() >= minLength)
            return point;
    }
}

template <class Vector>
Vector UnitDirection(Random& random) {
    // Points very near the centre have too few bits to give an even direction.
    constexpr float MinLength = 0.01f;
    const auto point = InsideUnitBall<Vector>(random, MinLength);
    return point / point.Length();
}

} // namespace

Random& Random::Current() {
    if (scopedSource)
        return *scopedSource;
    // Created on a thread's first call outside any scope. The reference belongs to this thread and
    // should not be handed to another.
    thread_local Random unseeded(SystemSeed());
    return unseeded;
}

uint64_t Random::SystemSeed() {
    std::random_device device;
    return std::uniform_int_distribution<uint64_t>()(device);
}

void Random::Seed(uint64_t seed) {
    _state = (seed + Increment) * Multiplier + Increment;
}

uint32_t Random::NextUInt32() {
    // The output is made from the old state, whose top five bits choose how far to rotate.
    const uint64_t state = std::exchange(_state, _state * Multiplier + Increment);
    return std::rotr(static_cast<uint32_t>(((state >> 18) ^ state) >> 27), static_cast<int>(state >> 59));
}

uint64_t Random::NextUInt64() {
    // Drawn in a statement of its own, because the order of two calls within one expression is not
    // fixed.
    const uint64_t high = NextUInt32();
    return high << 32 | NextUInt32();
}

float Random::Value() {
    // A float holds 24 significant bits exactly, so the largest result is 1 - 2^-24. Using all 32
    // bits could round up to 1.
    return static_cast<float>(NextUInt32() >> 8) * 0x1p-24f;
}

double Random::NextDouble() {
    return static_cast<double>(NextUInt64() >> 11) * 0x1p-53;
}

int Random::Range(int min, int max) {
    // Uses up no draw, and keeps a bound of 0 from reaching Below.
    if (min == max)
        return min;
    // The span of two ints may not fit in an int. Range(5, 2) has span -3 and steps of 0 to 2,
    // giving 5, 4 or 3.
    const int64_t span = int64_t{max} - min;
    const int64_t step = Below(static_cast<uint32_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float Random::Range(float min, float max) {
    return static_cast<float>(min + (double{max} - min) * Value());
}

Vector2 Random::InsideUnitCircle() {
    return InsideUnitBall<Vector2>(*this);
}

Vector2 Random::OnUnitCircle() {
    return UnitDirection<Vector2>(*this);
}

Vector3 Random::InsideUnitSphere() {
    return InsideUnitBall<Vector3>(*this);
}

Vector3 Random::OnUnitSphere() {
    return UnitDirection<Vector3>(*this);
}

Quaternion Random::Rotation() {
    const auto [x, y, z, w] = UnitDirection<Vector4>(*this);
    return {x, y, z, w};
}

size_t Random::Index(size_t count) {
    if (count == 0)
        throw RangeError("There is nothing to pick from");
    return Below(static_cast<uint32_t>(count));
}

uint32_t Random::Below(uint32_t bound) {
    // The lowest draws are thrown away, so that every remainder is equally likely.
    const uint32_t lowestFair = (0 - bound) % bound;
    uint32_t draw = NextUInt32();
    while (draw < lowestFair)
        draw = NextUInt32();
    return draw % bound;
}

// `_source` is declared first and so is ready before its address is published. Scopes must end on
// their own thread, in reverse order of creation.
ScopedRandom::ScopedRandom(uint64_t seed) : _source(seed), _previous(std::exchange(scopedSource, &_source)) {}

ScopedRandom::~ScopedRandom() {
    scopedSource = _previous;
}

} // namespace corvane
