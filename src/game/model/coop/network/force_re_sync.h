#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Marks an enemy whose hit points and life a full co-op synchronisation carries to the partner, such as a boss or a
// turret of a carrier platform. It has no data and does nothing: its presence is the mark.
class ForceReSync final : public Component {
public:
    static void Describe(Fields<ForceReSync>&) {}
};

} // namespace corvane
