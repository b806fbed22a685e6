#pragma once

#include "engine/scene/component.h"

namespace corvane {

// The running components that have one repeating hook, by execution order and then in the order they were enabled.
// One that is enabled during a pass joins the next; one that is disabled is skipped at once.
class TickList {
public:
    void Add(Component& component);
    void Run(void (Component::*hook)());

private:
    struct Entry {
        Ref<Component> Target;
        uint32_t EnableCount;
        int Order;

        bool IsCurrent() const;
    };

    std::vector<Entry> _entries;
    std::vector<Entry> _joining;
};

} // namespace corvane
