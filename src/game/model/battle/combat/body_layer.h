#pragma once

#include "base/fields/enum_info.h"

#include <cstdint>

namespace corvane {

// Which side a battle object is on and what it meets. The values are the engine's physics layers, so the layer
// matrix of the battle decides which bodies touch.
enum class BodyLayer : int32_t {
    None = 0,       // A ship's body moves here when it dies.
    LowerEnemy = 8, // On the ground: only player shots reach it.
    NormalEnemy = 9,
    FragileRemotePlayerBullets = 10,
    EnemyBullets = 11,
    FragileEnemyBullets = 12,
    LocalPlayer = 13,
    RemotePlayer = 14,
    LocalPlayerBullets = 15,
    RemotePlayerBullets = 16,
    FragileLocalPlayerBullets = 17,
    LocalPlayerDrone = 18,
    RemotePlayerDrone = 19,
    Wall = 20,
    Collectable = 21,
    LocalPlayerAura = 22,
    NoCollide = 24, // While a no-collide effect lasts.
    BodyToBodyEnemy = 25,
    PlayerFriendlyShip = 26,
    EnemyRadar = 29,
    GameplayBorders = 31, // The camera's screen borders.
};
CORVANE_ENUM(BodyLayer, None, LowerEnemy, NormalEnemy, FragileRemotePlayerBullets, EnemyBullets, FragileEnemyBullets,
             LocalPlayer, RemotePlayer, LocalPlayerBullets, RemotePlayerBullets, FragileLocalPlayerBullets,
             LocalPlayerDrone, RemotePlayerDrone, Wall, Collectable, LocalPlayerAura, NoCollide, BodyToBodyEnemy,
             PlayerFriendlyShip, EnemyRadar, GameplayBorders)

// Picks the physics layer of an enemy's colliders.
enum class CollisionType : int32_t { Player = 0, Ground = 1, BodyToBody = 2 };
CORVANE_ENUM(CollisionType, Player, Ground, BodyToBody)

// Why hit points change. It decides what a body shows and sends.
enum class DamageReason : int32_t {
    Damage = 0,
    EffectDamage = 1,
    Timeout = 2,
    OwnerDeath = 3,
    Heal = 4,
    Collect = 5,
    Resurect = 6,
    Destroy = 7,
    Hidden = 8,
    CheatRespawn = 9,
    OutOfBounds = 10,
    Fake = 11,
    ExitGameplay = 12,
};
CORVANE_ENUM(DamageReason, Damage, EffectDamage, Timeout, OwnerDeath, Heal, Collect, Resurect, Destroy, Hidden,
             CheatRespawn, OutOfBounds, Fake, ExitGameplay)

constexpr bool IsCommonDamage(DamageReason reason) {
    return reason == DamageReason::Damage || reason == DamageReason::EffectDamage;
}

} // namespace corvane
