/*
 * Moves one AI ship of a battle. Init takes the ship's data and registers with the
 * GameplayManager; GameplayUpdate then does one tick: the stage's scroll first, then the current
 * move, OnUpdate and the visibility and fly-out timers. The calls that start a move only set up
 * _data, and UpdateMove carries it out and reports the time left over. A finished move goes
 * through MoveEnd, whose event may start another in the same tick. After FlyOut, further moves are
 * refused.
 */
#include "game/model/battle/ai/ai_base.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/model/battle/ai/ai_movement_utils.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/stage_controller.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<AIBase> registered;

bool IsZero(Vector3 vector) {
    return Math::Approximately(vector.LengthSquared(), 0);
}

// Degrees brought into (-180, 180].
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace

void AIBase::Describe(Fields<AIBase>& f) {
    f("FlyOutDelay", &AIBase::_flyOutDelay);
    f("VisibilityCheckerDelay", &AIBase::_visibilityCheckerDelay);
    f("BaseMoveSpeed", &AIBase::_baseMoveSpeed);
    f("BaseRotationSpeed", &AIBase::_baseRotationSpeed);
    f("ApplyWorldSpeed", &AIBase::_applyWorldSpeed);
    f("ApplyBaseWorldSpeed", &AIBase::_applyBaseWorldSpeed);
    f("ApplyWorldSpeedMultiplier", &AIBase::_applyWorldSpeedMultiplier);
    f("ApplyScalarWorldSpeed", &AIBase::_applyScalarWorldSpeed);
    f("ApplyWorldSpeedMultiplierToTimers", &AIBase::_applyWorldSpeedMultiplierToTimers);
    f("ApplyWorldSpeedOnSplineAsScalar", &AIBase::_applyWorldSpeedOnSplineAsScalar);
    f("ApplyParallaxToSpline", &AIBase::_applyParallaxToSpline);
    f("LinkMoveDirectionToRotation", &AIBase::_linkMoveDirectionToRotation);
}

// The values are matched by position, so this order has to follow the members of AISettings; two
// swapped flags would still compile.
AISettings AIBase::DefaultSettings() const {
    return {_baseMoveSpeed,
            _baseRotationSpeed,
            _applyWorldSpeed,
            _applyBaseWorldSpeed,
            _applyWorldSpeedMultiplier,
            _applyScalarWorldSpeed,
            _applyWorldSpeedMultiplierToTimers,
            _applyWorldSpeedOnSplineAsScalar,
            _applyParallaxToSpline,
            _linkMoveDirectionToRotation};
}

// Copied from the fields on first use and then kept, so changes made through the returned
// reference last until the next Init.
AISettings& AIBase::Settings() {
    if (!_settings)
        _settings = DefaultSettings();
    return *_settings;
}

// May run again on the same object: settings start afresh, and UpdateToken, negative while
// unregistered, prevents a second registration. A NaN FlyOutDelay in the data means that this
// component's own delay applies, so 0 stays usable as an explicit value. DoInit comes last, when
// the data and Stage are in place.
void AIBase::Init(Ptr<AIData> data) {
    _settings.reset();
    _data = std::move(data);
    if (!_data)
        Log::Error("[AiBase.Init] data is null in {0}", Node().Name());
    else if (std::isnan(_data->FlyOutDelay))
        _data->FlyOutDelay = _flyOutDelay;
    if (IGameplayContext* context = ContextNullable())
        Stage = context->Stage();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay)
        Log::Error("[AiBase.Init] Gameplay is null in {0}", Node().Name());
    else if (UpdateToken < 0)
        UpdateToken = gameplay->RegisterAI(*this);
    DoInit();
}

void AIBase::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->UnregisterAI(*this);
    UpdateToken = -1;
    DoRelease();
}

void AIBase::SetShipAllowOffscreen(bool value) {
    if (_data && _data->Ship)
        _data->Ship->SetAllowOffscreen(value);
}

// The calls that start a move need non-null data, as only SetShipAllowOffscreen checks for it.
// Once the ship flies out they do nothing, so a late command cannot bring it back.
void AIBase::MoveIn(Vector3 direction, float speed) {
    if (_data->MoveType == MoveType::FlyOut)
        return;
    _data->MoveType = MoveType::Direction;
    SetShipAllowOffscreen(_data->LockVisibilityChecker);
    _data->TargetDirection = direction.Normalized();
    _data->Speed = speed;
}

