/*
 * Inflates a zlib file piece by piece and reads numbers, strings and raw data from it. Each read
 * goes through Read, which has FeedStream inflate into a ring buffer until enough bytes wait
 * there, and then takes them out. Bytes inflated beyond the request stay in the ring for the next
 * read.
 */
#include "game/ground/content/downloads/zlib_reader.h"

#include "base/error.h"
#include "base/format.h"

#include <zlib.h>

#include <sstream>

namespace corvane {

constexpr size_t Piece = 4096;

void RingMemoryStream::Write(ByteSpan bytes) {
    // Refused as a whole before a byte is copied, so unread data is not overwritten.
    if (bytes.size() > _buffer.size() - Length())
        throw RangeError(Args("No enouth buffer size to write {0} bytes", bytes.size()));
    for (const uint8_t byte : bytes)
        _buffer[_writePosition++ % _buffer.size()] = byte;
}

size_t RingMemoryStream::Read(std::span<uint8_t> into) {
    into = into.first(std::min(into.size(), Length()));
    for (uint8_t& byte : into)
        byte = _buffer[_readPosition++ % _buffer.size()];
    return into.size();
}

// make_unique zeroes the z_stream, which inflateInit needs to choose its default allocators.
ZLibReader::ZLibReader(const std::filesystem::path& compressedFileName)
    : _inputStream(compressedFileName, std::ios::binary), _zStream(std::make_unique<z_stream>()) {
    if (!_inputStream || inflateInit(_zStream.get()) != Z_OK)
        throw FileError(Args("Can't open {0}", compressedFileName));
}

ZLibReader::~ZLibReader() {
    inflateEnd(_zStream.get());
}

void ZLibReader::FeedStream(size_t size) {
    std::array<uint8_t, Piece> inflated;
    // Ends quietly at the end of the data or on an error, and leaves it to Read to notice missing
    // bytes. With 4095 bytes waiting and 4096 wanted, one more round can add 4096, so the ring
    // must have room for 8191.
    for (int status = Z_OK; status == Z_OK && _outputStream.Length() < size;) {
        if (_zStream->avail_in == 0) {
            _inputStream.read(reinterpret_cast<char*>(_buffer.data()), std::ssize(_buffer));
            _zStream->next_in = _buffer.data();
            _zStream->avail_in = static_cast<uInt>(_inputStream.gcount());
        }
        _zStream->next_out = inflated.data();
        _zStream->avail_out = Piece;
        status = inflate(_zStream.get(), Z_NO_FLUSH);
        _outputStream.Write(std::span(inflated).first(Piece - _zStream->avail_out));
    }
}

void ZLibReader::Read(std::span<uint8_t> into) {
    FeedStream(into.size());
    if (_outputStream.Read(into) < into.size())
        throw FormatError(Args("Can't read {0} bytes from stream!", into.size()));
}

int32_t ZLibReader::ReadInt() {
    std::array<uint8_t, sizeof(int32_t)> bytes;
    Read(bytes);
    return ReadLittleEndian<int32_t>(bytes);
}

int64_t ZLibReader::ReadLong() {
    std::array<uint8_t, sizeof(int64_t)> bytes;
    Read(bytes);
    return ReadLittleEndian<int64_t>(bytes);
}

std::optional<std::string> ZLibReader::ReadString() {
    const int32_t length = ReadInt();
    // A length of -1 means no string, while 0 gives an empty one. Other negative lengths throw in
    // CopyTo.
    if (length == -1)
        return std::nullopt;
    std::ostringstream text;
    CopyTo(text, length);
    return text.str();
}

void ZLibReader::CopyTo(std::ostream& output, int64_t length) {
    if (length < 0)
        throw FormatError(Args("Can't read data length {0}", length));
    std::array<uint8_t, Piece> buffer;
    while (length > 0) {
        // Small pieces keep each request within what the ring can hold: 10000 bytes go as 4096,
        // 4096 and 1808. If the data ends early, the pieces before that are already in the output.
        const auto piece = std::span(buffer).first(std::min<size_t>(Piece, length));
        Read(piece);
        output << AsText(piece);
        length -= std::ssize(piece);
    }
}

} // namespace corvane
