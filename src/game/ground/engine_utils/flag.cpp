/*
 * Keeps a list of distinct holders and reads as set while an entry is left after the expired ones
 * are dropped.
 */
#include "game/ground/engine_utils/flag.h"

#include <algorithm>

namespace corvane {

void Flag::Add(const Holder& owner) {
    CleanUp();
    if (std::find(_objects.begin(), _objects.end(), owner) == _objects.end())
        _objects.push_back(owner);
}

void Flag::Remove(const Holder& owner) {
    std::erase(_objects, owner);
}

void Flag::Toggle(const Holder& owner, bool value) {
    if (value)
        Add(owner);
    else
        Remove(owner);
}

bool Flag::IsSet() const {
    CleanUp();
    return !_objects.empty();
}

// IsSet is const and prunes through this, hence the mutable list.
void Flag::CleanUp() const {
    std::erase_if(_objects, [](const Holder& holder) { return holder.IsExpired(); });
}

} // namespace corvane
