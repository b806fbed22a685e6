/*
 * Steers ships that roam a grid over the screen, or that wait for a target and then chase it.
 * Roaming is a chain: a completed move leads to the next goal. The chaser is a state machine
 * driven by OnUpdate, going from waiting to chasing and, once its target is lost, to an end state
 * or to roaming, where completed moves and not updates look for the next target. Its state, timer
 * and targets sit in AIData, while the roaming area is worked out again on init.
 */
#include "game/model/battle/ai/chaser_ai.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_player.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/targeting/target_selector.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Nearer than this a goal counts as reached.
constexpr float Reached = 0.01f;

// A grid authored without cells along an axis has one there.
int Cells(int count) {
    return std::max(count, 1);
}

Vector3 Flat(Vector3 v) {
    return {v.x, v.y, 0};
}

} // namespace

void Borders::Describe(Fields<Borders>& f) {
    f("Left", &Borders::Left);
    f("Right", &Borders::Right);
    f("Top", &Borders::Top);
    f("Bottom", &Borders::Bottom);
}

// The roaming grid

Rect RandomAI::CalculateRealRect(Rect visible, const corvane::Borders& borders) {
    // Bottom goes with YMin because y grows upward. A screen from (-5, -10), 10 wide and 20 high,
    // with margins of 0.1 leaves a rectangle from (-4, -8), 8 wide and 16 high.
    return {visible.XMin() + borders.Left * visible.width, visible.YMin() + borders.Bottom * visible.height,
            (1 - borders.Left - borders.Right) * visible.width, (1 - borders.Top - borders.Bottom) * visible.height};
}

bool RandomAI::GetCurrentCell(int& x, int& y, Rect rect, Vector2 position, int columns, int rows) {
    x = 0;
    y = 0;
    if (!rect.Contains(position))
        return false;
    // With a left edge at -4, a width of 8 and 16 columns, a cell is 0.5 wide, so x = 1.3 falls in
    // column 10.
    x = static_cast<int>(std::floor((position.x - rect.XMin()) / (rect.width / static_cast<float>(Cells(columns)))));
    y = static_cast<int>(std::floor((position.y - rect.YMin()) / (rect.height / static_cast<float>(Cells(rows)))));
    return true;
}

void RandomAI::GetRandomCell(int& x, int& y, Rect rect, Vector2 position, int columns, int rows) {
    int currentX = 0;
    int currentY = 0;
    const bool inside = GetCurrentCell(currentX, currentY, rect, position, columns, rows);
    Random& random = Random::Current();
    // Draws again while the result is the cell the position is in. A position outside the
    // rectangle has no cell to avoid, and the product test ends the loop on a one-cell grid, where
    // nothing else could come up.
    do {
        x = random.Range(0, Cells(columns));
        y = random.Range(0, Cells(rows));
    } while (inside && x == currentX && y == currentY && Cells(columns) * Cells(rows) > 1);
}

Vector2 RandomAI::GetCellCenter(int x, int y, Rect rect, int columns, int rows) {
    return rect.Min() + Vector2((static_cast<float>(x) + 0.5f) * rect.width / static_cast<float>(Cells(columns)),
                                (static_cast<float>(y) + 0.5f) * rect.height / static_cast<float>(Cells(rows)));
}

Vector2 RandomAI::GetRandomPosition(Rect rect, Vector2 position, int columns, int rows) {
    int x = 0;
    int y = 0;
    GetRandomCell(x, y, rect, position, columns, rows);
    return GetCellCenter(x, y, rect, columns, rows);
}

// RandomAI

void RandomAI::Describe(Fields<RandomAI>& f) {
    f.Base<AIBase>();
    f("MinMoveSpeed", &RandomAI::MinMoveSpeed);
    f("MaxMoveSpeed", &RandomAI::MaxMoveSpeed);
    f("RowsCount", &RandomAI::RowsCount);
    f("ColumnsCount", &RandomAI::ColumnsCount);
    f("Borders", &RandomAI::Borders);
}

