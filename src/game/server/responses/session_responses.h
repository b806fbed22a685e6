/*
 * Carries the answer to a ping: the server's time, inside a payload that may be absent.
 */
#pragma once

#include "game/server/protocol/response.h"

namespace corvane {

// The server's clock.
struct PingResponse : RequestResponse {
    struct Data {
        DateTime Ts; // UTC.

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    static void Describe(Fields<PingResponse>& f);
};

} // namespace corvane