void AIBase::MoveTo(Vector3 point, float speed, float distance) {
    if (_data->MoveType == MoveType::FlyOut)
        return;
    _data->MoveType = MoveType::Point;
    SetShipAllowOffscreen(_data->LockVisibilityChecker);
    _data->Speed = speed;
    _data->TargetPosition = point;
    _data->DistanceToTarget = distance;
}

void AIBase::MoveOnPath(float speed) {
    if (_data->MoveType == MoveType::FlyOut)
        return;
    _data->MoveType = MoveType::Path;
    SetShipAllowOffscreen(AllowOffscrenOnSplines());
    _data->Speed = speed;
    // Only its depth is used: the path points give x and y themselves, and the ship keeps the z it
    // had here.
    _data->PathStart = _data->Ship->Position();
    _data->PathIndex = 0;
}

void AIBase::MoveOnSpline(Ptr<SplineData> spline, float speed) {
    if (_data->MoveType == MoveType::FlyOut)
        return;
    _data->MoveType = MoveType::Spline;
    SetShipAllowOffscreen(AllowOffscrenOnSplines());
    _data->Speed = speed;
    _data->CurrentSpline = std::move(spline);
    // The spline's sample positions are added to this point, so the curve is laid out from where
    // the ship is now.
    _data->SplineStart = _data->Ship->Position();
    _data->SplineDistance = 0;
    _data->SplineStartParallaxOffset = _data->Ship->Position().x;
}

// The type is cleared before the event, because a handler may start the next move at once; in the
// other order that move would be wiped.
void AIBase::MoveEnd() {
    _data->MoveType = MoveType::None;
    SetShipAllowOffscreen(_data->LockVisibilityChecker);
    MoveCompletedEvent();
}

// A ship that already has a heading keeps it; one without goes along one axis towards the screen's
// centre. The permission to be off screen ends here, even if the visibility checker is still
// locked.
void AIBase::FlyOut() {
    _data->MoveType = MoveType::FlyOut;
    SetShipAllowOffscreen(false);
    _data->TargetDirection = IsZero(_data->Direction) ? ToCenterDirection() : _data->Direction;
    _data->Speed = Settings().BaseMoveSpeed;
    MoveCompletedEvent();
}

// K is the stage's current speed relative to its base speed: 1.5 when it runs at 15 with a base of
// 10. Layer is the scroll speed of the ship's layer now, and AtBase the same at the base speed.
// Without gameplay data the current speed counts as the base.
AIBase::Speeds AIBase::ReadSpeeds() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const GameplayData* data = gameplay ? gameplay->Data().Get() : nullptr;
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const float base = data ? data->BaseSpeed() : mechanics->StageBaseSpeed;
    const float stage = mechanics->StageBaseSpeed;
    const float background = data && data->BackgroundSpeed ? data->BackgroundSpeed->Value() : 1;
    Speeds speeds;
    speeds.K = stage != 0 ? base / stage : 1;
    speeds.Layer = GetSpeedByLayer(base * background, base * mechanics->PlayerSpeed);
    speeds.AtBase = GetSpeedByLayer(stage * background, stage * mechanics->PlayerSpeed);
    return speeds;
}

float AIBase::GetSpeedByLayer(float back, float player) const {
    const StageLayer layer = _data ? _data->StageLayer : StageLayer::Default;
    if (layer == StageLayer::Default)
        return _data && _data->Ship && _data->Ship->Layer() == BodyLayer::LowerEnemy ? back : player;
    return layer == StageLayer::Background ? back : player;
}

// With ApplyBaseWorldSpeed, which wins over ApplyWorldSpeed, only the difference from the base
// scroll is left: a layer speed of -15 at a multiplier of 1.5 gives -15 - (-10) = -5. When the
// stage stands, 0 - (-10) = 10 moves the ship the other way.
Vector3 AIBase::CalcWorldSpeed(const AISettings& settings, float layerSpeed, float multiplier,
                               std::optional<float> layerSpeedAtBase) const {
    if (!AllowApplyVectorWorldSpeed() || !(settings.ApplyWorldSpeed || settings.ApplyBaseWorldSpeed))
        return Vector3::Zero;
    if (!settings.ApplyBaseWorldSpeed)
        return {0, layerSpeed, 0};
    // While the stage stands, its base scroll is what the ship would have had at the base speed.
    const float atBase = multiplier != 0 ? layerSpeed / multiplier : layerSpeedAtBase.value_or(0);
    return {0, layerSpeed - atBase, 0};
}

