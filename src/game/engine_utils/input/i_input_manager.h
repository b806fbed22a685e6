#pragma once

#include "game/app/container/manager.h"

namespace corvane {

// The switches that keep taps from acting while something runs.
class IInputManager : public IManager {
public:
    virtual bool CanvasUIEnabled() const = 0;
    virtual bool CanClick() const = 0;
};

} // namespace corvane
