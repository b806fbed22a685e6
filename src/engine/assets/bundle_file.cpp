#include "engine/assets/bundle_file.h"

#include "base/error.h"
#include "base/stream/network_stream.h"
#include "engine/assets/stored_asset.h"

#include <fmt/format.h>
#include <libdeflate.h>
#include <xxhash.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace corvane {
namespace {

constexpr std::array<char, 4> Magic{'C', 'V', 'B', '1'};
constexpr size_t LargestAsset = size_t{256} << 20;

struct Header {
    std::array<char, 4> Magic;
    uint32_t IndexSize;
    uint64_t IndexChecksum;
};
static_assert(sizeof(Header) == 16 && std::endian::native == std::endian::little);

uint64_t Checksum(ByteSpan bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// Each thread that reads keeps one; it holds only the tables of a stream.
libdeflate_decompressor& Decompressor() {
    thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor)
        throw std::bad_alloc();
    return *decompressor;
}

// The zlib streams that Compress writes, unpacked whole, in about half the time of a streaming inflate: the pages of
// atlases, the largest assets by far, are most of what a start unpacks.
//
// An asset read before, or one whose first bytes tell its size (SizeToldBy), is unpacked straight into bytes of that
// size, with nothing copied: what a page costs is its unpacking alone. One of no told size, or that no longer comes
// out at that size, is unpacked into room that is not cleared first, as large as a page packs down from, whose
// untouched part costs no memory, and which is given back once the asset is out: only what came out is kept. The room
// grows while it is too small, so no stored size has to be trusted.
Bytes Decompress(ByteSpan packed, size_t expected) {
    constexpr size_t packsAtMost = 64;
    libdeflate_decompressor& decompressor = Decompressor();
    if (expected > 0 && expected <= LargestAsset) {
        Bytes out(expected);
        size_t unpacked = 0;
        const libdeflate_result result =
            libdeflate_zlib_decompress(&decompressor, packed.data(), packed.size(), out.data(), out.size(), &unpacked);
        if (result == LIBDEFLATE_SUCCESS) {
            // Smaller than it was: only the rare asset that changed pays for the copy.
            if (unpacked < expected) {
                out.resize(unpacked);
                out.shrink_to_fit();
            }
            return out;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
            throw FormatError("its data cannot be unpacked");
    }
    size_t room = std::min(std::max(packed.size(), size_t{1024}) * packsAtMost, LargestAsset);
    if (expected <= LargestAsset)
        room = std::max(room, expected);
    for (;;) {
        const std::unique_ptr<uint8_t[]> out = std::make_unique_for_overwrite<uint8_t[]>(room);
        size_t unpacked = 0;
        const libdeflate_result result =
            libdeflate_zlib_decompress(&decompressor, packed.data(), packed.size(), out.get(), room, &unpacked);
        if (result == LIBDEFLATE_SUCCESS)
            return Bytes(out.get(), out.get() + unpacked);
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room >= LargestAsset)
            throw FormatError("its data cannot be unpacked");
        room = std::min(room * 4, LargestAsset);
    }
}

// The size that a plain asset's record comes out as when its last field is a block, as an atlas page's pixels are, told
// by the record's first bytes (FindTrailingBlock); 0 for any other. Read for the first time, such an asset is unpacked
// straight into bytes of its size, and nothing of it is copied, rather than into room as large as it could be.
size_t SizeToldBy(ByteSpan packed) {
    std::array<uint8_t, 1024> start{};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), UINT32_MAX));
    stream.next_out = start.data();
    stream.avail_out = static_cast<uInt>(start.size());
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const size_t unpacked = start.size() - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        return 0;
    const std::optional<StoredTrailingBlock> block = FindTrailingBlock(ByteSpan(start).first(unpacked));
    // A zlib stream comes out at most some thousand times as large as it packs: a record that tells more is damaged,
    // and its size is not believed, or a few kilobytes could ask for a room of hundreds of megabytes.
    constexpr size_t unpacksAtMost = 1032;
    if (!block || block->Size > LargestAsset - block->At || (block->At + block->Size) / unpacksAtMost > packed.size())
        return 0;
    return block->At + block->Size;
}

} // namespace

