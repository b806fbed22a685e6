/*
 * Judges a flight's record against what the mission needs, stopping at the first shortfall, and
 * counts boss fights through the static events of StageZoneBoss.
 */
#include "support/client/flight_verdict.h"

#include "base/error.h"
#include "base/format.h"
#include "game/model/missions/stage_zones.h"

namespace corvane {

void CheckFlownWhole(std::string_view mission, const FlightRecord& flown, const FlightExpectation& expected) {
    if (!flown.Won)
        throw StateError(Args("{0} was lost, so its frames are not those of the whole battle", mission));
    if (flown.Frames < expected.LeastFrames)
        throw StateError(Args("{0} ended after {1} frames of play, fewer than the {2} that it takes", mission,
                              flown.Frames, expected.LeastFrames));
    // Both counts are lower bounds: with 2 fights expected, 2 begun and 1 ended fails, while 3 and
    // 3 pass.
    if (flown.BossFightsBegun < expected.BossFights || flown.BossFightsEnded < expected.BossFights)
        throw StateError(Args("{0} began {1} and ended {2} of its {3} boss fights", mission, flown.BossFightsBegun,
                              flown.BossFightsEnded, expected.BossFights));
}

BossFightWatch::BossFightWatch() {
    // The handlers capture this, so they must not outlive the watch; _owner is the key by which
    // the destructor takes them off.
    StageZoneBoss::ZoneStartEvent.Add(&_owner, [this](StageZoneBoss&) { ++_begun; });
    StageZoneBoss::ZoneFinishEvent.Add(&_owner, [this](StageZoneBoss&) { ++_ended; });
}

BossFightWatch::~BossFightWatch() {
    StageZoneBoss::ZoneStartEvent.RemoveAll(&_owner);
    StageZoneBoss::ZoneFinishEvent.RemoveAll(&_owner);
}

} // namespace corvane
