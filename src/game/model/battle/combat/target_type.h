#pragma once

#include "base/fields/enum_info.h"

#include <cstdint>

namespace corvane {

// What a weapon or a selector aims at. A layer is matched against the value as a whole: the combined values are
// names of their own, not sets to take apart.
enum class TargetType : int32_t {
    None = 0,
    LowerEnemyShip = 1,
    NormalEnemyShip = 2,
    EnemyShip = 3,
    EnemyDrone = 8,
    Enemy = 11,
    FragileEnemyBullet = 16,
    LowerFriendlyShip = 32,
    NormalFriendlyShip = 64,
    FriendlyShip = 96,
    FriendlyDrone = 256,
    Friendly = 352,
    FragileFriendlyBullet = 512,
    Any = 891,
    Wall = 1024,
    EnemyObject = 1027,
};
CORVANE_ENUM(TargetType, None, LowerEnemyShip, NormalEnemyShip, EnemyShip, EnemyDrone, Enemy, FragileEnemyBullet,
             LowerFriendlyShip, NormalFriendlyShip, FriendlyShip, FriendlyDrone, Friendly, FragileFriendlyBullet, Any,
             Wall, EnemyObject)

} // namespace corvane
