#pragma once

#include "base/log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {

template <class T>
class ListPool;

// A vector whose memory is borrowed from ListPool<T>, and goes back when it is disposed or its scope ends.
template <class T>
class PoolList : public std::vector<T> {
public:
    PoolList(PoolList&& other) noexcept
        : std::vector<T>(std::move(other)), _isTaken(std::exchange(other._isTaken, false)) {}
    ~PoolList() {
        if (_isTaken)
            Dispose();
    }

    void Dispose() { ListPool<T>::Release(*this); }

private:
    friend class ListPool<T>;
    explicit PoolList(std::vector<T> storage) : std::vector<T>(std::move(storage)) {}

    bool _isTaken = true;
};

// Temporary lists that keep their memory from one use to the next, so that a battle does not allocate. Each element
// type has its own pool. Main thread only.
//
//     auto targets = ListPool<Ref<Body>>::Get();
template <class T>
class ListPool {
public:
    static PoolList<T> Get() {
        std::vector<T> storage;
        if (Free().empty()) {
            storage.reserve(InitialCapacity);
            ++_count;
        } else {
            storage = std::move(Free().back());
            Free().pop_back();
        }
        return PoolList<T>(std::move(storage));
    }

    template <class Range>
    static PoolList<T> Get(const Range& range) {
        PoolList<T> list = Get();
        list.insert(list.end(), std::begin(range), std::end(range));
        return list;
    }

    static void Release(PoolList<T>& list) {
        if (!std::exchange(list._isTaken, false))
            return Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        list.clear();
        Free().push_back(std::move(list));
    }

    static std::vector<T> ToArrayAndRelease(PoolList<T>& list) {
        std::vector<T> array(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        Release(list);
        return array;
    }

    // How many lists this pool has ever made.
    static int Count() { return _count; }

private:
    static constexpr size_t InitialCapacity = 13;

    // Never destroyed, so that a list can come back while statics are torn down.
    static std::vector<std::vector<T>>& Free() {
        static auto& lists = *new std::vector<std::vector<T>>;
        return lists;
    }

    static inline int _count = 0;
};

namespace ListExtensions {

// Removes the first occurrence of an item, if there is one, by moving the last element into its place.
template <class List, class Item>
void RemoveWithReplaceLast(List& list, const Item& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return;
    std::iter_swap(found, list.end() - 1);
    list.pop_back();
}

} // namespace ListExtensions

} // namespace corvane
