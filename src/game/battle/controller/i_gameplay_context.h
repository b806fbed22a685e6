#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/battle/controller/gameplay_options.h"
#include "game/battle/controller/i_gameplay_systems.h"
#include "game/battle/ships/ship_spawn_data.h"

namespace corvane {

class Ship;

// One battle's set of systems, where every battle component finds them.
class IGameplayContext {
public:
    virtual ~IGameplayContext() = default;

    // When the local player's ship has spawned; the ship may be absent.
    Signal<const Ref<Ship>&, SpawnType> PlayerShipSpawnEvent;

    virtual const GameplayOptions& Options() const = 0;
    virtual Ref<IGameplayOverdriveSystem> Overdrive() const = 0;
    virtual Ref<IGameplayScoreSystem> Score() const = 0;
};

} // namespace corvane
