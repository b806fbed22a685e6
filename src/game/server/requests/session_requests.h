#pragma once

#include "game/server/protocol/request.h"
#include "game/server/responses/session_responses.h"

namespace corvane {

// Asks for the server's time. It also keeps an idle connection alive, and tests one after a pause.
struct PingRequest : RequestBase<PingResponse> {
    explicit PingRequest(Reply callback = {}) : RequestBase(RequestAction::Ping, std::move(callback)) {}

    std::string DebugText() const;
};

} // namespace corvane
