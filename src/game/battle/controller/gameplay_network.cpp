/*
 * Ties the network game to the life of the battle. Init turns the battle's options into start
 * parameters and starts the game, the spawn of the player's ship calls Play, and Dispose
 * unsubscribes and exits. Between them CheckTimeSync turns each time step into stage distance and
 * adds it to a total that Init sets to 0.
 */
#include "game/battle/controller/gameplay_network.h"

#include "base/log.h"
#include "game/app/app_controller.h"
#include "game/battle/controller/gameplay_context.h"
#include "game/battle/gameplay_manager.h"
#include "game/coop/network/i_network_manager.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/modes/mode_point_config.h"
#include "game/modes/mode_point_data.h"

namespace corvane {

namespace {

const GameplayDefaultSystem<GameplayNetwork, IGameplayNetworkSystem> registered(GameplaySystemKind::Network);

} // namespace

void GameplayNetwork::Init(IGameplayContext& context) {
    _context = &context;
    context.PlayerShipSpawnEvent.Add(this, &GameplayNetwork::OnPlayerShipSpawn);
    const GameplayOptions& options = context.Options();
    StartParameters parameters;
    parameters.SinglePlayer = !options.Coop;
    parameters.RoomName = options.Room.value_or(std::string());
    parameters.IsMaster = options.Master;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        parameters.MaxPower = static_cast<float>(gameplay->MaxPower);
        parameters.CurrentPower = static_cast<float>(gameplay->CurrentPower);
    }
    const Ptr<ModeConfig> mode = options.Mode();
    const Ptr<ModePointConfig> point = options.Point ? options.Point->Config() : nullptr;
    // Either the mode or the point can forbid reconnecting; one that is absent forbids nothing.
    parameters.AllowReconnect = !(mode && mode->DisallowHardSyncInCoop) && !(point && point->DisallowHardSyncInCoop);
    _totalShift = 0;
    Log::Info("[GNH] Start");
    if (options.Coop)
        NotBuilt("the co-op time synchronisation");
    if (const Ref<INetworkManager> network = AppController::Network()) {
        // Set only when there is a network manager to start. Dispose clears it as it calls Exit,
        // so a second Dispose does not exit again.
        _started = true;
        network->StartGame(parameters);
    }
}

void GameplayNetwork::Dispose() {
    Log::Info("[GNH] Stop");
    if (_context)
        _context->PlayerShipSpawnEvent.RemoveAll(this);
    _context = nullptr;
    if (const Ref<INetworkManager> network = AppController::Network(); network && std::exchange(_started, false))
        network->Exit();
}

float GameplayNetwork::CheckTimeSync(float deltaTime, float baseSpeed) {
    // A distance, not a time: 0.02 seconds at speed 10 gives 0.2 units.
    const float shift = deltaTime * baseSpeed;
    _totalShift += shift;
    return shift;
}

void GameplayNetwork::OnPlayerShipSpawn(const Ref<Ship>&, SpawnType) {
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Play();
}

} // namespace corvane
