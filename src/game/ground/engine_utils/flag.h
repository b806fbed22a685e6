#pragma once

#include "game/ground/engine_utils/holder.h"

#include <vector>

namespace corvane {

// A lock or an override that is set for as long as anyone holds it. Holds are not counted: one Remove undoes any number
// of Adds by the same holder. A scene object or component lets go when it is destroyed; any other holder must do so
// itself.
class Flag {
public:
    void Add(const Holder& owner);
    void Remove(const Holder& owner);
    void Toggle(const Holder& owner, bool value);
    void Reset() { _objects.clear(); }

    bool IsSet() const;

private:
    void CleanUp() const;

    mutable std::vector<Holder> _objects;
};

} // namespace corvane
