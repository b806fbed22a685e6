#pragma once

#include "base/math/geometry.h"
#include "base/math/quaternion.h"

#include <string_view>

// Fixed facts of the build and of the playing field.
namespace corvane::Constants {

inline constexpr bool IsTestMode = false;
inline constexpr bool IsRelease = true;
inline constexpr bool IsDebugBuild = false;
// What servers are told, on every system.
inline constexpr std::string_view Platform = "Android";

inline constexpr float GameAspectWidth = 9;
inline constexpr float GameAspectHeight = 16;
inline constexpr float GameAspecRatio = GameAspectWidth / GameAspectHeight;
// In world units.
inline constexpr float GameWidth = 16;
inline constexpr float GameHeight = GameWidth / GameAspecRatio;
inline constexpr float DeltaTimeEpsilon = 0.0001f;

// Where battles take place; it faces the camera.
inline const Plane GamePlane(Vector3(0, 0, -1), 0.0f);
// Turns the up axis onto the forward axis.
inline const Quaternion SpaceRotation = Quaternion::FromToRotation(Vector3::Up, Vector3::Forward);

// Layers of objects.
inline constexpr int UILayer = 5;
inline constexpr int GameplayBordersLayer = 31; // The screen's edges, which battle bodies meet.

// The screen less the margins that the balance config keeps free, in pixels from the top left.
Rect GetSafeArea();
// The same from the bottom left, for cameras.
Rect GetSafeCameraArea();

} // namespace corvane::Constants
