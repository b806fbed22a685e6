#pragma once

#include "base/bytes.h"
#include "base/date_time.h"
#include "base/guid.h"
#include "base/math/curve.h"
#include "base/math/quaternion.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// A sink of bytes, with the encoders of the compact encoding that configs, bundles, the server protocol and co-op
// messages share. Stored files and peers depend on every byte of it.
class INetworkStreamWriter {
public:
    virtual ~INetworkStreamWriter() = default;

    virtual void Write(ByteSpan bytes) = 0;
    virtual void WriteByte(uint8_t value) = 0;

    // A value below 128 is one byte with the top bit set. Any other is a count of bytes and then those bytes, lowest
    // first.
    void WriteUInt64(uint64_t value);
    void WriteUInt32(uint32_t value) { WriteUInt64(value); }
    void WriteUInt16(uint16_t value) { WriteUInt64(value); }
    // A signed value is its bit pattern at its own width, so -1 takes nine, five or three bytes.
    void WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
    void WriteInt32(int32_t value) { WriteUInt64(static_cast<uint32_t>(value)); }
    void WriteInt16(int16_t value) { WriteUInt64(static_cast<uint16_t>(value)); }
    // How many bytes the value has without its leading zeros.
    static uint8_t GetUInt64Length(uint64_t value);

    // The length of a list that follows; -1 for an absent one.
    void WriteCount(std::optional<size_t> count);

    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteSingle(float value);
    void WriteDouble(double value);
    // An absent text and an empty one are encoded differently.
    void WriteString(std::optional<std::string_view> text);
    void WriteGuid(const Guid& value) { Write(value.ToBytes()); }
    void WriteDateTime(DateTime value) { WriteInt64(value.ToBinary()); }
    void WriteVector2(Vector2 value);
    void WriteVector3(Vector3 value);
    void WriteQuaternion(Quaternion value);
    void WriteColor32(Color32 value);
    void WriteColor(Color value) { WriteColor32(Color32(value)); }
    void WriteGradient(const Gradient& gradient);
    void WriteGradient(const std::optional<Gradient>& gradient);
};

} // namespace corvane
