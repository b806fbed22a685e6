/*
 * Keeps released byte buffers in one process-wide list and hands them out again. `Get` takes a
 * buffer out of the list, grows it if it is too small and sets its size, while `Dispose` and
 * `Release` move the storage back in. One mutex guards the list. A buffer outside it belongs to
 * its user alone and is changed without the lock.
 */
#include "base/stream/byte_data.h"

#include "base/error.h"
#include "base/format.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <utility>

namespace corvane {

namespace {

// The largest power of two that an int holds.
constexpr int MaxCapacity = 1 << 30;

struct FreeBuffers {
    std::mutex Mutex;
    std::vector<ByteData> Buffers;
};

// Never destroyed, since a worker thread may release a buffer while the process ends.
FreeBuffers& Pool() {
    static auto& pool = *new FreeBuffers;
    return pool;
}

} // namespace

ByteData::ByteData(ByteData&& other) noexcept
    : _buffer(std::move(other._buffer)), _size(std::exchange(other._size, 0)) {}

ByteData& ByteData::operator=(ByteData&& other) noexcept {
    // Emptying the source leaves it with no capacity, so releasing it later does nothing.
    _buffer = std::exchange(other._buffer, {});
    _size = std::exchange(other._size, 0);
    return *this;
}

void ByteData::SetSize(int size) {
    if (size < 0 || size > Capacity())
        throw RangeError(Args("{0} bytes don't fit a buffer of {1}", size, Capacity()));
    _size = size;
}

void ByteData::Resize(int newCapacity) {
    if (newCapacity < 0 || newCapacity > MaxCapacity)
        throw RangeError(Args("A buffer can't hold {0} bytes", newCapacity));
    // Taking the larger size means a smaller request never shrinks the buffer. A request for 600
    // bytes gives 1024, and one for 0 still gives 1.
    _buffer.resize(std::max(_buffer.size(), std::bit_ceil(static_cast<size_t>(newCapacity))));
}

void ByteData::Dispose() {
    ByteDataPool::Release(*this);
}

ByteData ByteDataPool::Get(int size) {
    ByteData data = GetFromPool(size);
    data.Resize(size);
    data.SetSize(size);
    return data;
}

ByteData ByteDataPool::GetFromPool(int minCapacity) {
    const std::lock_guard lock(Pool().Mutex);
    std::vector<ByteData>& buffers = Pool().Buffers;
    if (buffers.empty())
        return {};
    // Any buffer that fits beats any that does not; among either kind, the nearest wins.
    const auto best = std::ranges::min_element(buffers, {}, [&](const ByteData& data) {
        // False sorts before true, so buffers that fit come first. For 600 bytes, 1024 beats both
        // 512 and 4096; with only 256 and 512 free, 512 wins.
        return std::pair(data.Capacity() < minCapacity, std::abs(int64_t{data.Capacity()} - minCapacity));
    });
    ByteData data = std::move(*best);
    buffers.erase(best);
    return data;
}

void ByteDataPool::Release(ByteData& data) {
    if (data.Capacity() == 0)
        return;
    data.SetSize(0);
    const std::lock_guard lock(Pool().Mutex);
    Pool().Buffers.push_back(std::move(data));
}

int ByteDataPool::FreeCount() {
    const std::lock_guard lock(Pool().Mutex);
    return static_cast<int>(Pool().Buffers.size());
}

void ByteDataPool::Clear() {
    const std::lock_guard lock(Pool().Mutex);
    Pool().Buffers.clear();
}

} // namespace corvane
