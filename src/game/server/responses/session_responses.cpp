/*
 * Tells Fields how a PingResponse is laid out, the base's members first and then the nested Data,
 * and lists both types in the response scope.
 */
#include "game/server/responses/session_responses.h"

#include "game/server/serialization/wire_fields.h"

namespace corvane {

void PingResponse::Describe(Fields<PingResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &PingResponse::Response);
}

void PingResponse::Data::Describe(Fields<Data>& f) {
    f("Ts", &Data::Ts);
}

namespace {

const WireTypes types = {
    WireScope::Responses,
    Wire<PingResponse>(2053644935),
    Wire<PingResponse::Data>(1404721360),
};

} // namespace
} // namespace corvane
