#pragma once

#include "local_server/server_options.h"

#include <memory>
#include <string>

namespace corvane {

// Everything that the client talks to, on the loopback address and on one thread of its own. It listens once it is
// constructed, and drops every connection when it goes.
//
//     LocalServer server({.Package = package, .DataDir = folder});
//     Download(server.Url() + "/packs/configs/configs_version.bin");
class LocalServer {
public:
    // Throws if it cannot start.
    explicit LocalServer(ServerOptions options);
    ~LocalServer();

    // "http://127.0.0.1:port"
    const std::string& Url() const;
    uint16_t Port() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace corvane
