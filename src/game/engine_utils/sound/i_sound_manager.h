#pragma once

#include "game/app/container/manager.h"
#include "game/engine_utils/holder.h"

namespace corvane {

class ISoundManager : public IManager {
public:
    // Effects, or music, are mute while anybody holds the override.
    virtual void SetDisableSoundOverride(const Holder& owner, bool value) = 0;
    virtual void SetDisableMusicOverride(const Holder& owner, bool value) = 0;
};

} // namespace corvane
