#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace corvane {

// A seeded source of random values (PCG32) that gives the same sequence in every build. It is not for secrets.
// Game code draws from `Random::Current()`. Whatever only decorates, such as particles, keeps a source of its own, so
// that it cannot change how a seeded battle goes.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    // The calling thread's source: the innermost `ScopedRandom`, or else one seeded by the system.
    static Random& Current();
    // A seed that differs on every call and in every run.
    static uint64_t SystemSeed();

    void Seed(uint64_t seed);
    uint32_t NextUInt32();
    uint64_t NextUInt64();

    // From 0 up to, but never, 1.
    float Value();
    double NextDouble();
    // From min up to, but never, max; min if they are equal. With max below min it runs downward from min.
    int Range(int min, int max);
    // Anywhere between the two, in either order.
    float Range(float min, float max);
    bool Chance(float probability) { return Value() < probability; }

    Vector2 InsideUnitCircle();
    Vector2 OnUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

    // Throws RangeError for an empty list.
    template <class List>
    decltype(auto) Pick(List& list) {
        return list[Index(std::size(list))];
    }

    template <class List>
    void Shuffle(List& list) {
        using std::swap;
        for (size_t count = std::size(list); count > 1; --count)
            swap(list[count - 1], list[Index(count)]);
    }

private:
    size_t Index(size_t count);
    uint32_t Below(uint32_t bound);

    uint64_t _state = 0;
};

// Makes a seeded source the calling thread's current one for as long as it lives.
class ScopedRandom {
public:
    explicit ScopedRandom(uint64_t seed);
    ~ScopedRandom();

    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    Random _source;
    Random* _previous;
};

} // namespace corvane
