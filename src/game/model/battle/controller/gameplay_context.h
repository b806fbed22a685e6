#pragma once

#include "base/object.h"
#include "game/model/battle/controller/i_gameplay_context.h"

#include <array>
#include <functional>
#include <vector>

namespace corvane {

// The kinds of battle systems, in the order in which their defaults are added.
enum class GameplaySystemKind : uint8_t {
    Game,
    Social,
    Resurrect,
    RemoteResurrect,
    Stage, // Tested by the default's own class: a caller's other stage system does not replace it.
    Booster,
    Network,
    ShipPower,
    GearScore,
    Collectable,
    Tag,
    Overdrive,
    Score,
    Collide,
    Target,
    Quest,
};
inline constexpr size_t GameplaySystemKindCount = 16;

// One battle's set of systems. It takes the systems that the caller supplies, adds a default for every kind left out,
// and starts and disposes them together. Each slot holds the first system of the list that implements its kind, so a
// caller's system wins over a default.
class GameplayContext final : public Object, public IGameplayContext {
public:
    // A kind's default, registered beside its code.
    struct Default {
        std::function<bool(IGameplaySystem&)> Implements;
        std::function<Ptr<IGameplaySystem>()> Make;
    };
    static void RegisterDefault(GameplaySystemKind kind, Default made);

    // Null entries of `systems` are dropped; the others are initialised first, in the order given.
    GameplayContext(GameplayOptions options, std::vector<Ptr<IGameplaySystem>> systems);

    void Start();
    // Disposes the systems in list order and takes them off the list; the slots keep theirs while the context lives.
    void Dispose();
    void RaiseSpawnPlayerEvent(const Ref<Ship>& playerShip, SpawnType spawnType);

    bool Disposed() const override { return _disposed; }
    const GameplayOptions& Options() const override { return _options; }
    const std::vector<Ptr<IGameplaySystem>>& Systems() const { return _systems; }

    Ref<IGameplayGameSystem> Game() const override { return _game; }
    Ref<IGameplaySocialSystem> Social() const override { return _social; }
    Ref<IGameplayStageSystem> Stage() const override { return _stage; }
    Ref<IGameplayNetworkSystem> Network() const { return _network; }
    Ref<IGameplayBoosterSystem> Booster() const override { return _booster; }
    Ref<IGameplayShipPowerSystem> ShipPower() const { return _shipPower; }
    Ref<IGameplayGearScoreSystem> GearScore() const { return _gearScore; }
    Ref<IGameplayCollectableSystem> Collectable() const override { return _collectable; }
    Ref<IGameplayRemoteResurrectSystem> RemoteResurrect() const override { return _remoteResurrect; }
    Ref<IGameplayResurrectSystem> Resurrect() const override { return _resurrect; }
    Ref<IGameplayTagSystem> Tag() const override { return _tag; }
    Ref<IGameplayOverdriveSystem> Overdrive() const override { return _overdrive; }
    Ref<IGameplayScoreSystem> Score() const override { return _score; }
    Ref<IGameplayCollideSystem> Collide() const override { return _collide; }
    Ref<IGameplayTargetSystem> Target() const override { return _target; }
    Ref<IGameplayQuestSystem> Quest() const { return _quest; }

private:
    template <class T>
    Ref<T> First() const;

    std::vector<Ptr<IGameplaySystem>> _systems;
    // Disposed, held for the slots.
    std::vector<Ptr<IGameplaySystem>> _disposedSystems;
    bool _disposed = false;
    GameplayOptions _options;

    Ref<IGameplayGameSystem> _game;
    Ref<IGameplaySocialSystem> _social;
    Ref<IGameplayStageSystem> _stage;
    Ref<IGameplayNetworkSystem> _network;
    Ref<IGameplayBoosterSystem> _booster;
    Ref<IGameplayShipPowerSystem> _shipPower;
    Ref<IGameplayGearScoreSystem> _gearScore;
    Ref<IGameplayCollectableSystem> _collectable;
    Ref<IGameplayRemoteResurrectSystem> _remoteResurrect;
    Ref<IGameplayResurrectSystem> _resurrect;
    Ref<IGameplayTagSystem> _tag;
    Ref<IGameplayOverdriveSystem> _overdrive;
    Ref<IGameplayScoreSystem> _score;
    Ref<IGameplayCollideSystem> _collide;
    Ref<IGameplayTargetSystem> _target;
    Ref<IGameplayQuestSystem> _quest;
};

// Registers Made as the default of its kind; `Tested` is the type that a caller's system must have to replace it.
template <class Made, class Tested>
struct GameplayDefaultSystem {
    explicit GameplayDefaultSystem(GameplaySystemKind kind) {
        GameplayContext::RegisterDefault(
            kind, {[](IGameplaySystem& system) { return dynamic_cast<Tested*>(&system) != nullptr; },
                   [] { return Ptr<IGameplaySystem>(Make<Made>()); }});
    }
};

} // namespace corvane
