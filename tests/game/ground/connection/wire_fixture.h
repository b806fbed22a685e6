#pragma once

#include "base/text.h"
#include "game/ground/connection/serialization/request_serializer.h"

namespace corvane {

inline constexpr RequestSerializer AllSerializers[] = {RequestSerializer::Json, RequestSerializer::GeneratedJson,
                                                       RequestSerializer::GeneratedBinary,
                                                       RequestSerializer::GeneratedBinaryWithTypeId};

// "83 61 62": bytes as a test spells them.
inline Bytes Hex(std::string_view text) {
    return FromHex(Text::Replace(text, " ", "")).value();
}

inline Bytes BytesOf(const ByteData& data) {
    return {data.Content().begin(), data.Content().end()};
}

inline std::string JsonOf(const ByteData& data) {
    return std::string(AsText(data.Content()));
}

inline DecodedResponse Decode(std::string_view json, RequestSerializer kind = RequestSerializer::Json) {
    return MakeRequestSerializer(kind)->Deserialize(AsBytes(json));
}

// The message of what the action throws; empty if it does not.
template <class F>
std::string FailureOf(F action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

} // namespace corvane
