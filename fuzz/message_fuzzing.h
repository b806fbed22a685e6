#pragma once

#include "base/log.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/message_names.h"
#include "game/ground/connection/serialization/request_serializer.h"
#include "game/ground/connection/serialization/wire_values.h"
#include "game/ground/foundation/utils/time_utils.h"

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

// The plain JSON form writes a time before 1970 as 0, since a peer refuses a negative one, and 0 reads as 1970. A
// value record whose object is missing reads as all zeros, its times the earliest date, and is written in full, so
// such a time comes back as 1970. That loss, and no other, is not a fault: these move the times that the plain form
// writes in whole seconds, where they lie before 1970, to 1970.
inline void MoveEarlyTimes(const ValueType& type, void* value, JsonMode mode);

inline void MoveEarlyTimes(const WireClass& type, void* record) {
    for (const WireField& field : type.PlainFields)
        MoveEarlyTimes(field.Type(), field.Info->In(record), field.Mode);
}

inline void MoveEarlyTimes(Object& record) {
    const WireClass& type = WireClass::Of(record);
    MoveEarlyTimes(type, type.Info.AddressOf(record));
}

inline void MoveEarlyTimes(const ValueType& type, void* value, JsonMode mode) {
    switch (type.Kind) {
    case ValueKind::DateTime:
        if (mode != JsonMode::RealSeconds && wire::As<DateTime>(value) < TimeUtils::Epoch)
            wire::As<DateTime>(value) = TimeUtils::Epoch;
        return;
    case ValueKind::Optional:
        if (const void* inner = type.As<OptionalType>().Get(value))
            MoveEarlyTimes(type.As<OptionalType>().Inner, const_cast<void*>(inner), mode);
        return;
    case ValueKind::Id:
        if (!wire::IsStatus(type))
            MoveEarlyTimes(type.As<IdType>().Inner, type.As<IdType>().InnerOf(value), mode);
        return;
    case ValueKind::List: {
        const auto& list = type.As<ListType>();
        for (size_t i = 0, size = list.Size(value); i < size; ++i)
            list.Write(value, i, [&](void* element) { MoveEarlyTimes(list.Element, element, JsonMode::Plain); });
        return;
    }
    case ValueKind::Map: // A key is kept: a map read from JSON has none before 1970.
        type.As<MapType>().ForEach(value, [&](const void*, const void* entry) {
            MoveEarlyTimes(type.As<MapType>().Value, const_cast<void*>(entry), JsonMode::Plain);
        });
        return;
    case ValueKind::Record: return MoveEarlyTimes(wire::ClassOfRecord(type), value);
    case ValueKind::Owned:
        if (Object* record = type.As<OwnedType>().Get(value))
            MoveEarlyTimes(*record);
        return;
    default: return;
    }
}

// Writes a message that was read as the other end would send it, and reads that again: false if what reads is not the
// same message. It may be refused: the empty place that a record of an unknown kind leaves in a list is written as a
// null, which a list of records refuses.
inline bool ReadsBackAsItself(const IRequestSerializer& serializer, const ResponseBase& message,
                              std::string_view action) {
    const auto* event = dynamic_cast<const EventResponse*>(&message);
    ByteData written = event ? serializer.SerializeEvent(*event)
                             : serializer.SerializeResponse(dynamic_cast<const RequestResponse&>(message), action);
    bool same = true;
    try {
        const Ptr<ResponseBase> again = serializer.Deserialize(written.Content()).Message;
        same = again && again->ToString() == message.ToString();
    } catch (const Error&) {
    }
    ByteDataPool::Release(written);
    return same;
}

inline bool ReadsBackAsItself(const IRequestSerializer& serializer, const IRequest& request) {
    ByteData written = serializer.Serialize(request);
    bool same = true;
    try {
        same = TextOf(*serializer.DeserializeRequest(written.Content())) == TextOf(request);
    } catch (const Error&) {
    }
    ByteDataPool::Release(written);
    return same;
}

// Reads a body as the client would and as a server would. Either may refuse it, but whatever is read must print, and
// must read back as itself from what it is written as: false if it does not.
inline bool ReadsBackAsItself(RequestSerializer kind, ByteSpan body) {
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
    if (kind == RequestSerializer::Json) {
        if (response)
            MoveEarlyTimes(*response);
        if (request)
            MoveEarlyTimes(*request);
    }
    bool same = true;
    if (const auto* event = dynamic_cast<const EventResponse*>(response.Get()))
        same = ReadsBackAsItself(*serializer, *event, "");
    else if (const std::optional<std::string> action = response ? ActionOf(kind, body) : std::nullopt)
        same = ReadsBackAsItself(*serializer, *response, *action);
    return (!request || ReadsBackAsItself(*serializer, *request)) && same;
}

inline void FuzzMessage(RequestSerializer kind, ByteSpan body) {
    Log::SetConsoleEnabled(false);
    if (!ReadsBackAsItself(kind, body))
        std::abort();
}

} // namespace corvane