void RandomAI::DoInit() {
    if (!Data() || !Data()->Ship)
        return;
    // Dropped before subscribing anew, so that after a repeated init a completed move still starts
    // one new move.
    _moveCompleted.Dispose();
    _moveCompleted = MoveCompletedEvent.Subscribe(this, [this] { RandomAI_MoveCompletedEvent(); });
    MoveToRandomPosition();
}

void RandomAI::DoRelease() {
    _moveCompleted.Dispose();
}

void RandomAI::MoveToRandomPosition() {
    // Read again for each move, whereas the chaser keeps the rectangle it took on init.
    const Rect area = CalculateRealRect(GameCamera::ScreenRect(), Borders);
    const Vector3 position = Data()->Ship->Position();
    const Vector2 goal = GetRandomPosition(area, position.XY(), ColumnsCount, RowsCount);
    const float speed = Random::Current().Range(MinMoveSpeed, MaxMoveSpeed);
    // A goal where the ship stands ends the roaming: a move there would end at once and start again.
    if (Vector2::Distance(goal, position.XY()) > Reached)
        MoveTo(Vector3(goal, 0), speed, 0);
}

// ChaserAI

void ChaserAI::Describe(Fields<ChaserAI>& f) {
    f.Base<AIBase>();
    f("ToCenterByDefault", &ChaserAI::_toCenterByDefault);
    f("Type", &ChaserAI::Type);
    f("TargetChange", &ChaserAI::TargetChange);
    f("DelayTime", &ChaserAI::DelayTime);
    f("WaitInLine", &ChaserAI::WaitInLine);
    f("TargetChaseSpeed", &ChaserAI::TargetChaseSpeed);
    f("TargetDistance", &ChaserAI::TargetDistance);
    f("CorrectionPeriod", &ChaserAI::CorrectionPeriod);
    f("IsMoveToPoint", &ChaserAI::IsMoveToPoint);
    f("InitialAnimationName", &ChaserAI::_initialAnimationName);
    f("LoopAnimationName", &ChaserAI::_loopAnimationName);
    f("RandomMoveOnTargetLost", &ChaserAI::RandomMoveOnTargetLost);
    f("RandomMoveRowsCount", &ChaserAI::RandomMoveRowsCount);
    f("RandomMoveColumnsCount", &ChaserAI::RandomMoveColumnsCount);
    f("RandomMoveBorders", &ChaserAI::RandomMoveBorders);
    f("RandomMoveMinSpeed", &ChaserAI::RandomMoveMinSpeed);
    f("RandomMoveMaxSpeed", &ChaserAI::RandomMoveMaxSpeed);
    f("OnChasingSound", &ChaserAI::_onChasingSound);
}

bool ChaserAI::AllowApplyVectorWorldSpeed() const {
    const Ptr<AIData>& data = Data();
    return !data || (data->ChaserAIState != ChaserAIState::Chasing && data->ChaserAIState != ChaserAIState::Random);
}

bool ChaserAI::IntervalsCross(float a1, float a2, float b1, float b2) {
    // The ends may come in either order, and touching counts: 3 to 1 and 0 to 2 cross, because 3
    // >= 0 and 2 >= 1.
    return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
}

void ChaserAI::DoInit() {
    const Ptr<AIData>& data = Data();
    if (!data || !data->Ship)
        return;
    _realRect = RandomAI::CalculateRealRect(GameCamera::ScreenRect(), RandomMoveBorders);
    // The area above has to be ready by now, because MoveToRandom draws its goal from it. A chaser
    // that was waiting, falling back or at its end gets no new order here and keeps its state and
    // timer.
    switch (data->ChaserAIState) {
    case ChaserAIState::None: StartMove(); break;
    case ChaserAIState::Chasing: ResumeChasing(); break;
    case ChaserAIState::Random: MoveToRandom(); break;
    default: break;
    }
}

