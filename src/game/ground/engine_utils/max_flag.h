#pragma once

#include "game/ground/engine_utils/holder.h"

#include <utility>
#include <vector>

namespace corvane {

// A level that several holders raise at once, such as the look of a ship's weapons; it is the highest of theirs. A
// holder's own level only rises. A scene object or component that has been destroyed stops counting, but a positive
// maximum is kept until the next change.
class MaxFlag {
public:
    // A new holder's level is at least 0.
    void Add(const Holder& owner, int value);
    void Remove(const Holder& owner);
    void Reset();
    // Room for `count` holders.
    void Reserve(size_t count) { _objects.reserve(count); }

    // -1 with no holder.
    int Value() const;

private:
    static constexpr int Unknown = -1;

    void CleanUp() const;

    mutable std::vector<std::pair<Holder, int>> _objects;
    mutable int _value = Unknown;
};

} // namespace corvane
