#pragma once

#include <cstdint>

namespace corvane {

class CoopData;

namespace ModeHelper {

// The help currency that a co-op invitation's flight earns, from its mission alone; 0 without one.
int32_t SocialCurrencyCount(const CoopData* coopData);

} // namespace ModeHelper
} // namespace corvane
