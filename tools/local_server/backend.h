#pragma once

#include "local_server/server_options.h"

#include <string>

namespace corvane {

// What the routes of one local server share. Only the server's thread touches it.
struct Backend {
    ServerOptions Options;
    std::string Url; // Of the HTTP service, with no slash at the end.
};

} // namespace corvane
