#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// One client's connection to the game server, as the rules see it: whole messages, and no sockets.
class Peer {
public:
    virtual ~Peer() = default;

    // Who has signed in on it; 0 for nobody.
    int32_t Uid = 0;

    // Queues one serialized message. A message that cannot be sent ends the connection.
    virtual void Send(std::string_view message) = 0;
    // Signs out, takes no more requests, and ends once what is queued has left.
    virtual void Close() = 0;
    // Ends at once, as when the network fails.
    virtual void Reset() = 0;
    // While it is held, what is queued stays queued.
    virtual void SetHeld(bool held) = 0;
};

} // namespace corvane
