#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace corvane {

// A list of objects that a pass visits in the order of their addresses rather than the order in which they came, for
// passes over thousands of pooled objects whose order nobody sees: objects that lie near one another in memory are then
// visited one after the other, and their lines and pages are met once and in turn.
//
// Each object keeps its slot in the member that `Slot` names. Removing leaves a gap and adding goes to the end, and
// Tidy puts the list in order again: it sorts what came since and merges it with the rest, in a time that grows with
// the list and not with its logarithm. Once its two buffers have grown to what a scene needs it allocates nothing.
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
        _items[std::exchange(item.*Slot, Unlisted)] = nullptr;
        ++_gaps;
    }

    // Room for this many without allocating, in both buffers.
    void Reserve(size_t capacity) {
        if (_items.capacity() < capacity) {
            _items.reserve(capacity);
            _merged.reserve(capacity);
        }
    }

    // In order and without gaps once Tidy has run; see TidyWhenWorth.
    std::span<T* const> Items() const { return _items; }
    size_t Size() const { return _items.size() - _gaps; }

    // Tidy, but only once the gaps and what came since are an eighth of the list: a pass at every step over a list
    // that changes a little at each then writes the slots of all its objects at one step in several, not at each.
    // Until then the list keeps its gaps (null) and its newest objects at its end in the order they came, so that a
    // pass that calls this skips the gaps, and its order is the order of memory only for the most part.
    void TidyWhenWorth() {
        if (8 * (_gaps + _items.size() - _sorted) >= _items.size())
            Tidy();
    }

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
            T* next = nullptr;
            if (older != newcomers && !*older)
                ++older;
            else if (newer == _items.end() || (older != newcomers && std::less<>()(*older, *newer)))
                next = *older++;
            else
                next = *newer++;
            if (next) {
                next->*Slot = _merged.size();
                _merged.push_back(next);
            }
        }
        std::swap(_items, _merged);
        _sorted = _items.size();
        _gaps = 0;
    }

private:
    std::vector<T*> _items;
    std::vector<T*> _merged;
    size_t _sorted = 0; // The first ones, which are in order.
    size_t _gaps = 0;
};

} // namespace corvane
