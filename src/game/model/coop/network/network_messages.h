#pragma once

// Every kind of peer message, and the registry of kinds.
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/message_base.h"
#include "game/model/coop/network/object_messages.h"