void ChaserAI::DoRelease() {
    _randomMoveCompleted.Dispose();
}

void ChaserAI::StartMove() {
    const Ptr<AIData>& data = Data();
    data->ChaserAIState = ChaserAIState::Wait;
    data->ChaserAITimer = 0;
    const Vector3 direction = _toCenterByDefault ? ToCenterDirection() : data->Ship->Rotation() * Vector3(0, 1, 0);
    MoveIn(direction, Settings().BaseMoveSpeed);
}

void ChaserAI::OnUpdate(float deltaTime) {
    const Ptr<AIData>& data = Data();
    if (data->ChaserAIState == ChaserAIState::Chasing) {
        // A period of 0 re-aims on each update spent chasing.
        if (CorrectionPeriod >= 0 && data->ChaserAITimer >= CorrectionPeriod)
            ChaseTarget(false);
    } else if (data->ChaserAIState == ChaserAIState::Wait && IsNeedStartChasing()) {
        SelectTarget();
        ChaseTarget(true);
    }
    // Comes after the re-aim, so a chase that has just ended can turn to roaming in the same
    // update. Fallback is left out, so a ship whose first target was invalid keeps its course to
    // the centre.
    if ((data->ChaserAIState == ChaserAIState::Chasing || data->ChaserAIState == ChaserAIState::End) &&
        RandomMoveOnTargetLost && !TargetExtensions::IsValidTarget(data->ChaserAITarget.Get()))
        MoveToRandom();
    // Advanced after a possible reset to 0. With a period of 0.5 and steps of 0.2, the check above
    // sees 0.2, 0.4 and then 0.6, where it re-aims.
    data->ChaserAITimer += ToTimersDeltaTime(deltaTime);
}

bool ChaserAI::IsNeedStartChasing() {
    const Ptr<AIData>& data = Data();
    if (!WaitInLine)
        return data->ChaserAITimer >= DelayTime;
    SelectTarget();
    const Ref<Body>& target = data->ChaserAITarget;
    if (!TargetExtensions::IsValidTarget(target.Get()))
        return false;
    const Vector3 ship = data->Ship->Position();
    const Vector3 other = target->Node().Position();
    // NaN stands for no earlier sample; such a check just stores both positions. Otherwise the
    // heights passed through since the last check are compared: a ship going from 5 to 4 meets a
    // target going from 4.5 to 4.6, although their present heights differ.
    const float a2 = data->ChaserAILastPosition.y;
    const float b2 = data->ChaserAILastTargetPosition.y;
    if (!std::isnan(a2) && !std::isnan(b2) && IntervalsCross(ship.y, a2, other.y, b2))
        return true;
    data->ChaserAILastPosition = ship;
    data->ChaserAILastTargetPosition = other;
    return false;
}

void ChaserAI::SelectTarget() {
    const Ptr<AIData>& data = Data();
    const Ship& ship = *data->Ship;
    const Ref<Body> body = ship.Body();
    const Ref<TargetSelectorBase> selector = body ? body->TargetSelector() : nullptr;
    // Without a body or a selector the old target is cleared, so callers test the target
    // afterwards.
    data->ChaserAITarget = selector ? selector->GetTarget(ship.Layer(), Type, nullptr) : nullptr;
}

