/*
 * Keeps the table from asset ids to paths, and reads and writes the entries of the asset database
 * in two forms. The raw form stores numbers as their bytes in memory, the text form stores the
 * same bytes in Base64 and ends each entry with a newline. Both go through the same small helpers:
 * Take checks that enough bytes are left, NumberIn checks the width, and each reader passes down
 * the message to throw with. Reader and writer of a form must keep the same field order, as
 * nothing in the data names the fields.
 */
#include "game/ground/content/configs/asset_resolver.h"

#include "base/stream/network_stream_reader.h"
#include "base/stream/network_stream_writer.h"
#include "engine/assets/asset_paths.h"

#include <cstring>

namespace corvane {
namespace {

// Base64 turns each started group of 3 bytes into 4 characters: 4 bytes make two groups and 8
// characters, 2 bytes make one group and 4.
constexpr int IntBase64EncodedLength = 8;
constexpr int ShortBase64EncodedLength = 4;
constexpr uint8_t Splitter = '\n';

static_assert(std::endian::native == std::endian::little, "Numbers are stored as they lie in memory");

ByteSpan Take(INetworkStreamReader& stream, int count, const char* failure) {
    // Checked before reading, so a short stream throws the caller's message with nothing consumed
    // by this call.
    if (stream.Remaining() < static_cast<size_t>(count))
        throw FormatError(failure);
    return stream.Read(count);
}

template <class T>
T NumberIn(ByteSpan bytes, const char* failure) {
    // Needed for the Base64 path, where 8 characters can decode to 4, 5 or 6 bytes.
    if (bytes.size() != sizeof(T))
        throw FormatError(failure);
    T number;
    // Copied rather than cast, because the bytes may lie at any alignment.
    std::memcpy(&number, bytes.data(), sizeof(T));
    return number;
}

template <class T>
T ReadRaw(INetworkStreamReader& stream, const char* failure) {
    return NumberIn<T>(Take(stream, sizeof(T), failure), failure);
}

template <class T>
T ReadBase64(INetworkStreamReader& stream, int length, const char* failure) {
    // Text that is not valid Base64 becomes an empty span here, so it fails the width check with
    // the same message.
    return NumberIn<T>(FromBase64(AsText(Take(stream, length, failure))).value_or(Bytes()), failure);
}

template <class T>
ByteSpan BytesOf(const T& number) {
    return {reinterpret_cast<const uint8_t*>(&number), sizeof(T)};
}

std::string ReadString(INetworkStreamReader& stream, int length) {
    // A length of 0 or below gives an empty name and reads nothing.
    return length < 1 ? "" : std::string(AsText(Take(stream, length, "Can't read string data!")));
}

int16_t LengthOf(const AssetInfo& info) {
    // The text form has only 16 bits for the length, and the raw form keeps to the same limit of
    // 32767 bytes.
    if (info.Name.size() > INT16_MAX)
        throw ArgumentError("Can't read string... Too long");
    return static_cast<int16_t>(info.Name.size());
}

} // namespace

uint32_t AssetResolver::MakeId(std::string_view path) {
    return AssetPaths::MakeId(path);
}

const std::string* AssetResolver::ResolveId(uint32_t id) const {
    const auto found = _assets.find(id);
    // The pointer survives later additions, since an unordered_map doesn't move its elements;
    // registering the same id again changes the string behind it.
    return found == _assets.end() ? nullptr : &found->second;
}

uint32_t AssetResolver::Register(std::string path) {
    // Computed first, because the next line moves the path away.
    const uint32_t id = MakeId(path);
    Register(std::move(path), id);
    return id;
}

std::vector<uint32_t> AssetResolver::IdsUnder(std::string_view prefix) const {
    std::vector<uint32_t> ids;
    for (const auto& [id, path] : _assets)
        if (path.starts_with(prefix))
            ids.push_back(id);
    // The map has no order of its own, so the promised one is made here.
    std::ranges::sort(ids);
    return ids;
}

AssetInfo AssetInfo::ReadFrom(INetworkStreamReader& stream) {
    const auto id = ReadRaw<uint32_t>(stream, "Can't read asset id!");
    return {id, ReadString(stream, ReadRaw<int32_t>(stream, "Can't read string length!"))};
}

void AssetInfo::WriteTo(INetworkStreamWriter& stream, const AssetInfo& info) {
    // Measured before the first write, so a name that is too long leaves no half entry in the
    // stream. The length is widened to 32 bits: a name of 2 bytes makes an entry of 4 + 4 + 2 =
    // 10.
    const int32_t length = LengthOf(info);
    stream.Write(BytesOf(info.Id));
    stream.Write(BytesOf(length));
    stream.Write(AsBytes(info.Name));
}

AssetInfo AssetInfo::ReadFromBase64(INetworkStreamReader& stream) {
    AssetInfo info{ReadBase64<uint32_t>(stream, IntBase64EncodedLength, "Can't read int!")};
    info.Name = ReadString(stream, ReadBase64<int16_t>(stream, ShortBase64EncodedLength, "Can't read short!"));
    // Steps over the line's end, so that the next entry starts at its id.
    Take(stream, sizeof(Splitter), "Can't read splitter");
    return info;
}

void AssetInfo::WriteToBase64(INetworkStreamWriter& stream, const AssetInfo& info) {
    const int16_t length = LengthOf(info);
    // Id 1 with the name "ab" becomes "AQAAAA==AgA=ab" and the newline. The name stays as it is
    // and is read back by its length.
    stream.Write(AsBytes(ToBase64(BytesOf(info.Id)) + ToBase64(BytesOf(length)) + info.Name));
    stream.WriteByte(Splitter);
}

} // namespace corvane
