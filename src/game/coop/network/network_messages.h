#pragma once

// Every kind of peer message, and the registry of kinds.
#include "game/coop/network/battle_state_messages.h"
#include "game/coop/network/message_base.h"
#include "game/coop/network/object_messages.h"
