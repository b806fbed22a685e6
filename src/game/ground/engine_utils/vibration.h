#pragma once

#include <cstdint>

// The device's vibrator. Whoever calls it asks the player's setting first.
namespace corvane::Vibration {

inline constexpr bool IsAndroid = true;
inline constexpr bool IsIOS = false;

void Vibrate(int64_t milliseconds);

} // namespace corvane::Vibration
