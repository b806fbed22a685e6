#pragma once

#include "game/content/configs/config_link.h"
#include "game/server/data/account_records.h"
#include "game/server/data/find_carrier_data.h"
#include "game/server/data/mission_complexity.h"
#include "game/server/session/i_connection_manager.h"

namespace corvane {

class ModeConfig;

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

    // The carrier raids. A found carrier may be absent; an error answer never calls back.
    virtual void FindCarrier(ConfigId<ModeConfig> config, int32_t point, MissionComplexity complexity,
                             Callback<void(const std::optional<FindCarrierData>&)> callback) = 0;
    virtual void GetCarrierByFightId(int64_t fightId,
                                     Callback<void(const std::optional<FindCarrierData>&)> callback) = 0;
    // Calls back whether the server has collected the wreckage.
    virtual void CollectWreckages(Callback<void(bool collected)> callback) = 0;

protected:
    virtual EventController& Events() = 0;
};

} // namespace corvane