Bytes BundleFile::Compress(ByteSpan data) {
    if (data.size() > LargestAsset)
        throw RangeError("an asset is too large for a bundle");
    uLongf size = compressBound(data.size());
    Bytes packed(size);
    if (compress(packed.data(), &size, data.data(), data.size()) != Z_OK)
        throw std::bad_alloc();
    packed.resize(size);
    return packed;
}

Bytes BundleFile::Build(std::span<const PackedAsset> assets) {
    NetworkStream writer;
    writer.WriteCount(assets.size());
    for (const PackedAsset& asset : assets) {
        writer.WriteString(asset.Path);
        writer.WriteString(asset.ClassName);
        writer.WriteUInt64(asset.Data.size());
        writer.WriteUInt64(Checksum(asset.Data));
    }
    const Bytes index = writer.ToArray();
    const Header header{Magic, static_cast<uint32_t>(index.size()), Checksum(index)};

    Bytes file(sizeof header);
    std::memcpy(file.data(), &header, sizeof header);
    file.insert(file.end(), index.begin(), index.end());
    for (const PackedAsset& asset : assets)
        file.insert(file.end(), asset.Data.begin(), asset.Data.end());
    return file;
}

BundleFile::BundleFile(const std::filesystem::path& file, uint64_t offset)
    : _fileName(file.string()), _stream(file, std::ios::binary) {
    std::error_code error;
    _fileSize = std::filesystem::file_size(file, error);
    if (error || !_stream)
        throw FileError(fmt::format("Can't open bundle '{}': {}", _fileName, error ? error.message() : "not readable"));
    try {
        ReadIndex(offset);
    } catch (const Error& damage) {
        throw FormatError(fmt::format("Bundle '{}' is damaged: {}", _fileName, damage.what()));
    }
}

void BundleFile::ReadIndex(uint64_t offset) {
    Header header{};
    std::memcpy(&header, ReadAt(offset, sizeof header).data(), sizeof header);
    if (header.Magic != Magic)
        throw FormatError("it does not begin as a bundle does");
    Bytes index = ReadAt(offset + sizeof header, header.IndexSize);
    if (Checksum(index) != header.IndexChecksum)
        throw FormatError("its index fails its checksum");

    NetworkStream reader(std::move(index));
    uint64_t end = offset + sizeof header + header.IndexSize;
    for (size_t count = reader.ReadCount().value_or(0); count > 0; --count) {
        _entries.push_back({reader.ReadString().value_or(""), reader.ReadString().value_or(""), end,
                            reader.ReadUInt32(), reader.ReadUInt64()});
        end += _entries.back().Size;
    }
    if (end > _fileSize)
        throw FormatError("it is cut short");
}

Bytes BundleFile::ReadAt(uint64_t offset, size_t size) {
    if (offset > _fileSize || size > _fileSize - offset)
        throw FormatError("it is cut short");
    Bytes bytes(size);
    const std::scoped_lock one(*_streamLock);
    _stream.clear();
    _stream.seekg(static_cast<std::streamoff>(offset));
    if (!_stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw FormatError("it is cut short");
    return bytes;
}

namespace {

std::atomic<uint64_t> reads = 0;

} // namespace

uint64_t BundleFile::ReadsSoFar() {
    return reads.load(std::memory_order_relaxed);
}

Bytes BundleFile::Read(const Entry& entry, size_t unpackedSize) {
    reads.fetch_add(1, std::memory_order_relaxed);
    try {
        const Bytes packed = ReadAt(entry.Offset, entry.Size);
        if (Checksum(packed) != entry.Checksum)
            throw FormatError("it fails its checksum");
        // Small assets cost little either way, and a template's bytes begin with the shape of its tree.
        constexpr size_t worthTelling = size_t{4} << 10;
        if (unpackedSize == 0 && packed.size() >= worthTelling && entry.ClassName != StoredTemplateClass &&
            entry.ClassName != StoredSceneClass)
            unpackedSize = SizeToldBy(packed);
        return Decompress(packed, unpackedSize);
    } catch (const Error& damage) {
        throw FormatError(fmt::format("Bundle '{}' is damaged at '{}': {}", _fileName, entry.Path, damage.what()));
    }
}

} // namespace corvane
