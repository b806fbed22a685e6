#pragma once

namespace corvane {

class ItemConfig;

// Whether the player can pay for a drone's next level.
namespace UpgradeUtils {

// The drone is owned and below its rank's highest level, and its experience with the free experience and the credits
// reach the next level's.
bool IsEnough(const ItemConfig& itemConfig);
bool IsExperienceEnough(const ItemConfig& itemConfig);

} // namespace UpgradeUtils
} // namespace corvane
