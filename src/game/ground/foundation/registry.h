#pragma once

#include "base/error.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {

// Members in numbered slots. A member keeps its slot until it is unregistered by that number, exactly once; the slot
// that was freed last is reused first. T is a Ref, a Ptr or a plain value, and an empty slot holds T().
//
// To walk it, count up from 0, read Count() again at every step and skip empty slots. Members may then come and go
// during the walk.
template <class T>
class Registry {
public:
    static constexpr int NoSlot = -1;

    Registry() = default;
    // Only reservations: the registry grows without limit.
    Registry(int capacity, int freeCapacity) {
        _list.reserve(capacity);
        _freelist.reserve(freeCapacity);
    }

    // Room for this many members without allocating, for a registry whose numbers are known at load.
    void Reserve(int capacity) {
        if (capacity <= 0)
            return;
        _list.reserve(static_cast<size_t>(capacity));
        _freelist.reserve(std::max(_freelist.capacity(), _list.capacity()));
    }

    // The number of slots, empty ones included.
    int Count() const { return static_cast<int>(_list.size()); }
    int FreeCount() const { return static_cast<int>(_freelist.size()); }

    // A copy, which stays good while the registry changes. Any index outside the slots reads as empty.
    T operator[](int index) const { return HasSlot(index) ? _list[index] : T(); }

    // The member in its slot, for a walk that reads it without a copy, or null outside the slots. It is good only until
    // the registry next changes.
    const T* Peek(int index) const { return HasSlot(index) ? &_list[index] : nullptr; }

    // Overwrites a slot, with no bookkeeping.
    void Set(int index, T item) {
        if (!HasSlot(index))
            throw RangeError("The registry has no such slot");
        std::swap(_list[index], item);
    }

    // The member's slot, or NoSlot for a null one.
    int Register(T item) {
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr)
                return NoSlot;
        }
        if (_freelist.empty()) {
            _list.push_back(std::move(item));
            // The free list has room for every slot, so that unregistering never takes memory: a member that leaves
            // in the middle of a battle, a death's or a despawn's, costs no allocation.
            if (_freelist.capacity() < _list.capacity())
                _freelist.reserve(_list.capacity());
            return Count() - 1;
        }
        const int index = _freelist.back();
        _freelist.pop_back();
        _list[index] = std::move(item);
        return index;
    }

    // Ignores an index outside the slots, such as NoSlot.
    void Unregister(int index) {
        if (!HasSlot(index))
            return;
        // Dropped last, because its destructor may come back here.
        [[maybe_unused]] const T leaving = std::exchange(_list[index], T());
        if (index == Count() - 1) {
            _list.pop_back();
            return;
        }
        _freelist.push_back(index);
        if (FreeCount() == Count())
            Clear();
    }

    void Clear() {
        _freelist.clear();
        while (!_list.empty()) {
            [[maybe_unused]] const T leaving = std::move(_list.back());
            _list.pop_back();
        }
    }

private:
    bool HasSlot(int index) const { return index >= 0 && index < Count(); }

    std::vector<T> _list;
    std::vector<int> _freelist;
};

} // namespace corvane