Vector3 AIBase::WorldSpeed() {
    const Speeds speeds = ReadSpeeds();
    return CalcWorldSpeed(Settings(), -speeds.Layer, speeds.K, -speeds.AtBase);
}

// The world's share is added before the multipliers, so they scale it too: with both flags on, a
// speed of 4, a layer speed of 6 and K at 1.5 give (4 + 6) * 1.5 = 15, before the ship data's own
// multiplier.
float AIBase::ScalarSpeed() {
    const AISettings& settings = Settings();
    const Speeds speeds = ReadSpeeds();
    return (_data->Speed + (settings.ApplyScalarWorldSpeed ? speeds.Layer : 0)) *
           (settings.ApplyWorldSpeedMultiplier ? speeds.K : 1) * _data->SpeedMultiplier();
}

float AIBase::RotationSpeed() {
    const AISettings& settings = Settings();
    return settings.BaseRotationSpeed * (settings.ApplyWorldSpeedMultiplier ? ReadSpeeds().K : 1);
}

float AIBase::ToTimersDeltaTime(float deltaTime) {
    return Settings().ApplyWorldSpeedMultiplierToTimers ? deltaTime * ReadSpeeds().K : deltaTime;
}

Vector3 AIBase::ToCenterDirection() const {
    const Vector3 position = MathUtils::ProjectToCamera(_data->Ship->Position(), 0);
    const Vector2 toCenter = GameCamera::ScreenRect().Center() - position.XY();
    // Keeps only the longer axis, with ties going to y: an offset of (3, -7) gives (0, -1, 0).
    const Vector3 dominant =
        Math::Abs(toCenter.x) > Math::Abs(toCenter.y) ? Vector3(toCenter.x, 0, 0) : Vector3(0, toCenter.y, 0);
    return dominant.Normalized();
}

void AIBase::GameplayUpdate(float deltaTime) {
    // An AI armed without data (logged at Init) stays registered but has nothing to move.
    if (!_data || !_data->Ship)
        return;
    // Comes first so that the moves below see the ship and its target already shifted together by
    // the scroll.
    UpdateMoveApplyWorldSpeed(deltaTime);
    // A move that ends without using time and is started again at once would never let the tick end.
    float time = deltaTime;
    for (int moves = 0; time > 0 && moves < MaxMovesPerTick; ++moves)
        time = UpdateMove(time);
    if (_data->MoveType != MoveType::FlyOut)
        OnUpdate(deltaTime);

    // The lock lifts on the first tick that finds the timer full: from 0, a delay of 1 s at 0.5 s
    // per tick frees it on the third tick. Spline and path moves keep the permission set when they
    // started.
    if (_data->VisibilityCheckerTimer < _visibilityCheckerDelay) {
        _data->VisibilityCheckerTimer += deltaTime;
    } else if (_data->LockVisibilityChecker) {
        _data->LockVisibilityChecker = false;
        if (_data->MoveType != MoveType::Spline && _data->MoveType != MoveType::Path)
            SetShipAllowOffscreen(false);
    }

    // A delay of 0 or less turns the automatic fly-out off.
    if (_data->FlyOutDelay > 0) {
        _data->FlyOutTimer += deltaTime;
        if (_data->FlyOutTimer >= _data->FlyOutDelay)
            FlyOut();
    }
}

