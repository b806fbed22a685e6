#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace corvane {

// A list of objects that a pass visits in the order of their addresses rather than the order in which they came, for
// passes over thousands of pooled objects whose order nobody sees: objects that lie near one another in memory are then
// visited one after the other, and their lines and pages are met once and in turn.
//
// Each object keeps a slot in the member that `Slot` names: its place while it waits at the end, and 0 once it is in
// order, where removing finds it by its address. Tidy so writes only to the objects that came since, and not to every
// object after the first change, which would fetch a line of each of thousands of objects at every step that any came
// or went. Removing leaves a gap and adding goes to the end, and Tidy puts the list in order again: it sorts what came
// since and merges it with the rest, in a time that grows with the list and not with its logarithm. Once its two
// buffers have grown to what a scene needs it allocates nothing.
template <class T, size_t T::* Slot>
class AddressOrdered {
public:
    static constexpr size_t Unlisted = SIZE_MAX;

    bool Contains(const T& item) const { return item.*Slot != Unlisted; }

    void Add(T& item) {
        // A list that nobody tidies, as when its pass does not run, grows no further than twice its size.
        if (_gaps > _items.size() / 2)
            Tidy();
        item.*Slot = _items.size();
        _items.push_back(&item);
    }

    void Remove(T& item) {
        const size_t slot = std::exchange(item.*Slot, Unlisted);
        _items[slot >= _sorted ? slot : InOrder(item)] = nullptr;
        ++_gaps;
    }

    // Room for this many without allocating, in both buffers.
    void Reserve(size_t capacity) {
        if (_items.capacity() < capacity) {
            _items.reserve(capacity);
            _merged.reserve(capacity);
        }
    }

    // In order and without gaps once Tidy has run.
    std::span<T* const> Items() const { return _items; }
    size_t Size() const { return _items.size() - _gaps; }

    void Tidy() {
        if (_gaps == 0 && _sorted == _items.size())
            return;
        const auto newcomers = _items.begin() + static_cast<std::ptrdiff_t>(_sorted);
        std::sort(newcomers, _items.end(), std::less<>());
        _merged.clear();
        if (_merged.capacity() < _items.size())
            _merged.reserve(std::max(_items.capacity(), 2 * _items.size()));
        auto older = _items.begin();
        auto newer = newcomers;
        // Gaps are null, and sort first among the newcomers.
        while (newer != _items.end() && !*newer)
            ++newer;
        while (older != newcomers || newer != _items.end()) {
            if (older != newcomers && !*older) {
                ++older;
            } else if (newer == _items.end() || (older != newcomers && std::less<>()(*older, *newer))) {
                _merged.push_back(*older++);
            } else {
                (*newer)->*Slot = InOrderSlot;
                _merged.push_back(*newer++);
            }
        }
        std::swap(_items, _merged);
        _sorted = _items.size();
        _gaps = 0;
    }

private:
    // The slot of every object in the ordered part: below the part's end whenever the object is in it.
    static constexpr size_t InOrderSlot = 0;

    // The place of a member of the ordered part, by halving that part. Gaps there stand for nothing; the search steps
    // over them to the next member.
    size_t InOrder(const T& item) const {
        size_t low = 0;
        size_t high = _sorted;
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            size_t probe = middle;
            while (probe < high && !_items[probe])
                ++probe;
            if (probe == high) {
                high = middle;
            } else if (_items[probe] == &item) {
                return probe;
            } else if (std::less<>()(_items[probe], &item)) {
                low = probe + 1;
            } else {
                high = middle;
            }
        }
        // Not reached for a member: the list was changed behind its back.
        std::abort();
    }

    std::vector<T*> _items;
    std::vector<T*> _merged;
    size_t _sorted = 0; // The first ones, which are in order.
    size_t _gaps = 0;
};

} // namespace corvane