void ChaserAI::ChaseTarget(bool initial) {
    const Ptr<AIData>& data = Data();
    Ship& ship = *data->Ship;
    if (initial) {
        if (const Ref<AnimationPlayer>& animation = ship.Animation()) {
            if (!_initialAnimationName.empty()) {
                animation->Play(_initialAnimationName);
                if (!_loopAnimationName.empty())
                    animation->CrossFadeQueued(_loopAnimationName);
            } else if (!_loopAnimationName.empty()) {
                animation->Play(_loopAnimationName);
            }
        }
    }
    if (TargetChange && (!data->ChaserAITarget || data->ChaserAITarget->IsDead()))
        SelectTarget();
    // Null and invalid are handled apart. With no target the state stays as it was, so a ship
    // whose delay has passed tries again on the next update. An invalid target ends a running
    // chase, but at the start it sends the ship toward the centre instead.
    const Ref<Body> target = data->ChaserAITarget;
    if (!target)
        return;
    if (!TargetExtensions::IsValidTarget(target.Get())) {
        if (!initial) {
            data->ChaserAIState = ChaserAIState::End;
            return;
        }
        data->ChaserAIState = ChaserAIState::Fallback;
        data->ChaserAITimer = 0;
        MoveIn(ToCenterDirection(), TargetChaseSpeed);
        return;
    }
    data->ChaserAIState = ChaserAIState::Chasing;
    data->ChaserAITimer = 0;
    // Remembering the target keeps re-aims at the same one silent; the sound marks a change of
    // target.
    if (target != data->ChaserAIPrevTarget) {
        if (_onChasingSound)
            if (const Ref<ISoundManager> sounds = AppController::Sound())
                sounds->Execute(_onChasingSound.Config().Get(), Ref<Object>(this));
        data->ChaserAIPrevTarget = target;
    }
    const Vector3 targetPosition = target->Node().Position();
    const Vector3 shipPosition = ship.Position();
    // Near enough, so no new move is given. The state and timer are already set, so a period of 0
    // or more brings another test later.
    if (Vector2::Distance(shipPosition.XY(), targetPosition.XY()) <= TargetDistance + Reached)
        return;
    if (IsMoveToPoint) {
        MoveTo(targetPosition, TargetChaseSpeed, TargetDistance);
        return;
    }
    // Aims at a point TargetDistance short of the target. With the ship at (0, 0), the target at
    // (0, 10) and a distance of 2, away is (0, -1), the aim (0, 8) and the course (0, 1).
    const Vector3 away = (shipPosition - targetPosition).Normalized();
    const Vector3 aim = targetPosition + Flat(away) * TargetDistance;
    MoveIn(Flat(aim - shipPosition).Normalized(), TargetChaseSpeed);
}

void ChaserAI::ResumeChasing() {
    const Ptr<AIData>& data = Data();
    const Ref<Body>& target = data->ChaserAITarget;
    // The first leg is a point move whatever IsMoveToPoint says; later re-aims follow the flag.
    // From End, OnUpdate may go on to roaming.
    if (TargetExtensions::IsValidTarget(target.Get()))
        MoveTo(target->Node().Position(), TargetChaseSpeed, TargetDistance);
    else
        data->ChaserAIState = ChaserAIState::End;
}

void ChaserAI::MoveToRandom() {
    const Ptr<AIData>& data = Data();
    // In this state OnUpdate neither re-aims nor looks for a target; that waits until the move
    // completes.
    data->ChaserAIState = ChaserAIState::Random;
    const Vector2 goal = RandomAI::GetRandomPosition(_realRect, data->Ship->Position().XY(), RandomMoveColumnsCount,
                                                     RandomMoveRowsCount);
    const float speed = Random::Current().Range(RandomMoveMinSpeed, RandomMoveMaxSpeed);
    _randomMoveCompleted.Dispose();
    _randomMoveCompleted = MoveCompletedEvent.Subscribe(this, [this] { RandomMoveCompletedEvent(); });
    MoveTo(Vector3(goal, 0), speed, 0);
}

void ChaserAI::RandomMoveCompletedEvent() {
    // Dropped first, because a point move ordered by the chase would otherwise lead back here when
    // it completes.
    _randomMoveCompleted.Dispose();
    SelectTarget();
    if (TargetExtensions::IsValidTarget(Data()->ChaserAITarget.Get()))
        ChaseTarget(false);
    else
        MoveToRandom();
}

const Registered<Borders, RandomAI, ChaserAI> registered;

} // namespace corvane
