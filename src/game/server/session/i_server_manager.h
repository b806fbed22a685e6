#pragma once

#include "game/app/container/manager.h"

namespace corvane {

// The game's one way to the server.
class IServerManager : public IManager {
public:
    // The player's id on the server.
    virtual int Uid() const = 0;
};

} // namespace corvane
