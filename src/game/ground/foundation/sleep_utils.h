#pragma once

#include "game/ground/engine_utils/holder.h"

// Keeps the screen awake while anybody holds a lock. A scene object that is destroyed no longer counts.
namespace corvane::SleepUtils {

// The seconds without input after which an unlocked screen sleeps.
inline constexpr int SleepTime = 60;

void Lock(const Holder& owner);
void Unlock(const Holder& owner);
void UnlockAll();
// Also drops every lock.
void SetSystemTimeout();

} // namespace corvane::SleepUtils
