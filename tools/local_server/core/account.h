#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/protocol/response.h"
#include "local_server/core/holdings.h"

#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace corvane {

class Turn;

// One player's state for the length of a turn. The model is read when it is first asked for, and written back when the
// turn commits. The client's mirror follows only events, so a change that it should see is also pushed.
class Account {
public:
    Account(Turn& turn, int32_t uid) : _turn(turn), _uid(uid) {}

    int32_t Uid() const { return _uid; }
    ServerData& Model();
    ServerData::Player& Player() { return Model().player.value(); }

    // Numbers the event and keeps it. It is sent after the commit, or when the client next resumes. While the turn
    // holds its pushes, a copy waits and takes its number when it is let go.
    template <std::derived_from<EventResponse> E>
    void Push(E& event) {
        if (!Holding())
            return Send(event);
        // Only the event's own type can be copied whole.
        if (typeid(event) != typeid(E))
            throw std::logic_error("A held event is pushed as its own type");
        Hold([this, copy = event]() mutable { Send(copy); });
    }
    // The whole profile, as it is now.
    void PushPlayer();

private:
    friend class Turn;

    void Save();
    void Send(EventResponse& event);
    bool Holding() const;
    void Hold(std::function<void()> push);

    Turn& _turn;
    int32_t _uid;
    Ptr<ServerData> _model;
    std::string _storedText;
    // What the model held as the turn first read it, for the books of a test (ServerOptions::OnStored).
    std::optional<Holdings> _heldBefore;
};

} // namespace corvane
