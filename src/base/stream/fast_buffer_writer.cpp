/*
 * Appends bytes to one growing buffer and tracks where the next one goes. The flag given to the
 * constructor decides both where the first buffer comes from and whether `Dispose` returns it to
 * the pool. A capacity of zero marks a disposed writer.
 */
#include "base/stream/fast_buffer_writer.h"

#include "base/error.h"

#include <algorithm>

namespace corvane {

FastBufferWriter::FastBufferWriter(int capacity, bool usePool) : _usePool(usePool) {
    capacity = std::max(capacity, MinCapacity);
    _data = usePool ? ByteDataPool::Get(capacity) : ByteData(capacity);
}

void FastBufferWriter::Write(ByteSpan bytes) {
    RequireBuffer();
    if (_position + std::ssize(bytes) >= Capacity())
        Grow(bytes.size());
    std::copy(bytes.begin(), bytes.end(), _data.Buffer().begin() + _position);
    _position += static_cast<int>(bytes.size());
}

void FastBufferWriter::WriteByte(uint8_t value) {
    RequireBuffer();
    if (_position >= Capacity())
        Grow(1);
    _data.Buffer()[_position++] = value;
}

Bytes FastBufferWriter::ToArray() const {
    RequireBuffer();
    const ByteSpan written = Written();
    return {written.begin(), written.end()};
}

ByteSpan FastBufferWriter::Written() const {
    RequireBuffer();
    return _data.Buffer().first(_position);
}

void FastBufferWriter::Dispose() {
    if (_usePool)
        _data.Dispose();
    // Without the pool this frees the storage. A second call finds nothing to release, so the
    // destructor may follow an early `Dispose`.
    _data = ByteData();
}

void FastBufferWriter::RequireBuffer() const {
    if (Capacity() == 0)
        throw StateError("The writer has been disposed");
}

void FastBufferWriter::Grow(size_t minimum) {
    const size_t capacity = Capacity();
    // Writing 1000 bytes to an empty 512-byte buffer asks for 1512, which `Resize` rounds up to
    // 2048. The cap keeps the cast from wrapping, so `Resize` sees an oversized request and
    // throws.
    _data.Resize(static_cast<int>(std::min<size_t>(capacity + std::max(capacity, minimum), INT32_MAX)));
}

} // namespace corvane
