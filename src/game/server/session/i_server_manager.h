#pragma once

#include "game/server/data/account_records.h"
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

    // Calls back, with its own arguments, once the server has stored the text.
    virtual void UpdateChunk(ChunkType type, std::string value,
                             Callback<void(ChunkType, const std::string&)> callback) = 0;

protected:
    virtual EventController& Events() = 0;
};

} // namespace corvane
