#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <span>

namespace corvane {

// A reusable buffer whose capacity is a power of two and only grows. It can be moved but not copied, and releasing it
// takes its storage away, so no two users ever hold the same memory. Dropping one without `Dispose` just frees it.
class ByteData {
public:
    ByteData() = default;
    explicit ByteData(int capacity) { Resize(capacity); }
    ByteData(ByteData&& other) noexcept;
    ByteData& operator=(ByteData&& other) noexcept;

    // How many bytes mean something; the buffer's user keeps it up to date.
    int Size() const { return _size; }
    void SetSize(int size);
    int Capacity() const { return static_cast<int>(_buffer.size()); }

    // All of the storage, and its first `Size()` bytes.
    std::span<uint8_t> Buffer() { return _buffer; }
    ByteSpan Buffer() const { return _buffer; }
    ByteSpan Content() const { return Buffer().first(static_cast<size_t>(_size)); }

    // Keeps the content.
    void Resize(int newCapacity);
    // Hands the storage to the pool, wherever it came from.
    void Dispose();

private:
    Bytes _buffer;
    int _size = 0;
};

// The free buffers, shared by the main thread and the connection's worker so that a frame rarely allocates.
class ByteDataPool {
public:
    // A buffer of that `Size`: the tightest free one, or else the largest free one grown, or else a new one.
    static ByteData Get(int size);
    // Leaves `data` without storage, so a second release does nothing.
    static void Release(ByteData& data);

    static int FreeCount();
    // Frees what the pool holds.
    static void Clear();

private:
    static ByteData GetFromPool(int minCapacity);
};

} // namespace corvane
