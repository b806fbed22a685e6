/*
 * Lists the wire fields of the envelopes that concrete messages build on, and registers the
 * envelope classes for the serializer. A derived class takes these fields in through Base.
 */
#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// SendTime and the two Skip flags are not listed, so this description does not carry them.
void IRequest::Describe(Fields<IRequest>& f) {
    f("cm", &IRequest::cm).With(NotInText());
    f("request", &IRequest::request);
    f("requestId", &IRequest::requestId).With(NotInText());
    f("confirmRequestId", &IRequest::confirmRequestId).With(NotInText());
}

// RequestBase::Done calls this only for an answer that is not null, so the reference can be bound.
void IRequest::ThrowWrongAnswer(const RequestResponse& response) const {
    throw ArgumentError(Args("{0} is not the answer to {1}", TypeName(typeid(response)), request));
}

void RequestResponse::Describe(Fields<RequestResponse>& f) {
    f.Base<ResponseBase>();
    f("Status", &RequestResponse::Status);
    f("Error", &RequestResponse::Error);
}

void EventResponse::Describe(Fields<EventResponse>& f) {
    f.Base<ResponseBase>();
    f("Id", &EventResponse::Id);
}

namespace {

const WireTypes requests = {WireScope::Requests, Wire<UnknownRequest>(NoTypeId)};

const WireTypes responses = {
    WireScope::Bases,
    Wire<ResponseBase>(2979919926),
    Wire<RequestResponse>(3226700169),
    Wire<EventResponse>(1461687850),
};

} // namespace
} // namespace corvane
