#pragma once

#include "engine/scene/component.h"

namespace corvane {

// A component that phases put into numbered states: weapons, devices, rails, rotating parts, key-frame animations.
class StateBehaviour : public Component {
public:
    virtual void SetState(int state) = 0;
    virtual void SetPause(bool value) {}
};

} // namespace corvane
