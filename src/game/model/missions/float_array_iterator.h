#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// A cursor over entries sorted by a float key, delivering each entry once as a growing position reaches its key.
template <class T>
class FloatArrayIterator {
public:
    struct Entry {
        float Key = 0;
        T Value{};
    };

    // Sorts by key; entries with equal keys keep their order, so every client runs them alike.
    void Set(std::optional<std::vector<Entry>> array) {
        _array = std::move(array);
        if (_array)
            std::stable_sort(_array->begin(), _array->end(),
                             [](const Entry& a, const Entry& b) { return a.Key < b.Key; });
        Reset(0, 0);
    }

    // The next entry due at `position`; nothing for a position below the last one asked about.
    bool Next(float position, T& value, float& delta) {
        value = T{};
        delta = 0;
        if (!_array || position < _position)
            return false;
        _position = position;
        if (_index >= _array->size() || position < (*_array)[_index].Key)
            return false;
        const Entry& entry = (*_array)[_index];
        value = entry.Value;
        delta = position - entry.Key;
        ++_index;
        return true;
    }
    bool Next(float position, T& value) {
        float delta = 0;
        return Next(position, value, delta);
    }

    // Skips every entry due at `position` without delivering it.
    void SetStartPosition(float position) {
        _position = position;
        if (!_array)
            return;
        while (_index < _array->size() && (*_array)[_index].Key <= position)
            ++_index;
    }

    void Reset(uint32_t index, float position) {
        _index = index;
        _position = position;
    }

    const std::optional<std::vector<Entry>>& Entries() const { return _array; }
    uint32_t CurrentIndex() const { return _index; }
    const Entry& operator[](size_t i) const { return (*_array)[i]; }
    size_t Count() const { return _array ? _array->size() : 0; }

private:
    uint32_t _index = 0;
    float _position = 0;
    std::optional<std::vector<Entry>> _array = std::vector<Entry>{};
};

} // namespace corvane
