#pragma once

#include "base/format.h"
#include "base/object.h"

#include <algorithm>
#include <vector>

namespace corvane {

// A list of T that also shows its members as T2, usually Ptrs to a manager's records and Refs to their interface. That
// second array is rebuilt only when it is asked for after a change. A bad index throws RangeError.
template <class T, class T2>
class ListWithArrayCache {
public:
    // Good until it is asked for again after a change: copy it if the list may change while you walk it.
    const std::vector<T2>& CachedArray() const {
        if (std::exchange(_arrayDirty, false))
            _array = std::vector<T2>(_container.begin(), _container.end());
        return _array;
    }

    void Add(T item) { Changed().push_back(std::move(item)); }
    void Insert(int index, T item) { Changed().insert(begin() + Checked(index, Count() + 1), std::move(item)); }
    void Set(int index, T item) { Changed()[Checked(index, Count())] = std::move(item); }
    void RemoveAt(int index) { Changed().erase(begin() + Checked(index, Count())); }
    void Clear() { Changed().clear(); }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

    template <class Less = std::less<>>
    void Sort(Less less = {}) {
        std::vector<T>& items = Changed();
        std::stable_sort(items.begin(), items.end(), less);
    }

    int Count() const { return static_cast<int>(_container.size()); }
    const T& operator[](int index) const { return _container[Checked(index, Count())]; }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // -1 if there is none.
    int IndexOf(const T& item) const {
        return IndexOf([&](const T& member) { return member == item; });
    }
    template <std::predicate<const T&> Predicate>
    int IndexOf(Predicate matches) const {
        const auto found = std::find_if(begin(), end(), matches);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    // T() if there is none.
    template <class Predicate>
    T Find(Predicate matches) const {
        const int index = IndexOf(matches);
        return index < 0 ? T() : _container[index];
    }

    template <class Predicate>
    std::vector<T> FindAll(Predicate matches) const {
        std::vector<T> found;
        std::copy_if(begin(), end(), std::back_inserter(found), matches);
        return found;
    }

    auto begin() const { return _container.begin(); }
    auto end() const { return _container.end(); }

private:
    static int Checked(int index, int limit) {
        if (index < 0 || index >= limit)
            throw RangeError(Args("The list has no index {0}", index));
        return index;
    }

    std::vector<T>& Changed() {
        _arrayDirty = true;
        return _container;
    }

    std::vector<T> _container;
    mutable std::vector<T2> _array;
    mutable bool _arrayDirty = true;
};

} // namespace corvane
