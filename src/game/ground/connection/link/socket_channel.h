#pragma once

#include "game/ground/connection/link/frame_reader.h"
#include "game/ground/connection/link/server_connection_data.h"

#include <functional>
#include <memory>
#include <source_location>

namespace corvane {

// A warning's text: the message, a line break, and where it was raised.
std::string WarningText(std::string_view message, std::source_location where = std::source_location::current());

// One connect attempt and then its stream, driven from the main thread. The socket works on one thread of its own,
// whose completions never block; every report is made on that thread. Nothing follows Failed. Dropping it resets the
// socket at once and ends its thread.
class AsyncSocket {
public:
    struct Listener {
        std::function<void()> Connected; // Now OpenStream may be called.
        std::function<void()> Opened;    // Reading has begun.
        std::function<void(Payload)> Received;
        std::function<void()> Ended; // The server closed the stream, which is no failure.
        std::function<void(std::string error)> Failed;
    };

    struct Settings {
        bool Debug = true;
        RequestLengthSize Width = RequestLengthSize::Half;
        float SendTimeoutSeconds = 30;
    };

    AsyncSocket(const ServerAddress& address, Settings settings, Listener listener);
    ~AsyncSocket();

    // The socket's own byte stream, or a TLS channel over it.
    void OpenStream(bool tls);
    // Whole frames, which go out in this order.
    void Write(Payload frame);

    class Io;

private:
    std::unique_ptr<Io> _io;
};

// A socket with two threads of its own, which block. "TRX-ReadThread" connects, with retries and a time-out for each
// attempt and for each handshake, opens the stream and then reads with a 50 ms time-out; "TRX-WriteThread", started by
// the first write, writes each frame with one blocking call. The two share the stream under a lock.
//
// The time-outs are kept by the main thread's timers: the reading thread asks for one through ArmDeadline, and waits
// until the connect ends, Expire says that the time is up, or the socket is stopped. So the waits follow the clock that
// the rest of the client follows, and a wait never sleeps on its own.
class ThreadedSocket {
public:
    struct Listener {
        // On the reading thread: Expire(deadline) is to be called on the main thread after this many seconds.
        std::function<void(int deadline, float seconds)> ArmDeadline;
        // On the reading thread: opens the stream over the connected socket, by OpenPlainStream or ShakeHands, and
        // gives an error or nothing.
        std::function<std::string(ThreadedSocket&)> OpenStream;
        std::function<void()> Opened;
        std::function<void(Payload)> Received;
        std::function<void()> Ended;                   // The server closed the stream, which is no failure.
        std::function<void(std::string error)> Failed; // Attempts used up, or the stream lost. Nothing follows it.
    };

    struct Settings {
        bool Debug = true;
        RequestLengthSize Width = RequestLengthSize::Half;
        int MaxConnectRetryCount = 3;
        float ConnectionTimeoutSeconds = 5;
        float SendTimeoutSeconds = 30;
    };

    ThreadedSocket(const ServerAddress& address, Settings settings, Listener listener);
    // Wakes both threads, the writing one first, and waits until they have ended.
    ~ThreadedSocket();

    void Write(Payload frame);
    // Main thread: the time of that deadline is up, unless it is no longer the current one.
    void Expire(int deadline);

    // For Listener::OpenStream, on the reading thread.
    std::string OpenPlainStream();
    std::string ShakeHands();

    class Io;

private:
    std::unique_ptr<Io> _io;
};

} // namespace corvane
