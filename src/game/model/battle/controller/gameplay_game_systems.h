#pragma once

#include "base/object.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/ships/ship_spawn_data.h"

namespace corvane {

class GameplayCompleteHolder;

// What the game systems share: the overdrive and the score of the battle, and the way back to the lobby.
class GameplayGameBase : public Object, public IGameplayGameSystem {
public:
    void Init(IGameplayContext& context) override;
    void Start() override {}

    // Loads the lobby, which waits for the holder before it shows the result.
    static void LoadLobby(const Ptr<GameplayCompleteHolder>& complete);

protected:
    // The overdrive's count and a holder with the score's own data.
    Ptr<GameplayCompleteHolder> MakeHolder(MissionResult& result);

    Ref<IGameplayOverdriveSystem> Overdrive;
    Ref<IGameplayScoreSystem> Score;
};

// Reports the battle to the game server; the default.
class GameplayGameSystemServer final : public GameplayGameBase {
public:
    void Complete(MissionResult& result) override;
    void SendIntermediateResult(MissionResult& result) override;
    void Keep(MissionResult& result) override;
};

// Completes the battle without the server.
class GameplayGameLocal final : public GameplayGameBase {
public:
    void Complete(MissionResult& result) override;
    void SendIntermediateResult(MissionResult&) override {}
};

// For a battle started from the editor: its end quits.
class GameplayGameEditor final : public Object, public IGameplayGameSystem {
public:
    void Init(IGameplayContext& context) override;
    void Start() override {}
    void Dispose() override;
    void Complete(MissionResult& result) override;
    void SendIntermediateResult(MissionResult&) override {}

    // The last local ship that spawned.
    Ref<Ship> PlayerShip;

private:
    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);

    IGameplayContext* _context = nullptr;
};

} // namespace corvane
