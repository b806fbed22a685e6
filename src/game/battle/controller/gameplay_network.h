#pragma once

#include "base/object.h"
#include "game/battle/controller/i_gameplay_systems.h"
#include "game/battle/ships/ship_spawn_data.h"

namespace corvane {

// The network's part in the battle: it starts the network game, plays once the local ship is there, keeps the stage
// positions of both sides together and leaves the game at the end. Alone, the stage runs at dt × base speed.
class GameplayNetwork final : public Object, public IGameplayNetworkSystem {
public:
    void Init(IGameplayContext& context) override;
    void Start() override {}
    void Dispose() override;
    float CheckTimeSync(float deltaTime, float baseSpeed) override;

    // The stage distance travelled since the battle started.
    float TotalShift() const { return _totalShift; }

private:
    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);

    IGameplayContext* _context = nullptr;
    float _totalShift = 0;
    bool _started = false;
};

} // namespace corvane
