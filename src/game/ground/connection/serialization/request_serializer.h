#pragma once

#include "base/stream/byte_data.h"
#include "game/ground/connection/protocol/request.h"

#include <memory>

namespace corvane {

// The encodings of a message. Nothing on the wire announces one, so both ends must be set to the same.
enum class RequestSerializer : int32_t { Json, GeneratedJson, GeneratedBinary, GeneratedBinaryWithTypeId };
CORVANE_ENUM(RequestSerializer, Json, GeneratedJson, GeneratedBinary, GeneratedBinaryWithTypeId)

enum class ResponseType : int32_t { Unknown = -1, Response = 0, EventResponse = 1 };
CORVANE_ENUM(ResponseType, Unknown, Response, EventResponse)

struct DecodedResponse {
    Ptr<ResponseBase> Message; // Null if the bytes made no known message; Type may still say what they were meant as.
    ResponseType Type = ResponseType::Unknown;
};

// Turns messages into the bodies of frames and back, for both ends of a connection. It keeps no state, so any thread
// may use it. A body that is damaged throws an Error; the buffers come from ByteDataPool, and should go back there.
class IRequestSerializer {
public:
    virtual ~IRequestSerializer() = default;

    // The client's end.
    virtual ByteData Serialize(const IRequest& request) const = 0;
    virtual DecodedResponse Deserialize(ByteSpan body) const = 0;

    // The server's end. A request is never null: one of no known class is an UnknownRequest.
    virtual Ptr<IRequest> DeserializeRequest(ByteSpan body) const = 0;
    // `action` is the `request` text of the request that is answered.
    virtual ByteData SerializeResponse(const RequestResponse& response, std::string_view action) const = 0;
    virtual ByteData SerializeEvent(const EventResponse& event) const = 0;
};

// With `logs` the JSON kinds log every text, with its secrets masked.
std::unique_ptr<IRequestSerializer> MakeRequestSerializer(RequestSerializer kind, bool logs = false);

} // namespace corvane
