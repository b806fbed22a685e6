#include "local_server/local_server.h"

#include "base/log.h"
#include "local_server/backend.h"
#include "local_server/http/http_service.h"
#include "local_server/listener.h"

#include <thread>

namespace corvane {

struct LocalServer::Parts {
    explicit Parts(ServerOptions options) : Shared(std::move(options)) {}

    Backend Shared;
    asio::io_context Io{1};
    Listener Http{Io, [this](Socket socket) { return ServeHttp(std::move(socket), Shared); }};
    std::thread Thread;
};

LocalServer::LocalServer(ServerOptions options) : _parts(std::make_unique<Parts>(options)) {
    _parts->Http.Open(options.Port);
    _parts->Shared.Url = Args("http://{0}:{1}", ServerOptions::Address, Port());
    _parts->Thread = std::thread([this] {
        while (!Guarded([this] { _parts->Io.run(); })) {
        }
    });
}

LocalServer::~LocalServer() {
    _parts->Io.stop();
    _parts->Thread.join();
}

const std::string& LocalServer::Url() const {
    return _parts->Shared.Url;
}

uint16_t LocalServer::Port() const {
    return _parts->Http.Port();
}

} // namespace corvane
