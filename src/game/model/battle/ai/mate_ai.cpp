/*
 * Moves drones that accompany a ship, placed relative to the mount in AiPoint. MateAI picks a spot
 * within a band of angles and distances and gives move orders, following an arc point by point as
 * moves complete. The others set the ship's position themselves on update: circling, sitting on
 * the mount, swinging between two points, or easing toward a spot that may follow a target's x.
 * Apart from the fixed kind, DoInit has to run first, since it mirrors the layout for an inverse
 * ship and resets the running state.
 */
#include "game/model/battle/ai/mate_ai.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/target_type.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/targeting/target_selector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

constexpr float Degrees = 180.0f / 3.14159265358979f;

// Clockwise angle in degrees from one direction to another in the plane, in (-180, 180].
float ClockwiseAngle(Vector2 from, Vector2 to) {
    // From (0, 1) to (1, 0) the cross is -1 and the dot 0, so atan2 gives -90 degrees and the
    // minus sign makes it 90. A zero vector gives 0.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return -std::atan2(cross, dot) * Degrees;
}

Vector2 RotateClockwise(Vector2 v, float degrees) {
    // The counterpart of ClockwiseAngle: (0, 1) turned by 90 has c = 0 and s = -1, which gives (1,
    // 0).
    const float a = -degrees / Degrees;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Inverse(const AIBase& ai) {
    return ai.Data() && ai.Data()->Ship && ai.Data()->Ship->AIInverseAngle();
}

bool SamePoint(Vector2 a, Vector2 b) {
    return Math::Approximately(a.x, b.x) && Math::Approximately(a.y, b.y);
}

void Place(Ship& ship, Vector2 at) {
    ship.SetPosition(Vector3(at, ship.Position().z));
}

// Drones neither drift with the stage through the flag nor turn.
void StillSettings(AIBase& ai, bool noScalarDrift) {
    AISettings& settings = ai.Settings();
    settings.ApplyWorldSpeed = false;
    settings.BaseRotationSpeed = 0;
    if (noScalarDrift) {
        settings.ApplyScalarWorldSpeed = false;
        settings.ApplyWorldSpeedMultiplier = false;
    }
}

// The mount, or with `useShipCenter` the ship that carries it; an error without a mount.
Ref<SceneObject> Anchor(const AIBase& ai, bool useShipCenter) {
    const Ref<SceneObject> mount = ai.Data() ? ai.Data()->AiPoint : nullptr;
    if (!mount) {
        Log::Error("Data.MatePoint is NULL in {0} ai", ai.Node().Name());
        return nullptr;
    }
    if (!useShipCenter)
        return mount;
    // An inactive ship is found too. With no ship the result is null without an error, and the
    // updates that use the anchor then do nothing.
    const Ref<Ship> owner = mount->GetComponentInParent<Ship>(Inactive::Include);
    return owner ? Ref<SceneObject>(&owner->Node()) : nullptr;
}

} // namespace

// MateAI

void MateAI::Describe(Fields<MateAI>& f) {
    f.Base<AIBase>();
    f("MinFollowDistance", &MateAI::MinFollowDistance);
    f("MaxFollowDistance", &MateAI::MaxFollowDistance);
    f("MinFollowAngle", &MateAI::MinFollowAngle);
    f("MaxFollowAngle", &MateAI::MaxFollowAngle);
    f("MaxStayTime", &MateAI::MaxStayTime);
    f("IdleMoveSpeed", &MateAI::IdleMoveSpeed);
}

