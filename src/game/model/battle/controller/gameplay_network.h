#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "game/ground/app/loop/application_listeners.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/ships/ship_spawn_data.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace corvane {

class MessageBase;
class FullSyncMessage;
class NetworkId;
class SceneObject;
class Ship;
class ShipSpawnData;

// The network's part in the battle: it starts the network game, plays once the local ship is there, keeps the stage
// positions of both sides together and leaves the game at the end. Alone, the stage runs at dt × base speed.
class GameplayNetwork final : public Object, public IGameplayNetworkSystem, public IPauseListener {
public:
    // Real seconds between the primary player's positions.
    static constexpr float SyncPeriod = 1.0f;
    // Gaps up to this are tolerated, in stage units.
    static constexpr float MaxSyncError = 1.0f;
    // From this gap on, the whole state is exchanged.
    static constexpr float MinRushSyncError = 5.0f;
    // Catching up adds at most this part of a frame's own shift.
    static constexpr float SpeedUpFramePart = 3;
    // Seconds that a requested full sync is waited for.
    static constexpr double MaxSyncWaitTime = 1.0;

    void Init(IGameplayContext& context) override;
    void Start() override {}
    void Dispose() override;
    float CheckTimeSync(float deltaTime, float baseSpeed) override;
    void OnPause(bool pause) override;

    // The stage distance travelled since the battle started.
    float TotalShift() const { return _totalShift; }
    // A full sync was asked for less than the wait ago and has not come yet.
    bool SyncRequested() const;

private:
    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);
    void OnReceivedEvent(const MessageBase& message);
    void OnRemoteObjectPreSpawnEvent(Ref<SceneObject> object, const std::optional<std::vector<uint8_t>>& data);
    void OnRemoteObjectSpawnEvent(Ref<SceneObject> object);
    // A drone of the partner's joins the ship whose slot point it names.
    void LinkToMount(const Ref<Ship>& mate, const ShipSpawnData& spawnData, NetworkId& point);
    void SendTime();
    void AnswerFullSync();
    void ApplyFullSync(const FullSyncMessage& message);
    void CloseLoadingWindow();

    IGameplayContext* _context = nullptr;
    float _totalShift = 0;
    float _targetShift = std::numeric_limits<float>::quiet_NaN();
    float _speedUpPool = 0;
    double _lastSyncTime = 0;
    DateTime _lastSyncRequestTime = DateTime::MinValue;
    bool _loadingWindow = false;
    bool _forceFullSync = false;
    bool _disconnectSended = false;
    bool _started = false;
    bool _subscribed = false;
};

} // namespace corvane
