#pragma once

#include "game/ground/app/manager_table.h"

namespace corvane {

// The managers of the game.
ManagerTable GameManagers();

} // namespace corvane
