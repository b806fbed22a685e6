/*
 * Passes the request on to PlatformTools, with its length in milliseconds unchanged.
 */
#include "game/ground/engine_utils/vibration.h"

#include "game/ground/foundation/device/platform_tools.h"

namespace corvane::Vibration {

void Vibrate(int64_t milliseconds) {
    PlatformTools::Vibrate(milliseconds);
}

} // namespace corvane::Vibration
