/*
 * Builds a battle's system list from the caller's systems and the registered defaults, fills the
 * typed slots from it, and then initialises the systems in list order. Start and Dispose walk that
 * same order later. The table of defaults is shared by the whole program and filled by registrar
 * objects, so a default must be registered before the context that needs it is constructed.
 */
#include "game/model/battle/controller/gameplay_context.h"

#include "game/model/battle/effects/effect_holder.h"

#include <algorithm>
#include <iterator>

namespace corvane {

namespace {

// A function-local static is built on first use, so registrars in other source files can fill it
// whatever order their static objects are constructed in.
std::array<GameplayContext::Default, GameplaySystemKindCount>& Defaults() {
    static std::array<GameplayContext::Default, GameplaySystemKindCount> defaults;
    return defaults;
}

} // namespace

void GameplayContext::RegisterDefault(GameplaySystemKind kind, Default made) {
    Defaults()[static_cast<size_t>(kind)] = std::move(made);
}

GameplayContext::GameplayContext(GameplayOptions options, std::vector<Ptr<IGameplaySystem>> systems)
    : _options(std::move(options)) {
    for (Ptr<IGameplaySystem>& system : systems)
        if (system)
            _systems.push_back(std::move(system));
    // A kind that nothing registers yet is left empty; its slot reads as null.
    for (const Default& made : Defaults()) {
        if (!made.Make)
            continue;
        // The test also sees defaults added earlier in this loop, so one system that implements
        // two interfaces can cover both kinds.
        const bool given =
            std::ranges::any_of(_systems, [&](const Ptr<IGameplaySystem>& system) { return made.Implements(*system); });
        if (!given)
            _systems.push_back(made.Make());
    }
    // Slots are filled before any Init runs, so a system can already reach the others there,
    // though those later in the list are not initialised yet.
    _game = First<IGameplayGameSystem>();
    _social = First<IGameplaySocialSystem>();
    _stage = First<IGameplayStageSystem>();
    _network = First<IGameplayNetworkSystem>();
    _booster = First<IGameplayBoosterSystem>();
    _shipPower = First<IGameplayShipPowerSystem>();
    _gearScore = First<IGameplayGearScoreSystem>();
    _collectable = First<IGameplayCollectableSystem>();
    _remoteResurrect = First<IGameplayRemoteResurrectSystem>();
    _resurrect = First<IGameplayResurrectSystem>();
    _tag = First<IGameplayTagSystem>();
    _overdrive = First<IGameplayOverdriveSystem>();
    _score = First<IGameplayScoreSystem>();
    _collide = First<IGameplayCollideSystem>();
    _target = First<IGameplayTargetSystem>();
    _quest = First<IGameplayQuestSystem>();
    // A copy: a system's Init may not change the list, but an exception must leave it whole.
    const std::vector<Ptr<IGameplaySystem>> systemsNow = _systems;
    for (const Ptr<IGameplaySystem>& system : systemsNow)
        system->Init(*this);
}

template <class T>
Ref<T> GameplayContext::First() const {
    for (const Ptr<IGameplaySystem>& system : _systems)
        if (auto* found = dynamic_cast<T*>(system.Get()))
            return Ref<T>(found);
    return nullptr;
}

void GameplayContext::Start() {
    const std::vector<Ptr<IGameplaySystem>> systems = _systems;
    for (const Ptr<IGameplaySystem>& system : systems)
        system->Start();
}

void GameplayContext::Dispose() {
    // Set before the systems are disposed, so that a GameplayBehaviour asking for its context
    // meanwhile looks to the running battle again.
    _disposed = true;
    std::vector<Ptr<IGameplaySystem>> systems = std::move(_systems);
    _systems.clear();
    for (const Ptr<IGameplaySystem>& system : systems)
        system->Dispose();
    // Whoever still holds the context may still read its slots.
    std::ranges::move(systems, std::back_inserter(_disposedSystems));
    // The death-chain counters belong to one battle.
    EffectGlobalValues::Cleanup();
}

void GameplayContext::RaiseSpawnPlayerEvent(const Ref<Ship>& playerShip, SpawnType spawnType) {
    PlayerShipSpawnEvent(playerShip, spawnType);
}

} // namespace corvane
