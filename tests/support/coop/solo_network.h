/*
 * Gives both network interfaces one set of answers that agree with each other: a lone primary
 * player and master, with no connection and no partner. Calls that would send, spawn or destroy do
 * nothing, and lookups come back empty. A derived class can override one method without having to
 * supply the rest.
 */
#pragma once

#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace corvane {

// A co-op network manager and registry in one that is alone, sends nothing and knows no object: the base of the test
// networks, which override only what their test watches.
class SoloNetwork : public Object, public INetworkManager, public IObjectsManager {
public:
    // Reports ready before returning, so startup that waits for the network goes on within the
    // same call.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    int32_t PauseLimit() const override { return -1; }
    void SetPauseLimit(int32_t) override {}
    // The registry is this same object, so what a derived class overrides for objects is also what
    // callers reach through here.
    IObjectsManager& Objects() override { return *this; }
    bool IsPrimaryPlayer() const override { return true; }
    bool IsMaster() const override { return true; }
    bool IsSinglePlayer() const override { return true; }
    bool IsRemotePlayerConnected() const override { return false; }
    bool IsConnected() const override { return false; }
    void ProcessMessagesFromCache(const Callback<bool(const MessageBase&)>&) override {}
    void Send(const MessageBase&) override {}
    void SetReady() override {}
    void StartGame(const StartParameters&) override {}
    void Play() override {}
    void Exit() override {}
    void MoveAlone() override {}
    void ForceDisconnect() override {}

    bool EnemyDestroyed(uint64_t) override { return false; }
    void Destroy(const Ref<NetworkId>&, bool) override {}
    Ref<NetworkId> Find(uint64_t) const override { return nullptr; }
    std::vector<uint64_t> GetAliveEnemiesIds(bool) const override { return {}; }
    std::vector<std::pair<uint64_t, int32_t>> GetAliveEnemiesHps(bool) const override { return {}; }
    void DestroyAllEnemyExcept(const std::vector<uint64_t>&) override {}
    void SetHps(const std::vector<std::pair<uint64_t, int32_t>>&) override {}
    void Spawn(SpawnData, bool) override {}
};

} // namespace corvane
