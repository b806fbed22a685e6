#pragma once

#include "base/block_pool.h"
#include "base/fields/enum_info.h"
#include "base/math/vector.h"
#include "base/object.h"
#include "game/model/battle/ships/ship_spawn_data.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace corvane {

class Body;
class PathConfig;
class PilotAI;
class SceneObject;
class Ship;
class SplineData;

// What a movement AI is doing now.
enum class MoveType : int32_t { None = 0, Point = 1, Direction = 2, FlyOut = 3, Spline = 4, Path = 5 };
CORVANE_ENUM(MoveType, None, Point, Direction, FlyOut, Spline, Path)

// Where a chaser is in its hunt.
enum class ChaserAIState : int32_t { None = 0, Wait = 1, Chasing = 2, End = 3, Random = 4, Fallback = 5 };
CORVANE_ENUM(ChaserAIState, None, Wait, Chasing, End, Random, Fallback)

// How an AI moves and turns, taken from its template at each start and changed at run time by the kinds and the AI
// changers.
struct AISettings {
    float BaseMoveSpeed = 1;
    // Degrees a second.
    float BaseRotationSpeed = 60;
    // The stage's scroll pulls the ship.
    bool ApplyWorldSpeed = false;
    // Only the part of the scroll beyond the stage's base speed pulls it.
    bool ApplyBaseWorldSpeed = false;
    // The ship's speed and turning follow the battle speed.
    bool ApplyWorldSpeedMultiplier = false;
    // The layer's scroll speed adds to the ship's own.
    bool ApplyScalarWorldSpeed = false;
    // The kinds' timers follow the battle speed.
    bool ApplyWorldSpeedMultiplierToTimers = false;
    // On a spline the pull adds to the speed along it instead of moving the spline.
    bool ApplyWorldSpeedOnSplineAsScalar = false;
    bool ApplyParallaxToSpline = false;
    // The ship flies where its nose points.
    bool LinkMoveDirectionToRotation = false;
};

// A ship's movement state. The ship owns it, and it outlives a change of AI so that the next one resumes where the
// last stopped: a ship that flies out keeps flying out.
class AIData final : public Object {
public:
    // Every ship's life makes one: the memory of the last is used again.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    AIData(Ref<corvane::Ship> ship, corvane::StageLayer stageLayer) : Ship(std::move(ship)), StageLayer(stageLayer) {}

    Ref<corvane::Ship> Ship;
    corvane::StageLayer StageLayer = StageLayer::Default;
    // A drone's mount on its owner ship.
    Ref<SceneObject> AiPoint;
    Ptr<PathConfig> Path;
    Ref<PilotAI> SplineAI;
    Ptr<SplineData> EntrySpline;
    Ptr<SplineData> Spline;

    float SpeedMultiplier() const { return _speedMultiplier; }
    // A negative factor stops the ship.
    void SetSpeedMultiplier(float value) { _speedMultiplier = value < 0 ? 0 : value; }

    // Seconds until the ship flies out; NaN until set, and never at 0 or less.
    float FlyOutDelay = std::numeric_limits<float>::quiet_NaN();
    bool EnabledColliderOnEntrySpline = false;
    // Set during the first seconds, while the ship may stay off screen.
    bool LockVisibilityChecker = true;
    float VisibilityCheckerTimer = 0;
    float FlyOutTimer = 0;

    corvane::MoveType MoveType = MoveType::None;
    // Of the last movement step, of unit length.
    Vector3 Direction;
    float Speed = 0;
    Vector3 TargetDirection;
    Vector3 TargetPosition;
    // How near a Point move has to come.
    float DistanceToTarget = 0;
    Vector3 PathStart;
    int PathIndex = 0;
    Ptr<SplineData> CurrentSpline;
    Vector3 SplineStart;
    float SplineDistance = 0;
    float SplineSpeedMultiplier = 1;
    float SplineStartParallaxOffset = 0;

    // The chaser's hunt; the positions are NaN until its first wait-in-line check.
    corvane::ChaserAIState ChaserAIState = ChaserAIState::None;
    Vector3 ChaserAILastPosition = NaNVector();
    Vector3 ChaserAILastTargetPosition = NaNVector();
    float ChaserAITimer = 0;
    Ref<Body> ChaserAITarget;
    Ref<Body> ChaserAIPrevTarget;

    float TorpedoAITimer = 0;

    // The roaming drone's spot near its mount, and the way there.
    float MateAIStayTimer = 0;
    Vector3 MateAINextPosition;
    float MateAIMinAngle = 0;
    float MateAIMaxAngle = 0;
    std::optional<std::vector<Vector3>> MateAIPath;
    int MateAIPathIndex = 0;
    float MateAILastAngle = 0;
    float MateAILastDistance = 0;

    std::optional<AISettings> BeforeSplineAISettings;

private:
    static constexpr Vector3 NaNVector() {
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }

    float _speedMultiplier = 1;
};

} // namespace corvane