void AIBase::UpdateMoveApplyWorldSpeed(float time) {
    const Vector3 delta = WorldSpeed() * time;
    Ship& ship = *_data->Ship;
    ship.SetPosition(ship.Position() + delta);
    if (!Settings().ApplyWorldSpeedOnSplineAsScalar) {
        // The spline move sets the position absolutely from its start, so without this shift its
        // next step would undo the scroll.
        _data->SplineStart += delta;
        if (Settings().ApplyParallaxToSpline) {
            IGameplayContext* context = ContextNullable();
            const Ref<IGameplayStageSystem> stage = context ? context->Stage() : nullptr;
            if (const Ref<StageController> controller = stage ? stage->Controller() : nullptr) {
                const Ptr<StageBackgroundParamsConfig>& background = controller->BackgroundConfig();
                const float offset = controller->ParallaxOffset();
                _data->SplineStart.x =
                    (background && background->Invert ? -offset : offset) + _data->SplineStartParallaxOffset;
            }
        }
    }
    _data->TargetPosition += delta;
}

// Returns the time that the move left unused. A move that goes on uses the whole tick; only one
// that ends can leave time, which the loop in GameplayUpdate gives to the move started by its
// event. None returns 0 and so ends that loop.
float AIBase::UpdateMove(float time) {
    switch (_data->MoveType) {
    case MoveType::None: return 0;
    case MoveType::Point: return time - UpdateMoveToPoint(time);
    case MoveType::Direction:
    case MoveType::FlyOut: return time - UpdateMoveInDirection(time);
    case MoveType::Spline: return time - UpdateMoveOnSpline(time);
    case MoveType::Path: return time - UpdateMoveOnPath(time);
    }
    Log::Error("Unknown MoveType");
    return 0;
}

float AIBase::UpdateMoveInDirection(float time) {
    _data->Direction = UpdateDirection(time, _data->TargetDirection);
    Ship& ship = *_data->Ship;
    ship.SetPosition(ship.Position() + _data->Direction * (ScalarSpeed() * time));
    return time;
}

// With 10 to go, an allowance of 2 and a step of 12 in 0.03 s, the ship covers 8 and uses 0.02 s;
// the other 0.01 s is left for the next move.
float AIBase::UpdateMoveToPoint(float time) {
    Ship& ship = *_data->Ship;
    const Vector3 toTarget = _data->TargetPosition - ship.Position();
    const float distance = toTarget.Length();
    const float step = ScalarSpeed() * time;
    const Vector3 move = UpdateDirection(time, toTarget.Normalized());
    _data->Direction = move;
    if (!(step + _data->DistanceToTarget > distance)) {
        ship.SetPosition(ship.Position() + move * step);
        return time;
    }
    // Arrived: come no nearer than the allowance, in the matching share of the tick.
    const float covered = std::max(0.0f, distance - _data->DistanceToTarget);
    const float used = step > 0 ? std::min(time, covered / step * time) : 0;
    ship.SetPosition(ship.Position() + move * covered);
    MoveEnd();
    return used;
}

// Aims at the first point at least one step away, measured straight from the ship: with a step of
// 3 and points 1, 2 and 5 away, it skips two and heads for the third. Without points the move ends
// at once and uses no time.
float AIBase::UpdateMoveOnPath(float time) {
    Ship& ship = *_data->Ship;
    const std::vector<Vector3>* points = _data->Path ? &_data->Path->EnsureScaledPath() : nullptr;
    if (!points || points->empty()) {
        MoveEnd();
        return 0;
    }
    const int count = static_cast<int>(points->size());
    const bool closed = _data->Path->IsClosed();
    const float step = ScalarSpeed() * time;
    const Vector3 position = ship.Position();
    Vector3 last = position;
    // A closed path is searched for at most one lap: all its points may lie within one step.
    for (int examined = 0; examined <= count; ++examined) {
        if (_data->PathIndex >= count) {
            if (!closed)
                break;
            _data->PathIndex = 0;
        }
        const Vector3 point = (*points)[static_cast<size_t>(_data->PathIndex)];
        last = Vector3(point.x, point.y, _data->PathStart.z);
        if (step > Vector3::Distance(last, position) && examined < count) {
            ++_data->PathIndex;
            continue;
        }
        _data->Direction = UpdateDirection(time, (last - position).Normalized());
        ship.SetPosition(position + _data->Direction * step);
        return time;
    }
    // The open path has run out: the last point examined is the final Point move, which ends in this tick.
    _data->TargetPosition = last;
    // Clears an allowance left by an earlier MoveTo, which would stop the ship short of the last
    // point.
    _data->DistanceToTarget = 0;
    return UpdateMoveToPoint(time);
}

