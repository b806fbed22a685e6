#pragma once

#include "game/server/connection/frame_reader.h"
#include "game/server/connection/server_connection_data.h"

#include <functional>
#include <memory>

namespace corvane {

// One attempt's socket, plain or TLS. It connects when it is made, and then reads frames until the stream ends. Its end
// resets the socket and waits for its threads.
//
// The asynchronous kind has one thread that sleeps while nothing moves. The threaded kind has two: "TRX-ReadThread"
// connects, shakes hands and then reads with a 50 ms time-out, and "TRX-WriteThread", started by the first write,
// writes each frame with one blocking call. The two share the stream under a lock.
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

    struct Kind {
        bool Tls = false;
        bool Threaded = false;
        bool Debug = true; // Whether the debug lines are written.
    };

    SocketChannel(const ServerAddress& address, Kind kind, RequestLengthSize width, Listener listener);
    ~SocketChannel();

    // Whole frames, which go out in this order.
    void Write(Payload frame);

    // Either kind's inner working.
    class Io;

private:
    std::unique_ptr<Io> _io;
};

} // namespace corvane
