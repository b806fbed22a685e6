#pragma once

#include "base/bytes.h"
#include "base/date_time.h"
#include "base/guid.h"
#include "base/math/curve.h"
#include "base/math/quaternion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// A source of bytes, with the decoders for what `INetworkStreamWriter` encodes. Peers and downloads supply these bytes,
// so every decoder throws at the end of the data, and none trusts a length further than the bytes that remain.
class INetworkStreamReader {
public:
    virtual ~INetworkStreamReader() = default;

    // Up to `count` bytes, and none for a negative count. They may be the reader's own: copy what you keep.
    virtual ByteSpan Read(int count) = 0;
    // At the end of the data a reader either throws or gives -1. Decode with `ReadUInt8`, which always throws.
    virtual int ReadByte() = 0;
    virtual size_t Remaining() const = 0;

    // One raw byte, as `WriteByte` wrote it.
    uint8_t ReadUInt8();

    // The narrower ones keep the low bits of whatever was written.
    uint64_t ReadUInt64();
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadUInt64()); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadUInt64()); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadUInt64()); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt64()); }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt64()); }

    // The length of a list whose elements take a byte or more each; nothing for an absent list. Safe to reserve.
    std::optional<size_t> ReadCount();

    bool ReadBool() { return ReadUInt8() != 0; }
    float ReadSingle();
    double ReadDouble();
    // Malformed UTF-8 becomes U+FFFD.
    std::optional<std::string> ReadString();
    Bytes ReadBytes(int count);
    // The same into `into`, which keeps its room.
    void ReadBytes(int count, Bytes& into);
    Guid ReadGuid();
    DateTime ReadDateTime() { return DateTime::FromBinary(ReadInt64()); }
    Vector2 ReadVector2();
    Vector3 ReadVector3();
    Quaternion ReadQuaternion();
    Color32 ReadColor32();
    Color ReadColor() { return ReadColor32().ToColor(); }
    std::optional<Gradient> ReadGradient();

private:
    ByteSpan ReadExactly(int count, const char* failure);
};

} // namespace corvane
