/*
 * Holds one blocking TCP connection to the loopback address, from the connect in the constructor
 * to the close in the destructor, and builds a single HTTP GET on top of it. RawGet asks the
 * server to close the connection, since it takes the end of the stream for the end of the answer.
 */
#include "support/client/raw_socket.h"

#include "base/error.h"
#include "base/format.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace corvane {

RawSocket::RawSocket(uint16_t port) : _descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // After 30 seconds without data recv fails with EAGAIN, which Read turns into an exception.
    const timeval patience{.tv_sec = 30};
    const int on = 1;
    setsockopt(_descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A constructor that throws never has its destructor run, so the descriptor is closed
        // here.
        close(_descriptor);
        throw StateError("Nobody listens");
    }
}

RawSocket::~RawSocket() {
    close(_descriptor);
}

void RawSocket::Write(std::string_view bytes) {
    send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string RawSocket::Read(size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
        char block[4096];
        // Asks for no more than is still wanted, so the bytes of a following message stay in the
        // socket.
        const ssize_t got = recv(_descriptor, block, std::min(sizeof block, count - bytes.size()), 0);
        if (got < 0 && errno == EAGAIN)
            throw StateError("The server is silent");
        if (got <= 0)
            break;
        bytes.append(block, got);
    }
    return bytes;
}

std::string RawSocket::ReadToEnd() {
    return Read(SIZE_MAX);
}

void RawSocket::EndWriting() {
    shutdown(_descriptor, SHUT_WR);
}

RawHttpAnswer RawGet(uint16_t port, std::string_view target, std::string_view headers) {
    RawSocket socket(port);
    socket.Write(Args("GET {0} HTTP/1.1\r\nHost: test\r\nConnection: close\r\n{1}\r\n", target, headers));
    const std::string answer = socket.ReadToEnd();
    const size_t gap = answer.find("\r\n\r\n");
    if (gap == std::string::npos)
        return {};
    // From "HTTP/1.1 200 OK" stoi gets the text after the first space and stops behind 200.
    return {std::stoi(answer.substr(answer.find(' '))), answer.substr(0, gap), answer.substr(gap + 4)};
}

} // namespace corvane
