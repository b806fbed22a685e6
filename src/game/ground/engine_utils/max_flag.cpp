/*
 * Keeps one level per holder and caches the highest, which Value works out after a change.
 */
#include "game/ground/engine_utils/max_flag.h"

#include <algorithm>

namespace corvane {

void MaxFlag::Add(const Holder& owner, int value) {
    const auto found = std::ranges::find(_objects, owner, &std::pair<Holder, int>::first);
    if (found == _objects.end())
        _objects.emplace_back(owner, std::max(0, value));
    else
        found->second = std::max(found->second, value);
    // Forgets the cached maximum, so that the next Value takes this level into account.
    _value = Unknown;
}

void MaxFlag::Remove(const Holder& owner) {
    std::erase_if(_objects, [&](const auto& entry) { return entry.first == owner; });
    _value = Unknown;
}

void MaxFlag::Reset() {
    _objects.clear();
    _value = Unknown;
}

int MaxFlag::Value() const {
    CleanUp();
    // With levels 2 and 5 the first call finds 5, and later ones return it without the loop.
    if (_value > 0)
        return _value;
    for (const auto& [holder, level] : _objects)
        _value = std::max(_value, level);
    return _value;
}

void MaxFlag::CleanUp() const {
    std::erase_if(_objects, [](const auto& entry) { return entry.first.IsExpired(); });
}

} // namespace corvane