void MateAI::DoInit() {
    AIData& data = *Data();
    // NaN means that no spot has been chosen yet, so the first draw uses the full range.
    data.MateAILastAngle = std::numeric_limits<float>::quiet_NaN();
    data.MateAILastDistance = std::numeric_limits<float>::quiet_NaN();
    MinFollowDistance = std::max(MinFollowDistance, 0.0f);
    MaxFollowDistance = std::max(MaxFollowDistance, MinFollowDistance);
    // The lower bound is settled first, because std::clamp needs a low limit that doesn't exceed
    // the high one.
    MinFollowAngle = std::clamp(MinFollowAngle, -180.0f, 180.0f);
    MaxFollowAngle = std::clamp(MaxFollowAngle, MinFollowAngle, 180.0f);
    // Mirroring swaps the bounds as well as their signs: 30 to 60 becomes -60 to -30, so the
    // minimum stays below the maximum. The result goes into AIData and not back into the fields,
    // so a repeated init doesn't mirror twice.
    if (Inverse(*this)) {
        data.MateAIMinAngle = -MaxFollowAngle;
        data.MateAIMaxAngle = -MinFollowAngle;
    } else {
        data.MateAIMinAngle = MinFollowAngle;
        data.MateAIMaxAngle = MaxFollowAngle;
    }
    StillSettings(*this, false);
    data.MateAIStayTimer = 0;
    data.MateAINextPosition = data.Ship ? data.Ship->Position() : Vector3();
    _pathStep.Dispose();
}

float MateAI::IdleSpeed() {
    return IdleMoveSpeed > 0 ? IdleMoveSpeed : Settings().BaseMoveSpeed;
}

void MateAI::OnUpdate(float deltaTime) {
    AIData& data = *Data();
    if (data.MoveType == MoveType::None)
        data.MateAIStayTimer += ToTimersDeltaTime(deltaTime);
    // Tests the chosen spot and not the ship, so a drone still on its way isn't redirected while
    // that spot stays within the band around the mount.
    const bool moved = GetIsNeedToMove(data.MateAINextPosition);
    if (!moved && !(MaxStayTime > 0 && data.MateAIStayTimer >= MaxStayTime))
        return;
    // A leftover subscription would send the drone on to the next point of the old arc once the
    // new move completes.
    _pathStep.Dispose();
    // Without a mount there is nowhere to go; the drone keeps its spot.
    if (!data.AiPoint) {
        data.MateAIStayTimer = 0;
        return;
    }
    data.MateAINextPosition = GetNextPosition(moved);
    data.MateAIStayTimer = 0;
    if (moved) {
        MoveTo(data.MateAINextPosition, Settings().BaseMoveSpeed, 0);
        return;
    }
    data.MateAIPath = GetPath(data.MateAINextPosition);
    if (data.MateAIPath) {
        data.MateAIPathIndex = 0;
        RunToNextPathPoint();
    } else {
        MoveTo(data.MateAINextPosition, IdleSpeed(), 0);
    }
}

bool MateAI::GetIsNeedToMove(Vector3 position) const {
    const AIData& data = *Data();
    if (!data.AiPoint)
        return false;
    const Vector2 offset = position.XY() - data.AiPoint->Position().XY();
    const float d = offset.Length();
    // The slack of 0.1 is for distance alone: with 1 to 2 allowed, 0.95 and 2.05 still pass. The
    // angle below gets none.
    if (MinFollowDistance - d > 0.1f || d - MaxFollowDistance > 0.1f)
        return true;
    const float angle = ClockwiseAngle({0, 1}, offset);
    return angle < data.MateAIMinAngle || angle > data.MateAIMaxAngle;
}

Vector3 MateAI::SpotAt(float angle, float distance) const {
    const Vector3 mount = Data()->AiPoint->Position();
    return mount + Vector3(RotateClockwise({0, 1}, angle) * distance);
}

Vector3 MateAI::GetNextPosition(bool moved) {
    AIData& data = *Data();
    if (!data.AiPoint)
        return data.MateAINextPosition;
    Random& random = Random::Current();
    const float minAngle = data.MateAIMinAngle, maxAngle = data.MateAIMaxAngle;
    const float angle = std::isnan(data.MateAILastAngle)
                            ? random.Range(minAngle, maxAngle)
                            : GetRandomValue(minAngle, maxAngle, data.MateAILastAngle, (maxAngle - minAngle) * 0.25f);
    const float distance = std::isnan(data.MateAILastDistance)
                               ? random.Range(MinFollowDistance, MaxFollowDistance)
                               : GetRandomValue(MinFollowDistance, MaxFollowDistance, data.MateAILastDistance,
                                                (MaxFollowDistance - MinFollowDistance) * 0.25f);
    // When the mount has moved away, the remembered angle and distance are used again, so the
    // drone returns to the same place beside it. The new draws count after a long stay, or when
    // nothing is remembered.
    if (!(moved && !std::isnan(data.MateAILastDistance)))
        data.MateAILastDistance = distance;
    if (!(moved && !std::isnan(data.MateAILastAngle)))
        data.MateAILastAngle = angle;
    return SpotAt(data.MateAILastAngle, data.MateAILastDistance);
}

