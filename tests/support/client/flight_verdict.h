#pragma once

// Whether a mission was flown whole, so that a figure of its frames says something: a battle that was lost, cut short
// or broken on the way has fewer and emptier frames, and would read fast.

#include "base/object.h"

#include <cstddef>
#include <string_view>

namespace corvane {

class StageZoneBoss;

struct FlightRecord {
    bool Won = false;
    size_t Frames = 0; // of play, from its first frame to the one that brought the result
    int BossFightsBegun = 0;
    int BossFightsEnded = 0;
};

struct FlightExpectation {
    size_t LeastFrames = 0;
    int BossFights = 0; // as many as the stage script holds
};

// Throws StateError, saying what is missing, unless the record shows the mission won with every boss fight begun and
// ended and at least the frames expected.
void CheckFlownWhole(std::string_view mission, const FlightRecord& flown, const FlightExpectation& expected);

// Counts the boss fights that begin and end in the battle while it lives.
class BossFightWatch {
public:
    BossFightWatch();
    ~BossFightWatch();
    BossFightWatch(const BossFightWatch&) = delete;
    BossFightWatch& operator=(const BossFightWatch&) = delete;

    int Begun() const { return _begun; }
    int Ended() const { return _ended; }

private:
    Object _owner;
    int _begun = 0;
    int _ended = 0;
};

} // namespace corvane