float AIBase::UpdateMoveOnSpline(float time) {
    const AISettings& settings = Settings();
    Ship& ship = *_data->Ship;
    const Ptr<SplineData>& spline = _data->CurrentSpline;
    if (!spline) {
        MoveEnd();
        return 0;
    }
    float speed = ScalarSpeed() * _data->SplineSpeedMultiplier;
    // In this mode the start point does not scroll; the length of the world speed is added along
    // the curve instead.
    if (settings.ApplyWorldSpeedOnSplineAsScalar)
        speed += WorldSpeed().Length();
    const float before = _data->SplineDistance;
    float distance = before + speed * time;
    // Takes off one lap: 98 + 5 on a length of 100 continues at 3.
    if (spline->IsClosed() && distance > spline->Length())
        distance -= spline->Length();
    _data->SplineDistance = distance;

    SplinePoint sample;
    const bool onSpline = spline->Get(distance, sample);
    if (!onSpline)
        sample = spline->Last();
    ship.SetRotation(AIMovementUtils::RotateTo(ship.Rotation(), sample.Rotation, RotationSpeed(), time));
    _data->Direction = sample.Rotation * Vector3::Up;
    // Takes effect from the next step, since this step's speed was computed before the sample was
    // read.
    _data->SplineSpeedMultiplier = sample.Speed;
    ship.SetPosition(_data->SplineStart + sample.Position);
    if (onSpline)
        return time;
    // Otherwise the next spline's first step would run at this one's last speed factor.
    _data->SplineSpeedMultiplier = 1;
    MoveEnd();
    // The time beyond the spline's end goes to the next move.
    const float left = std::max(0.0f, spline->Length() - before);
    return speed > 0 ? std::clamp(left / speed, 0.0f, time) : time;
}

// Turns the ship towards the direction and returns the direction to move in, which is the nose's
// when movement is linked to rotation. With a positive RotationTime the ship also leans: the bank
// follows its sideways speed and the pitch its forward speed.
Vector3 AIBase::UpdateDirection(float deltaTime, Vector3 direction) {
    Ship& ship = *_data->Ship;
    const Quaternion current = ship.Rotation();
    // Without a direction the ship keeps its heading.
    const Quaternion turned =
        IsZero(direction) ? current
                          : AIMovementUtils::RotateToVector(current, BackAxis, direction, RotationSpeed(), deltaTime);
    const Vector3 nose = turned * Vector3::Up;
    const Vector3 move = Settings().LinkMoveDirectionToRotation ? nose : direction;

    if (ship.RotationTime() <= 0) {
        ship.SetRotation(turned);
        return move;
    }
    const Vector3 side = Vector3::Cross(nose, BackAxis).Normalized();
    const Vector3 velocity = move * ScalarSpeed();
    const float noseLength = nose.Length();
    const float sideLength = side.Length();
    const float forwardSpeed = noseLength > 0 ? Vector3::Dot(velocity, nose) / noseLength : 0;
    const float sideSpeed = sideLength > 0 ? Vector3::Dot(velocity, side) / sideLength : 0;
    const Vector3 euler = current.EulerAngles();
    // Without the sign, a lean of -10 degrees would read as 350 and ease back the long way round.
    const float x = Signed(euler.x);
    const float y = Signed(euler.y);
    // A tick of 0.1 s with a RotationTime of 0.5 s closes 0.2 of the gap, so a lean of 0 with a
    // target of 15 degrees goes to 3. The clamps below bound the result.
    const float share = deltaTime / ship.RotationTime();
    const float bank = ship.MaxAngleY() * sideSpeed * ship.PolarityY() * ship.RotationPowerY() / 800;
    const float pitch = ship.MaxAngleX() * forwardSpeed * ship.PolarityX() * ship.RotationPowerX() / 800;
    // The pitch follows its target as the bank does.
    const float newY = Math::Clamp(y + (bank - y) * share, -ship.MaxAngleY(), ship.MaxAngleY());
    const float newX = Math::Clamp(x + (pitch - x) * share, -ship.MaxAngleX(), ship.MaxAngleX());
    ship.SetRotation(Quaternion::Euler(newX, newY, turned.EulerAngles().z));
    return move;
}

} // namespace corvane
