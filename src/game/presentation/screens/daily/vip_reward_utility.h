#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

class IRewardObject;

// What the tiles ask of a reward that pays VIP players more. Every answer is false or 0 for any other reward, and for
// none.
namespace VipRewardUtility {

bool IsVip(const IRewardObject* reward);
// The VIP level that the first extra asks for: one above the highest level that its first player record excludes.
int32_t GetMaxVipLevel(const IRewardObject* reward);
int32_t GetVipCount(const IRewardObject* reward);
// Whether the player gets the first extra now.
bool CanCollectVip(const IRewardObject* reward);

} // namespace VipRewardUtility

} // namespace corvane
