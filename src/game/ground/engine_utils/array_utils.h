#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

// Lists that grow and shrink by one element at a time. An element is the same as a value when it compares equal; for
// pointers that is the same object.
namespace corvane::ArrayUtils {

// In their order.
template <class T, class Match>
std::vector<T> FindAll(std::span<const T> array, Match match) {
    std::vector<T> found;
    std::ranges::copy_if(array, std::back_inserter(found), match);
    return found;
}

template <class T, class U>
bool Contains(std::span<const T> array, const U& value) {
    return std::ranges::find(array, value) != array.end();
}

// False when either is empty.
template <class T, class U>
bool ContainsAny(std::span<const T> array, std::span<const U> values) {
    return std::ranges::any_of(array, [&](const T& item) { return Contains(values, item); });
}

// -1 when it is not there.
template <class T, class U>
int IndexOf(std::span<const T> array, const U& value) {
    const auto found = std::ranges::find(array, value);
    return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

template <class T>
void Add(std::vector<T>& array, T value) {
    array.push_back(std::move(value));
}

// An index outside the list changes nothing.
template <class T>
void RemoveAt(std::vector<T>& array, int index) {
    if (index >= 0 && index < std::ssize(array))
        array.erase(array.begin() + index);
}

} // namespace corvane::ArrayUtils
