#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/weapons/weapon_data.h"
#include "game/model/missions/spawn_configs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Body;
class Ship;
class WeaponBase;

// Half the width of the field that the spawning effects place things in, centred on x = 0.
inline constexpr float SpawnFieldHalfWidth = 8;

// One enemy ship that a spawn effect may bring in at the top of the screen.
struct ShipSpawnInfo {
    ShipConfigLinkSafe ShipConfig;
    int32_t LevelOffset = 0;
    SpawnPointLayer Layer = SpawnPointLayer::Player;
    float SpeedMultiplier = 0;
    std::optional<std::string> Tag;
    // How far the ends of the entry range stay from the field's edges.
    float OffsetLeftX = 0;
    float OffsetRightX = 0;
    // Height above the top of the screen.
    float OffsetY = 0;
    float Z = 0;

    static void Describe(Fields<ShipSpawnInfo>& f);
};

// Spawns one enemy ship picked at random from its list, entering at the top like a ship of the stage script.
class SpawnShipEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<ShipSpawnInfo>> Ships;
    int32_t PreloadCount = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<SpawnShipEffectConfig>& f);
};

class SpawnShipEffect final : public EffectBase<SpawnShipEffectConfig> {
public:
    using EffectBase::EffectBase;

    SpawnShipConfig MakeSpawnData(const ShipSpawnInfo& info) const;

protected:
    void OnStart() override;
};

// One stage object that a spawn effect may bring in.
struct SpawnInfo {
    SceneObjectLinkSafe Prefab;
    // Carried into the entry; the local spawn does not consult it.
    SpawnPointLayer Layer = SpawnPointLayer::Player;
    float OffsetY = 0;
    // How far both ends of the entry range stay from the field's edges.
    float OffsetX = 0;

    static void Describe(Fields<SpawnInfo>& f);
};

// Spawns one stage object picked at random from its list, locally, scrolling with the stage.
class SpawnPrefabEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<SpawnInfo>> Items;
    int32_t PreloadCount = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<SpawnPrefabEffectConfig>& f);
};

class SpawnPrefabEffect final : public EffectBase<SpawnPrefabEffectConfig> {
public:
    using EffectBase::EffectBase;

    SpawnPrefabConfig MakeSpawnData(const SpawnInfo& info) const;

protected:
    void OnStart() override;
};

// The weapon that fires when an enemy of a rank dies.
class SpawnWeaponData {
public:
    // None serves every rank without a row of its own.
    corvane::Rank Rank = corvane::Rank::C;
    SceneObjectLinkSafe WeaponPrefab;
    // From 0 to 1.
    float Probability = 0;

    static void Describe(Fields<SpawnWeaponData>& f);
};

// Keeps one ready weapon per enemy rank, and may fire it once from where an enemy ship or a boss part is destroyed,
// with the destroyed enemy's side and strength.
class SpawnWeaponOnEnemyDeathEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<std::optional<SpawnWeaponData>>> WeaponTable;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<SpawnWeaponOnEnemyDeathEffectConfig>& f);
};

class SpawnWeaponOnEnemyDeathEffect final : public EffectBase<SpawnWeaponOnEnemyDeathEffectConfig> {
public:
    struct WeaponInfo {
        AssetId<SceneObject> Prefab;
        Ref<WeaponBase> Weapon;
        float Probability = 0;
    };

    using EffectBase::EffectBase;

    void OnShipDeath(const Ref<Ship>& ship, DamageReason reason);
    void OnTurretDeath(Body& body, DamageReason reason);
    void OnBossBodyDeath(Body& body, DamageReason reason);
    void SpawnWeapon(corvane::Rank rank, const SceneObject& place, BodyLayer layer, const WeaponData& data);
    const std::map<corvane::Rank, WeaponInfo>& Weapons() const { return _weapons; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::map<corvane::Rank, WeaponInfo> _weapons;
    bool _subscribed = false;
};

} // namespace corvane
