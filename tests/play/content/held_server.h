#pragma once

#include "base/bytes.h"
#include "base/error.h"
#include "base/format.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

// An HTTP server on loopback that says only what the test tells it to, so that a request can be kept waiting.
class HeldServer {
public:
    HeldServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof(address);
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(_listener, generic, size) || listen(_listener, SOMAXCONN) || getsockname(_listener, generic, &size))
            throw StateError("There is no port to listen on");
        _port = ntohs(address.sin_port);
    }
    HeldServer(const HeldServer&) = delete;
    ~HeldServer() {
        close(_caller);
        close(_listener);
    }

    std::string Url() const { return Args("http://127.0.0.1:{0}", _port); }

    bool HasCaller() const {
        pollfd waiting{.fd = _listener, .events = POLLIN};
        return poll(&waiting, 1, 0) > 0;
    }

    // Takes the next request, and announces a body of this size.
    void BeginAnswer(size_t size) {
        close(_caller);
        _caller = accept(_listener, nullptr, nullptr);
        char request[4096];
        recv(_caller, request, sizeof(request), 0);
        Send(ToBytes(Args("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: {0}\r\n\r\n", size)));
    }

    void Send(ByteSpan bytes) const { send(_caller, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    void Answer(ByteSpan body) {
        BeginAnswer(body.size());
        Send(body);
    }

private:
    int _listener = socket(AF_INET, SOCK_STREAM, 0);
    int _caller = -1;
    int _port = 0;
};

} // namespace corvane
