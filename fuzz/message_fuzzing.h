#pragma once

#include "base/log.h"
#include "game/ground/connection/serialization/request_serializer.h"

namespace corvane {

// Reads a body as the client would and as a server would. Either may refuse it, but whatever is read must print.
inline void FuzzMessage(RequestSerializer kind, ByteSpan body) {
    Log::SetConsoleEnabled(false);
    const auto serializer = MakeRequestSerializer(kind, true);
    Ptr<ResponseBase> response;
    Ptr<IRequest> request;
    try {
        response = serializer->Deserialize(body).Message;
    } catch (const Error&) {
    }
    try {
        request = serializer->DeserializeRequest(body);
    } catch (const Error&) {
    }
    Log::Info("{0} {1}", response, request);
}

} // namespace corvane
