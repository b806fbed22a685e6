#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Marks an enemy that a full synchronisation of the battle keeps and brings to the partner's hit points. It has no
// data or behaviour of its own.
class ForceReSync final : public Component {
public:
    static void Describe(Fields<ForceReSync>& f);
};

} // namespace corvane