float MateAI::GetRandomValue(float min, float max, float current, float minDistance) {
    // Leaves a gap around the current value, so the new one differs by at least minDistance. For 0
    // to 8 with 3 now and a gap of 2, the draw is from 0 to 1 or from 5 to 8, with an even chance
    // for either side whatever its width.
    const float lowStart = min, lowEnd = current - minDistance;
    const float highStart = current + minDistance, highEnd = max;
    const bool low = lowStart < lowEnd;
    const bool high = highStart < highEnd;
    Random& random = Random::Current();
    const bool takeLow = low && (!high || random.Chance(0.5f));
    const float start = takeLow ? lowStart : highStart;
    const float end = takeLow ? lowEnd : highEnd;
    return random.Range(start, std::max(start, end));
}

std::optional<std::vector<Vector3>> MateAI::GetPath(Vector3 nextPoint) const {
    const AIData& data = *Data();
    if (!data.AiPoint || !data.Ship)
        return std::nullopt;
    const Vector3 a = data.AiPoint->Position();
    const Vector2 f = (data.Ship->Position() - a).XY();
    const Vector2 t = (nextPoint - a).XY();
    // The sum of the two offsets points between them, and measuring from it avoids the jump at
    // 180. With the ship at 170, the goal at -170 and equal distances, m points to 180, af is -10
    // and at is 10, so the arc spans 20 degrees and not 340.
    const Vector2 m = (f + t).Normalized();
    const float af = ClockwiseAngle(m, f.Normalized());
    const float at = ClockwiseAngle(m, t.Normalized());
    const float step = af < at ? 5.0f : -5.0f;
    const float span = std::abs(af - at);
    if (span < 1)
        return std::nullopt;
    const int n = static_cast<int>(std::floor(span / 5));
    std::vector<Vector3> path;
    // In that case n is 4 and the loop gives -5, 0 and 5 degrees from m; the fourth point is
    // nextPoint itself. The radius is blended along the way: from 2 to 4 it runs 2.5, 3, 3.5.
    for (int i = 1; i < n; ++i) {
        const float radius = f.Length() + (t.Length() - f.Length()) * static_cast<float>(i) / static_cast<float>(n);
        path.push_back(a + Vector3(RotateClockwise(m, af + step * static_cast<float>(i)).Normalized() * radius));
    }
    if (n > 0)
        path.push_back(nextPoint);
    return path;
}

void MateAI::RunToNextPathPoint() {
    // Also reached after the last point, where the subscription is dropped and not renewed, which
    // ends the run.
    _pathStep.Dispose();
    AIData& data = *Data();
    if (!data.MateAIPath || data.MateAIPathIndex >= static_cast<int>(data.MateAIPath->size()))
        return;
    // The index advances and the subscription is made before MoveTo, so a completion finds the
    // next point ready. The points are fixed in the world and don't follow the mount.
    const Vector3 point = (*data.MateAIPath)[static_cast<size_t>(data.MateAIPathIndex++)];
    _pathStep = MoveCompletedEvent.Subscribe(this, [this] { RunToNextPathPoint(); });
    MoveTo(point, IdleSpeed(), 0);
}

// MateAroundAI

void MateAroundAI::Describe(Fields<MateAroundAI>& f) {
    f.Base<AIBase>();
    f("Radius", &MateAroundAI::Radius);
    f("Shift", &MateAroundAI::Shift);
    f("UseShipCenter", &MateAroundAI::UseShipCenter);
}

