/*
 * Holds one shared set of locks and passes the resulting sleep timeout to the platform again after
 * each change to it.
 */
#include "game/ground/foundation/sleep_utils.h"

#include "game/ground/engine_utils/flag.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane::SleepUtils {
namespace {

Flag locks;

void Apply(int unlocked = SleepTime) {
    PlatformTools::SetSleepTimeout(locks.IsSet() ? IDevice::NeverSleep : unlocked);
}

} // namespace

void Lock(const Holder& owner) {
    locks.Add(owner);
    Apply();
}

void Unlock(const Holder& owner) {
    locks.Remove(owner);
    Apply();
}

void UnlockAll() {
    locks.Reset();
    Apply();
}

void SetSystemTimeout() {
    // The locks must go first, since Apply would otherwise choose NeverSleep over the system's
    // timeout.
    locks.Reset();
    Apply(IDevice::SystemSleepTimeout);
}

} // namespace corvane::SleepUtils
