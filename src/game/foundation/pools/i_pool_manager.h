/*
 * Hands out spawn pools by name through one virtual operator, with shorthands for the fixed names.
 * A shorthand only passes its constant on, so it makes a missing pool on first use just as a
 * direct lookup does.
 */
#pragma once

#include "game/app/container/manager.h"
#include "game/foundation/pools/spawn_pool.h"

namespace corvane {

// The pools by name. One is made when it is first asked for, and goes with the scene that was active then.
class IPoolManager : public IManager {
public:
    // In PoolManager the name does two jobs: it picks the settings from PoolManagerConfig and
    // names the scene object, so "UI" gives an object called "UIPool". Changing a string here
    // changes both.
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
    // Returned by value, so a caller can walk the list while pools leave the register, as
    // PoolManager does when it destroys them at shutdown.
    virtual std::vector<Ref<SpawnPool>> Pools() const = 0;

    // None of the names used by these shorthands is empty, so the null result for an empty name
    // does not arise here.
    Ref<SpawnPool> UIPool() { return (*this)[UIPoolName]; }
    Ref<SpawnPool> CommonUIPool() { return (*this)[CommonUIPoolName]; }
    Ref<SpawnPool> CollictablesPool() { return (*this)[CollectablesPoolName]; }
    Ref<SpawnPool> WeaponsPool() { return (*this)[WeaponsPoolName]; }
    Ref<SpawnPool> FxPool() { return (*this)[FxPoolName]; }
    Ref<SpawnPool> AiPool() { return (*this)[AIPoolName]; }
    Ref<SpawnPool> EnemyShipsPool() { return (*this)[EnemyShipsPoolName]; }
    Ref<SpawnPool> EnemyGroundPool() { return (*this)[EnemyGroundPoolName]; }
    Ref<SpawnPool> PlayerShipsPool() { return (*this)[PlayerShipsPoolName]; }
    Ref<SpawnPool> StageObjectsPool() { return (*this)[StageObjectsPoolName]; }
    Ref<SpawnPool> SoundsPool() { return (*this)[SoundsPoolName]; }
    Ref<SpawnPool> BackgroundsPool() { return (*this)[BackgroundsPoolName]; }
};

} // namespace corvane
