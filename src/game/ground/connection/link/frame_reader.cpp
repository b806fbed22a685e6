/*
 * Alternates between filling the prefix and filling a pooled payload, with _offset counting the
 * bytes of whichever part is current.
 */
#include "game/ground/connection/link/frame_reader.h"

#include "base/error.h"
#include "base/format.h"

namespace corvane {

Payload Pooled(ByteData data) {
    return {new ByteData(std::move(data)), [](ByteData* held) {
                held->Dispose();
                delete held;
            }};
}

std::span<uint8_t> FrameReader::Missing() {
    return (_payload ? _payload->Buffer().first(_payload->Size()) : std::span(_prefix)).subspan(_offset);
}

Payload FrameReader::Advance(size_t count) {
    _offset += count;
    if (!_payload && Missing().empty()) {
        const int32_t length = Framing::GetDataLengthFromData(_prefix);
        // The limit includes the prefix: with four bytes of it, a payload may have at most 4194304
        // - 4 = 4194300 bytes.
        if (length < 0 || length > MaxFrameSize - std::ssize(_prefix))
            throw FormatError(Args("A frame announces {0} bytes", length));
        _payload = Pooled(ByteDataPool::Get(length));
        _offset = 0;
    }
    // A payload of length zero is complete as soon as its prefix is, and is returned at once.
    if (!Missing().empty())
        return nullptr;
    _offset = 0;
    return std::exchange(_payload, nullptr);
}

} // namespace corvane
