#pragma once

#include "game/app/container/manager.h"
#include "game/engine_utils/holder.h"

namespace corvane {

// Touches and the locks on them.
class IInputManager : public IManager {
public:
    // The canvases take no touches while anybody holds the lock.
    virtual void LockUIInput(const Holder& holder) = 0;
    virtual void UnLockUIInput(const Holder& holder) = 0;
};

} // namespace corvane
