#pragma once

#include "game/app/manager_table.h"

namespace corvane {

// The managers of the game.
ManagerTable GameManagers();

} // namespace corvane
