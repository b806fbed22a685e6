#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Removes its object, back to its pool or destroyed, a while of game time after each enabling.
class AutoDestroyer final : public Component {
public:
    float Delay = 0; // Seconds.

    static void Describe(Fields<AutoDestroyer>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Destroy();

    RoutineHandle _routine;
};

} // namespace corvane
