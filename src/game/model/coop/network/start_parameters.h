#pragma once

#include "base/object.h"
#include "base/token.h"

#include <string>

namespace corvane {

// What the battle tells the network manager about the game it starts.
struct StartParameters {
    // Play alone, without the relay.
    bool SinglePlayer = false;
    std::string RoomName;
    // This player creates the room.
    bool IsMaster = false;
    float MaxPower = 0;
    float CurrentPower = 0;
    // Reconnection may be tried after the own connection is lost during play.
    bool AllowReconnect = false;

    // For the log.
    std::string ToString() const;
};

// The handshake wait: one running timer on real time at most.
class WaitTimer final : public Object {
public:
    ~WaitTimer() override { Stop(); }

    // Replaces a running wait. The callback may start the timer again.
    void Start(double timeout, Action callback);
    // Cancels the running wait; nothing is run.
    void Stop();
    void Dispose() { Stop(); }
    bool IsStarted() const { return static_cast<bool>(_waitToken); }

private:
    void OnExpired();

    Token _waitToken;
    Action _callback;
};

} // namespace corvane
