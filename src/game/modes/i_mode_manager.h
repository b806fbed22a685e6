#pragma once

#include "game/app/container/manager.h"

namespace corvane {

class IModeManager : public IManager {
public:
    // How far the player has come in the story.
    virtual int Progress() const = 0;
};

} // namespace corvane
