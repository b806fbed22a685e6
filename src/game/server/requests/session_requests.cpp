/*
 * Lists PingRequest in the request scope and renders it as text from two members that it inherits
 * from its base.
 */
#include "game/server/requests/session_requests.h"

#include "game/server/serialization/wire_fields.h"

namespace corvane {

std::string PingRequest::DebugText() const {
    return Args("(PingRequest){{ request={0}, SkipOnReconnect={1} }}", request, SkipOnReconnect);
}

namespace {

const WireTypes types = {
    WireScope::Requests,
    Wire<PingRequest>(2940311636),
};

} // namespace
} // namespace corvane
