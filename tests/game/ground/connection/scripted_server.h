#pragma once

#include "base/error.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <string>

namespace corvane {

// A loopback port at which the test itself plays the server, byte by byte. Nothing blocks, and until the test reads or
// writes it is a peer that accepts and stays silent.
class ScriptedServer {
public:
    ScriptedServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* name = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(_listener, name, size) != 0 || listen(_listener, SOMAXCONN) != 0 ||
            getsockname(_listener, name, &size) != 0)
            throw StateError("There is no free port");
        _port = ntohs(address.sin_port);
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ~ScriptedServer() {
        close(_client);
        close(_listener);
    }

    // For a short body: two bytes of length, and no compression.
    static std::string Frame(const std::string& body) {
        return std::string{static_cast<char>(body.size() + 1), 0, 0} + body;
    }

    uint16_t Port() const { return _port; }

    // Moves on to the newest connection, and tells how many there have been.
    int Accept() {
        for (int next; (next = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; ++_accepted) {
            close(std::exchange(_client, next));
            const int on = 1;
            setsockopt(_client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
        return _accepted;
    }

    // What has arrived so far.
    std::string Read() {
        Accept();
        std::string bytes;
        char piece[4096];
        for (ssize_t count; (count = read(_client, piece, sizeof piece)) > 0;)
            bytes.append(piece, count);
        return bytes;
    }

    void Write(std::string_view bytes) {
        Accept();
        if (send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes))
            throw StateError("The client does not take these bytes");
    }

    void EndStream() { shutdown(_client, SHUT_WR); }

    void Reset() {
        const linger atOnce{1, 0};
        setsockopt(_client, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
        close(std::exchange(_client, -1));
    }

private:
    int _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int _client = -1;
    int _accepted = 0;
    uint16_t _port = 0;
};

} // namespace corvane
