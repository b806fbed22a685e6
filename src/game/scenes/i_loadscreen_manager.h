#pragma once

#include "base/signal.h"
#include "game/app/container/manager.h"

namespace corvane {

class ILoadscreenManager : public IManager {
public:
    Signal<> HideScreenEvent;

    // The loading screen covers the scene.
    virtual bool Active() const = 0;
};

} // namespace corvane