void MateAroundAI::DoInit() {
    StillSettings(*this, true);
    const bool inverse = Inverse(*this);
    _shift = Vector3(inverse ? -Shift.x : Shift.x, Shift.y, 0);
    // With the sine and cosine used on update, a rising angle runs clockwise from the top, so a
    // plain drone circles counterclockwise and an inverse one clockwise.
    _sign = inverse ? 1.0f : -1.0f;
    _angle = 0;
    // Looked up on init and kept, so a mount set later isn't noticed until the next init.
    _anchor = Anchor(*this, UseShipCenter);
}

void MateAroundAI::OnUpdate(float deltaTime) {
    if (!_anchor || !Data()->Ship)
        return;
    // The move speed serves as degrees per second here: at 90 a circle takes 4 seconds.
    _angle += _sign * deltaTime * Settings().BaseMoveSpeed;
    if (std::abs(_angle) > 360)
        _angle = std::fmod(_angle, 360.0f);
    const float radians = _angle / Degrees;
    const Vector2 centre = (_anchor->Position() + _shift).XY();
    Place(*Data()->Ship, centre + Vector2(std::sin(radians), std::cos(radians)) * Radius);
}

// MateFixedAI

void MateFixedAI::Describe(Fields<MateFixedAI>& f) {
    f.Base<AIBase>();
}

void MateFixedAI::OnUpdate(float) {
    // Takes over the mount's depth too, whereas Place keeps the ship's own.
    if (Data()->AiPoint && Data()->Ship)
        Data()->Ship->SetPosition(Data()->AiPoint->Position());
}

// MateFrontAI

void MateFrontAI::Describe(Fields<MateFrontAI>& f) {
    f.Base<AIBase>();
    f("Shift", &MateFrontAI::Shift);
    f("UseShipCenter", &MateFrontAI::UseShipCenter);
    f("FirstPoint", &MateFrontAI::FirstPoint);
    f("SecondPoint", &MateFrontAI::SecondPoint);
    f("Easing", &MateFrontAI::Easing);
}

void MateFrontAI::DoInit() {
    StillSettings(*this, true);
    // Equal points, or no speed, leave no way to go: the drone sits on the first point.
    const float time = (FirstPoint - SecondPoint).Length() / Settings().BaseMoveSpeed;
    // Equal points with no speed give NaN, and a distance with no speed gives infinity; both
    // become 0. Points 4 apart at speed 2 take 2 seconds one way.
    _fullTime = std::isfinite(time) && time > 0 ? time : 0;
    const bool inverse = Inverse(*this);
    const auto mirror = [inverse](Vector2 v) { return inverse ? Vector2(-v.x, v.y) : v; };
    _shift = Vector3(mirror(Shift), 0);
    _firstPoint = mirror(FirstPoint);
    _secondPoint = mirror(SecondPoint);
    // An inverse drone starts on its mirrored second point and heads for the first.
    _t = inverse ? _fullTime : 0;
    _sign = inverse ? -1.0f : 1.0f;
    _anchor = Anchor(*this, UseShipCenter);
}

void MateFrontAI::OnUpdate(float deltaTime) {
    if (!_anchor || !Data()->Ship)
        return;
    const Vector2 base = (_anchor->Position() + _shift).XY();
    const Vector2 p1 = base + _firstPoint;
    const Vector2 p2 = base + _secondPoint;
    // The clamp keeps the drone between the two points even if the curve overshoots.
    const float blend = _fullTime > 0 ? std::clamp(Easing.Evaluate(_t / _fullTime), 0.0f, 1.0f) : 0.0f;
    Place(*Data()->Ship, p1 + (p2 - p1) * blend);
    _t += _sign * deltaTime;
    // Time past an end is dropped: with a full time of 2, a step to 2.05 is set back to 2 and the
    // direction turns.
    if (_t > _fullTime) {
        _t = _fullTime;
        _sign = -1;
    } else if (_t < 0) {
        _t = 0;
        _sign = 1;
    }
}

// SimpleMateAI

