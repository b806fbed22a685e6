/*
 * Converts between a pack and its payload with liblzma, and checks the signatures of the unpacked
 * configs. Unpacking runs in small pieces: Decode reads the pack, feeds the decoder and passes
 * each output piece straight to a FileSystemStream, so neither the pack nor the payload is ever
 * held whole in memory. The pack's header has the same two fields as the classic .lzma header but
 * in the opposite order, so both directions rearrange them around the library calls.
 */
#include "game/ground/content/config_packs/configs_un_packer.h"

#include "base/files.h"
#include "game/ground/content/config_packs/file_system_stream.h"
#include "game/ground/content/configs/config_base.h"

#include <lzma.h>

#include <algorithm>

namespace corvane::ConfigsUnPacker {
namespace {

constexpr size_t SizeField = sizeof(int64_t);
constexpr size_t PropertiesField = 5;
constexpr size_t HeaderSize = SizeField + PropertiesField;
constexpr size_t Piece = 4096;
// 256 MiB. A pack whose properties ask for a larger dictionary ends with an error status instead
// of a huge allocation.
constexpr uint64_t MemoryLimit = 256 << 20;

// Frees the library's buffers on every way out, including exceptions. A copy would free the same
// buffers twice, hence no copying.
struct Coder : lzma_stream {
    Coder() : lzma_stream(LZMA_STREAM_INIT) {}
    Coder(const Coder&) = delete;
    ~Coder() { lzma_end(this); }
};

// Returns only what was really read: less than asked for at the end of the file, and nothing if
// the file never opened.
ByteSpan ReadPiece(std::istream& input, std::span<uint8_t> buffer) {
    input.read(reinterpret_cast<char*>(buffer.data()), std::ssize(buffer));
    return buffer.first(input.gcount());
}

void Decode(std::istream& pack, FileSystemStream& output, const ProgressCallback& progress) {
    std::array<uint8_t, Piece> in;
    std::array<uint8_t, Piece> out;
    if (ReadPiece(pack, std::span(in).first(HeaderSize)).size() < HeaderSize)
        throw FormatError("The pack is missing, or shorter than its header");
    // Must be read before the rotation below moves the size away from the front.
    const auto total = ReadLittleEndian<int64_t>(in);
    if (total < 0 || total > MaxPayloadSize)
        throw FormatError(Args("The pack claims to hold {0} bytes", total));

    // The library wants the two fields the other way round.
    std::rotate(in.begin(), in.begin() + SizeField, in.begin() + HeaderSize);
    Coder coder;
    lzma_ret status = lzma_alone_decoder(&coder, MemoryLimit);
    coder.next_in = in.data();
    coder.avail_in = HeaderSize;

    const auto produced = [&] { return static_cast<int64_t>(coder.total_out); };
    // Reports 0 before any work, then once after each piece. An empty payload ends the loop at
    // once without touching the decoder.
    for (progress(total, 0); produced() < total; progress(total, produced())) {
        // Judges the setup call on the first round and the previous lzma_code call on later ones.
        // A stream that ends before the promised size also lands here, since its status is then
        // LZMA_STREAM_END.
        if (status != LZMA_OK)
            throw FormatError(Args("The pack's data is damaged (LZMA status {0})", static_cast<int>(status)));
        if (coder.avail_in == 0) {
            coder.next_in = in.data();
            // At the end of a truncated pack this supplies nothing. The decoder then stops making
            // progress and reports LZMA_BUF_ERROR, which ends the loop.
            coder.avail_in = ReadPiece(pack, in).size();
        }
        coder.next_out = out.data();
        coder.avail_out = out.size();
        status = lzma_code(&coder, LZMA_RUN);
        output.Write(std::span(out).first(out.size() - coder.avail_out));
    }
}

} // namespace

void UnpackConfigsFiles(const std::filesystem::path& pack, const std::filesystem::path& folder,
                        const ProgressCallback& progress) {
    std::filesystem::create_directories(folder);
    FileSystemStream output(folder);
    std::ifstream input(pack, std::ios::binary);
    Decode(input, output, progress ? progress : [](int64_t, int64_t) {});
    // The decoder stops at the promised size, which says nothing about the records inside; this
    // checks that the last one was complete.
    output.Close();

    for (const std::filesystem::path& file : FileSystemStream::GetAllFiles(folder)) {
        if (file.extension() == ConfigUtils::EditorConfigFileExt)
            CheckConfigSignature(file.string(), Files::Read(file));
    }
}

void CheckConfigSignature(std::string_view name, ByteSpan file) {
    // The first byte is the signature's length, and the signature and body follow. With a first
    // byte of 16, the file needs at least 17 bytes and the body begins at offset 17; without this
    // test the spans below could leave the file.
    const bool holdsOne = !file.empty() && file[0] < file.size();
    if (!holdsOne || !std::ranges::equal(file.subspan(1, file[0]), ConfigBase::GetSignature(file.subspan(1 + file[0]))))
        throw FormatError(Args("Config \"{0}\" signature invalid!", name));
}

Bytes Compress(ByteSpan payload) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 1);
    Coder coder;
    // The whole payload is encoded in one call, so the buffer must have room for all of the
    // output; anything short of LZMA_STREAM_END throws.
    Bytes pack(lzma_stream_buffer_bound(payload.size()) + payload.size() / 2);
    coder.next_in = payload.data();
    coder.avail_in = payload.size();
    coder.next_out = pack.data();
    coder.avail_out = pack.size();
    if (lzma_alone_encoder(&coder, &options) != LZMA_OK || lzma_code(&coder, LZMA_FINISH) != LZMA_STREAM_END)
        throw StateError("The pack could not be compressed");
    pack.resize(coder.total_out);

    Bytes size;
    AppendLittleEndian(size, static_cast<int64_t>(payload.size()));
    // The encoder puts the properties at offset 0 and its own size field at offset 5. The
    // properties have to move to offset 8 first, because the size written next covers offsets 0 to
    // 7.
    std::copy_n(pack.begin(), PropertiesField, pack.begin() + SizeField);
    std::ranges::copy(size, pack.begin());
    return pack;
}

} // namespace corvane::ConfigsUnPacker
