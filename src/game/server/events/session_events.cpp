/*
 * Lists the two session events, neither with fields of its own, in the event scope.
 */
#include "game/server/events/session_events.h"

#include "game/server/serialization/wire_fields.h"

namespace corvane {
namespace {

const WireTypes types = {
    WireScope::Events,
    Wire<KickedEventEventResponse>(3819288554),
    Wire<UpdateConfigsEventResponse>(1033128203),
};

} // namespace
} // namespace corvane
