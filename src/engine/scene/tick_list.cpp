/*
 * Keeps one list of components sorted by execution order and calls a hook on each, while newcomers
 * wait in a second list until the next pass.
 */
#include "engine/scene/tick_list.h"

#include <algorithm>

namespace corvane {

bool TickList::Entry::IsCurrent() const {
    // A component that was disabled and enabled again no longer matches its old entry's count, so
    // the stale entry drops out.
    const Component* component = Target.Get();
    return component && component->_running && component->_enableCount == EnableCount;
}

void TickList::Add(Component& component) {
    // The fixed list is not run while time stands still.
    if (_joining.size() == _joining.capacity())
        std::erase_if(_joining, [](const Entry& entry) { return !entry.IsCurrent(); });
    _joining.push_back({&component, component._enableCount, component._traits->ExecutionOrder});
}

void TickList::Run(void (Component::*hook)()) {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.IsCurrent(); });
    // A newcomer goes behind its equals: order 0 joining 0, 0, 5 becomes the third.
    for (Entry& entry : _joining)
        _entries.insert(std::ranges::upper_bound(_entries, entry.Order, {}, &Entry::Order), std::move(entry));
    _joining.clear();

    for (const Entry& entry : _entries) {
        if (entry.IsCurrent())
            entry.Target->Call(hook);
    }
}

} // namespace corvane
