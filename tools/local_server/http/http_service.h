#pragma once

#include "local_server/net/sockets.h"

namespace corvane {

struct Backend;

// Answers the requests of one HTTP connection from the registered routes, until the peer leaves or stalls.
asio::awaitable<void> ServeHttp(Socket socket, Backend& backend);

} // namespace corvane
