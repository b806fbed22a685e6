// The driver's own local server, in the programs that link the server: the tests, the bench and the soak.

#include "support/client/client_driver.h"

namespace corvane {

struct OwnServer {
    static std::string Start(ClientDriver& driver) { return driver.Server().Url(); }
    static bool Offer() {
        ClientDriver::StartOwnServer = &Start;
        return true;
    }
};

namespace {

[[maybe_unused]] const bool offered = OwnServer::Offer();

} // namespace

LocalServer& ClientDriver::Server() {
    if (!_server) {
        _server = std::make_shared<LocalServer>(ServerSetup);
        _serverUrl = _server->Url();
        _waitForServerPeriodCheck = [server = _server.get()] { server->WaitForPeriodCheck(); };
    }
    return *_server;
}

} // namespace corvane
