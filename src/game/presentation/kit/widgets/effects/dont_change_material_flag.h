#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Keeps the pictures and texts of its object as they are when a button or an effect above greys its subtree.
class DontChangeMaterialFlag final : public Component {
public:
    static void Describe(Fields<DontChangeMaterialFlag>& f) {}
};

} // namespace corvane
