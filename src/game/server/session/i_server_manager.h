#pragma once

#include "game/server/session/i_connection_manager.h"

namespace corvane {

// The game's way to the server: one operation for each thing that a player can do.
class IServerManager : public IManager {
public:
    // The model of the last login.
    virtual const Ptr<ServerData>& Data() const = 0;
    virtual PlayerId Uid() const = 0;

    template <class T>
    [[nodiscard]] Token AddEventListener(Callback<void(const T&)> callback) {
        return Events().AddListener<T>(std::move(callback));
    }

protected:
    virtual EventController& Events() = 0;
};

} // namespace corvane
