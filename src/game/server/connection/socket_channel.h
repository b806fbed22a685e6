#pragma once

#include "game/server/connection/frame_reader.h"
#include "game/server/connection/server_connection_data.h"

#include <functional>
#include <memory>

namespace corvane {

// One attempt's socket, plain or TLS, on a thread of its own that sleeps while nothing moves. It connects when it is
// made, and then reads frames until the stream ends. Its end resets the socket and waits for the thread.
class SocketChannel {
public:
    // All are called on the channel's thread. Nothing follows Failed.
    struct Listener {
        std::function<void()> Connected; // The TLS handshake, if there is one, begins now.
        std::function<void()> Opened;
        std::function<void(Payload)> Received;
        std::function<void()> Ended; // The server closed the stream, which is no failure.
        std::function<void(std::string error)> Failed;
    };

    SocketChannel(const ServerAddress& address, bool tls, RequestLengthSize width, Listener listener);
    ~SocketChannel();

    // Whole frames, which go out in this order.
    void Write(Payload frame);

private:
    class Io;
    std::unique_ptr<Io> _io;
};

} // namespace corvane
