#pragma once

#include <cstdint>

namespace corvane {

// The battle's own fixed clock: the time of the current or the last fixed step, counted from the step at which the
// battle began to play. Timing inside a battle reads this rather than the world's clock, so that the same battle gives
// the same numbers to the last bit however long the client ran before it; before any battle the two are the same.
class BattleClock {
public:
    static float Fixed();
    // At the start of play.
    static void Begin();

private:
    static inline int64_t _startStep = 0;
};

} // namespace corvane
