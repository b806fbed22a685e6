/*
 * Puts the player's operations on top of the connection manager: each one builds a request whose
 * reply handler calls the caller back, and sends it over the injected connection. The login data,
 * the player's id and the events are forwarded from the same connection, so this class keeps no
 * copy that could go stale.
 */
#pragma once

#include "game/app/container/container.h"
#include "game/server/session/i_server_manager.h"

namespace corvane {

class ServerManager final : public Object, public IServerManager {
public:
    // The other members use the connection without a null check, so it has to be injected before
    // they are called.
    void Declare(Dependencies& needs) override { needs.Inject(_connectionManager, "ConnectionManager"); }
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    const Ptr<ServerData>& Data() const override { return _connectionManager->Data(); }
    PlayerId Uid() const override { return _connectionManager->Uid(); }

    void UpdateChunk(ChunkType type, std::string value,
                     Callback<void(ChunkType, const std::string&)> callback) override;

    // The carrier raids, in server_manager_carrier.cpp.
    void FindCarrier(ConfigId<ModeConfig> config, int32_t point, MissionComplexity complexity,
                     Callback<void(const std::optional<FindCarrierData>&)> callback) override;
    void GetCarrierByFightId(int64_t fightId, Callback<void(const std::optional<FindCarrierData>&)> callback) override;
    void CollectWreckages(Callback<void(bool collected)> callback) override;

private:
    EventController& Events() override { return _connectionManager->Events(); }

    Ref<IConnectionManager> _connectionManager;
};

} // namespace corvane