void SimpleMateAI::Describe(Fields<SimpleMateAI>& f) {
    f.Base<AIBase>();
    f("Shift", &SimpleMateAI::Shift);
    f("SpeedEasingCurve", &SimpleMateAI::SpeedEasingCurve);
    f("AllowPositionTuning", &SimpleMateAI::AllowPositionTuning);
    f("MaxLeftShift", &SimpleMateAI::MaxLeftShift);
    f("MaxRightShift", &SimpleMateAI::MaxRightShift);
    f("PositionTuningSpeed", &SimpleMateAI::PositionTuningSpeed);
}

void SimpleMateAI::DoInit() {
    StillSettings(*this, true);
    _shift = Vector3(Inverse(*this) ? -Shift.x : Shift.x, Shift.y, 0);
    _moving = false;
    // A pooled AI starts afresh: a goal kept from its last drone would match a new home at the same spot and hold the
    // new drone where it spawned.
    _startMovePosition = Vector2();
    _targetMovePosition = Vector2();
    _anchorPosition = Vector2();
    _fullTime = 0;
    _timer = 0;
    _lastT = 0;
    _startT = 0;
}

void SimpleMateAI::OnUpdate(float deltaTime) {
    const Ref<SceneObject> mount = Data()->AiPoint;
    const Ref<Ship> ship = Data()->Ship;
    if (!mount || !ship)
        return;
    const Vector2 home = (mount->Position() + _shift).XY();
    float x = home.x;
    if (AllowPositionTuning && ship->Body() && ship->Body()->TargetSelector()) {
        const Ref<Body> target =
            ship->Body()->TargetSelector()->GetTarget(ship->Layer(), TargetType::EnemyObject, nullptr);
        if (TargetExtensions::IsValidTarget(target.Get())) {
            const float tx = target->Node().Position().x;
            // Outside this window the target is ignored. With home at 3 and both shifts 2, a
            // target at 4 gives 4, while one at 6 leaves 3.
            if (tx >= home.x - MaxLeftShift && tx <= home.x + MaxRightShift)
                x = tx;
        }
    }
    // Has to be compared before the anchor is updated. If home hasn't moved, a new goal comes from
    // the target tuning and gets the tuning speed.
    const bool still = SamePoint(home, _anchorPosition);
    if (!still)
        _anchorPosition = home;
    const Vector2 goal{x, home.y};
    if (!SamePoint(goal, _targetMovePosition)) {
        _targetMovePosition = goal;
        _startMovePosition = ship->Position().XY();
        _fullTime = Vector2::Distance(_startMovePosition, _targetMovePosition) /
                    (still ? PositionTuningSpeed : Settings().BaseMoveSpeed);
        _timer = 0;
        // A leg broken off midway starts up to halfway along the curve, so the drone doesn't ease
        // in from rest again. After a finished leg _lastT is 0 and the curve runs in full.
        _startT = std::min(_lastT, 0.5f);
        _moving = true;
    } else if (!_moving) {
        return;
    }
    _timer += deltaTime;
    const float q = _fullTime > 0 ? std::clamp(_timer / _fullTime, 0.0f, 1.0f) : 1.0f;
    _lastT = _startT + q * (1 - _startT);
    const float c0 = SpeedEasingCurve.Evaluate(_startT);
    // Rescales the rest of the curve so that the leg begins at 0. With a linear curve, _startT 0.5
    // and q 0.5, _lastT is 0.75 and e is (0.75 - 0.5) / 0.5 = 0.5. If the curve already stands at
    // 1, the division is skipped and the drone goes to the goal.
    const float denominator = 1 - c0;
    const float e = denominator != 0 ? (SpeedEasingCurve.Evaluate(_lastT) - c0) / denominator : 1.0f;
    Place(*ship, _startMovePosition + (_targetMovePosition - _startMovePosition) * std::clamp(e, 0.0f, 1.0f));
    // Lands on the goal exactly, even if the curve doesn't end at 1; later updates then return
    // early until the goal changes.
    if (_timer >= _fullTime) {
        _moving = false;
        _lastT = 0;
        Place(*ship, _targetMovePosition);
    }
}

const Registered<MateAI, MateAroundAI, MateFixedAI, MateFrontAI, SimpleMateAI> registered;

} // namespace corvane
