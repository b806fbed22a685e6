#pragma once

#include "base/log.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/message_names.h"
#include "game/ground/connection/serialization/request_serializer.h"

#include <cstdlib>
#include <optional>

namespace corvane {

// The action that a plain JSON answer names, which the answer itself does not keep. An answer that names none is a bare
// status, which only a body without the key reads as, and no writer makes.
inline std::optional<std::string> ActionOf(RequestSerializer kind, ByteSpan body) {
    if (kind != RequestSerializer::Json)
        return "";
    std::string action = JsonDocument(AsText(body)).Root()[MessageNames::ActionKey].AsText().value_or("");
    return action.empty() ? std::nullopt : std::optional(std::move(action));
}

// Writes a message that was read as the other end would send it, and reads that again: what reads must be the same
// message. It may be refused: the empty place that a record of an unknown kind leaves in a list is written as a null,
// which a list of records refuses.
inline void ExpectRoundTrip(const IRequestSerializer& serializer, const ResponseBase& message,
                            std::string_view action) {
    const auto* event = dynamic_cast<const EventResponse*>(&message);
    ByteData written = event ? serializer.SerializeEvent(*event)
                             : serializer.SerializeResponse(dynamic_cast<const RequestResponse&>(message), action);
    try {
        const Ptr<ResponseBase> again = serializer.Deserialize(written.Content()).Message;
        if (!again || again->ToString() != message.ToString())
            std::abort();
    } catch (const Error&) {
    }
    ByteDataPool::Release(written);
}

inline void ExpectRoundTrip(const IRequestSerializer& serializer, const IRequest& request) {
    ByteData written = serializer.Serialize(request);
    try {
        if (TextOf(*serializer.DeserializeRequest(written.Content())) != TextOf(request))
            std::abort();
    } catch (const Error&) {
    }
    ByteDataPool::Release(written);
}

// Reads a body as the client would and as a server would. Either may refuse it, but whatever is read must print, and
// must read back as itself from what it is written as.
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
    if (const auto* event = dynamic_cast<const EventResponse*>(response.Get()))
        ExpectRoundTrip(*serializer, *event, "");
    else if (const std::optional<std::string> action = response ? ActionOf(kind, body) : std::nullopt)
        ExpectRoundTrip(*serializer, *response, *action);
    if (request)
        ExpectRoundTrip(*serializer, *request);
}

} // namespace corvane
