#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"

#include <array>
#include <cstdint>

namespace corvane {

// The pools by name. One is made when it is first asked for, and goes with the scene that was active then.
class IPoolManager : public IManager {
public:
    static constexpr std::string_view UIPoolName = "UI";
    static constexpr std::string_view CommonUIPoolName = "CommonUI";
    static constexpr std::string_view CollectablesPoolName = "Collectables";
    static constexpr std::string_view WeaponsPoolName = "Weapons";
    static constexpr std::string_view FxPoolName = "FX";
    static constexpr std::string_view AIPoolName = "AI";
    static constexpr std::string_view EnemyShipsPoolName = "EnemyShips";
    static constexpr std::string_view EnemyGroundPoolName = "EnemyGround";
    static constexpr std::string_view PlayerShipsPoolName = "PlayerShips";
    static constexpr std::string_view StageObjectsPoolName = "StageObjects";
    static constexpr std::string_view SoundsPoolName = "Sounds";
    static constexpr std::string_view BackgroundsPoolName = "Backgrounds";

    // Null for an empty name.
    virtual Ref<SpawnPool> operator[](std::string_view poolName) = 0;
    virtual std::vector<Ref<SpawnPool>> Pools() const = 0;
    // Moves on whenever a pool enters or leaves the register, or the register is emptied.
    virtual uint64_t RegisterVersion() const = 0;

    Ref<SpawnPool> UIPool() { return Named(UIPoolName, _named[0]); }
    Ref<SpawnPool> CommonUIPool() { return Named(CommonUIPoolName, _named[1]); }
    Ref<SpawnPool> CollictablesPool() { return Named(CollectablesPoolName, _named[2]); }
    Ref<SpawnPool> WeaponsPool() { return Named(WeaponsPoolName, _named[3]); }
    Ref<SpawnPool> FxPool() { return Named(FxPoolName, _named[4]); }
    Ref<SpawnPool> AiPool() { return Named(AIPoolName, _named[5]); }
    Ref<SpawnPool> EnemyShipsPool() { return Named(EnemyShipsPoolName, _named[6]); }
    Ref<SpawnPool> EnemyGroundPool() { return Named(EnemyGroundPoolName, _named[7]); }
    Ref<SpawnPool> PlayerShipsPool() { return Named(PlayerShipsPoolName, _named[8]); }
    Ref<SpawnPool> StageObjectsPool() { return Named(StageObjectsPoolName, _named[9]); }
    Ref<SpawnPool> SoundsPool() { return Named(SoundsPoolName, _named[10]); }
    Ref<SpawnPool> BackgroundsPool() { return Named(BackgroundsPoolName, _named[11]); }

private:
    struct NamedPool {
        Ref<SpawnPool> Pool;
        uint64_t Version = 0;
    };

    // The pool of a name that the accessors above ask for on every shot and every effect, found once.
    Ref<SpawnPool> Named(std::string_view poolName, NamedPool& known);

    std::array<NamedPool, 12> _named;
};

} // namespace corvane
