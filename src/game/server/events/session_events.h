#pragma once

#include "game/server/protocol/response.h"

namespace corvane {

// The server has dropped this client.
struct KickedEventEventResponse : EventResponse {};

// The configuration packs have changed.
struct UpdateConfigsEventResponse : EventResponse {};

} // namespace corvane
