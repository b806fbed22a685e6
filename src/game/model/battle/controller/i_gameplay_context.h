#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/ships/ship_spawn_data.h"

namespace corvane {

class Ship;

// One battle's set of systems, where every battle component finds them.
class IGameplayContext {
public:
    virtual ~IGameplayContext() = default;

    // When the local player's ship has spawned; the ship may be absent.
    Signal<const Ref<Ship>&, SpawnType> PlayerShipSpawnEvent;

    virtual const GameplayOptions& Options() const = 0;
    // Once the battle has stopped. A disposed context stays valid while anything holds it.
    virtual bool Disposed() const = 0;
    virtual Ref<IGameplayGameSystem> Game() const = 0;
    virtual Ref<IGameplaySocialSystem> Social() const = 0;
    virtual Ref<IGameplayStageSystem> Stage() const = 0;
    virtual Ref<IGameplayBoosterSystem> Booster() const = 0;
    virtual Ref<IGameplayCollectableSystem> Collectable() const = 0;
    virtual Ref<IGameplayRemoteResurrectSystem> RemoteResurrect() const = 0;
    virtual Ref<IGameplayResurrectSystem> Resurrect() const = 0;
    virtual Ref<IGameplayTagSystem> Tag() const = 0;
    virtual Ref<IGameplayOverdriveSystem> Overdrive() const = 0;
    virtual Ref<IGameplayScoreSystem> Score() const = 0;
    virtual Ref<IGameplayCollideSystem> Collide() const = 0;
    virtual Ref<IGameplayTargetSystem> Target() const = 0;
};

} // namespace corvane
