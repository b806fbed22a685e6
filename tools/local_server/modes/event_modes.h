#pragma once

#include "local_server/core/turn.h"

namespace corvane {

// The modes that exist while a game event runs. Each run of the event plays a set of points of its own: a set made in
// an earlier run is over, its results no longer count, and the next run starts the points again empty.
namespace EventModes {

// Starts a new set for every listed event mode whose event has begun a run since its set was made. The client hears
// of the emptied points and of the mode's new generation time.
void Follow(Turn& turn);

// Whether a result in the mode counts now: always for a mode of no event, and for an event mode only while its set
// was made in the event's current run.
bool Counts(Turn& turn, ResourceId mode);

// When Follow next has something to do: the start of the next run of any of their events, or the maximum date.
DateTime NextTurn(Turn& turn);

} // namespace EventModes
} // namespace corvane
