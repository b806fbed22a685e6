/*
 * Presents tournament scores in two ways, as a window that counts them up and as a label that
 * follows a turret's point on screen. Both run on timed routines and end by sending icons through
 * the same flight helper, which turns the amount into the tournament's reward currency. The window
 * closes itself after its last delay, and the label gives its object back when its clip ends. What
 * a routine reads after a delay is read from the component at that moment, so values must be set
 * before the routine gets there.
 */
#include "game/presentation/screens/battle/carrier/carrier_scores.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"

#include <cmath>

namespace corvane {

namespace {

// Without a string system the key is ignored and the bare number is shown, so 250 gives "250".
std::string Formatted(const std::string& key, int32_t value) {
    const Ptr<IStringManager>& strings = StringSystem::Strings;
    const FormatArgument arguments[] = {FormatArgument(value)};
    return strings ? strings->GetValueFormat(key, arguments) : Args("{0}", value);
}

// The scores fly as the amount: the flight chooses how many icons that makes. The counter takes them as they land.
void FlyScores(int32_t scores, Vector3 start, const FlyIconParameters* parameters) {
    const Ref<FlyIconManager> icons = AppContainerHolder::GetOptional<FlyIconManager>();
    // A missing icon manager or an amount of zero or less only skips the flight; the callers carry
    // on with their own closing steps.
    if (!icons || scores <= 0)
        return;
    const Ptr<TournamentManagerConfig>& tournament = TournamentManagerConfig::Instance();
    icons->FlyCurrency(tournament->RewardCurrency.Config(), scores, start, false, {}, parameters);
}

} // namespace

// PlatformScoresView

void PlatformScoresView::Describe(Fields<PlatformScoresView>& f) {
    f.Base<WindowBehaviour>();
    f("_timeText", &PlatformScoresView::_timeText);
    f("_scoresText", &PlatformScoresView::_scoresText);
    f("_currencyFormat", &PlatformScoresView::_currencyFormat);
    f("_animateDelay", &PlatformScoresView::_animateDelay);
    f("_tweenTime", &PlatformScoresView::_tweenTime);
    f("_closeDelay", &PlatformScoresView::_closeDelay);
}

void PlatformScoresView::SetScoresValue(int32_t value) {
    _scores = value;
    if (_scoresText)
        _scoresText->SetText(Formatted(_currencyFormat, value));
}

void PlatformScoresView::SetTimeValue(int32_t seconds) {
    _time = seconds;
    if (_timeText)
        _timeText->SetText(CommonUtility::FormatTimeSpan(TimeSpan::FromSeconds(seconds), 2, true, " "));
}

// The time goes in before the routine starts, because Animate takes its starting point from _time.
// A fraction of a second is dropped, so 75.9 seconds starts from 75. A second call stops the
// earlier routine, so that it cannot go on to fly its own scores or close the window.
void PlatformScoresView::SetScores(TimeSpan time, int32_t scores) {
    SetTimeValue(static_cast<int32_t>(time.TotalSeconds()));
    SetScoresValue(0);
    StopRoutine(_animation);
    _animation = StartRoutine(Animate(scores));
}

Routine PlatformScoresView::Animate(int32_t scores) {
    co_yield WaitSeconds{_animateDelay};
    const int32_t fromTime = _time;
    // Both tweens start together and share _tweenTime, so the scores reach their total as the time
    // reaches zero. The float is rounded to the nearest whole number: 41.6 shows as 42.
    Tweens::Between(Owner(this), 0.0f, static_cast<float>(scores), _tweenTime,
                    [this](float value) { SetScoresValue(static_cast<int32_t>(std::lround(value))); });
    Tweens::Between(Owner(this), static_cast<float>(fromTime), 0.0f, _tweenTime,
                    [this](float value) { SetTimeValue(static_cast<int32_t>(std::lround(value))); });
    co_yield WaitSeconds{_tweenTime};
    // The tweens may land a frame late; the window shows where they end.
    SetScoresValue(scores);
    SetTimeValue(0);
    // The flight waits for the final figures and sets off from the scores label, or from the
    // window itself when there is no label.
    FlyScores(scores, _scoresText ? _scoresText->Node().Position() : Node().Position(), nullptr);
    co_yield WaitSeconds{_closeDelay};
    ActionClose();
}

// TurretScores

void TurretScores::Describe(Fields<TurretScores>& f) {
    f("_count", &TurretScores::_count);
    f("_countFormat", &TurretScores::_countFormat);
    f("_animation", &TurretScores::_animation);
    f("_flyIconStartPosition", &TurretScores::_flyIconStartPosition);
    f("_turretFlyIconDelay", &TurretScores::_turretFlyIconDelay);
    f("_turretScoresOffsetZ", &TurretScores::_turretScoresOffsetZ);
    f("_flyIconRadius", &TurretScores::_flyIconRadius);
    f("_flyIconStartScale", &TurretScores::_flyIconStartScale);
    f("_flyIconFinishScale", &TurretScores::_flyIconFinishScale);
    f("_flyIconCurve", &TurretScores::_flyIconCurve);
}

void TurretScores::OnEnable() {
    // Follow runs from the late update only while the component is registered, so this call and
    // the one in OnDisable must stay a pair.
    LoopManager::Register(this);
}

void TurretScores::OnDisable() {
    LoopManager::Unregister(this);
}

void TurretScores::SetTarget(Vector3 target) {
    _target = target;
    // Placing the label at once keeps it from showing at its former place until the next late
    // update.
    Follow();
}

// The label lives on an interface canvas, whose space is not the battle's: it stands where the battle's camera shows
// the turret's point, and the icons set off from there. Off any canvas it keeps the battle's point.
void TurretScores::Follow() {
    // _target stays a point of the battle, and the projection is made afresh on each late update,
    // so the label keeps to the turret while the camera moves.
    const Vector3 point = MathUtils::ProjectToCamera(_target, _turretScoresOffsetZ);
    const Ref<Canvas> canvas = Canvas::Above(Node());
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!canvas || !camera)
        return Node().SetPosition(point);
    const Vector2 screen = camera->WorldToScreenPoint(point).XY();
    // When the screen ray does not meet the canvas, the label keeps its last position.
    if (const std::optional<Vector2> local = Canvas::Meet(canvas->ScreenRay(screen), canvas->Node()))
        Node().SetPosition(canvas->Node().TransformPoint({local->x, local->y, 0}));
}

void TurretScores::SetCount(int32_t count) {
    if (_count)
        _count->SetText(Formatted(_countFormat, count));
}

// The two routines run side by side, and the end of the clip releases the object whether or not
// the icons have left. _turretFlyIconDelay therefore has to be shorter than the clip.
void TurretScores::PlayAnimation(int32_t scores) {
    StartRoutine(PlayClip());
    StartRoutine(FlyIcons(scores));
}

Routine TurretScores::PlayClip() {
    if (_animation) {
        _animation->Play();
        co_yield Make<WaitForAnimationEnd>(_animation);
    }
    // With no animation assigned there is no wait, and the object is released as soon as the
    // routine runs.
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

Routine TurretScores::FlyIcons(int32_t scores) {
    co_yield WaitSeconds{_turretFlyIconDelay};
    FlyIconParameters parameters;
    parameters.Radius = _flyIconRadius;
    parameters.Curve = _flyIconCurve;
    parameters.StartScale = _flyIconStartScale;
    parameters.FinishScale = _flyIconFinishScale;
    parameters.HideTime = 0;
    parameters.UseLocalSpace = false;
    // The parameters are a local of this routine, which ends right after the call, so the pointer
    // must not be kept for later use.
    FlyScores(scores, _flyIconStartPosition ? _flyIconStartPosition->Position() : Node().Position(), &parameters);
}

namespace {
const Registered<PlatformScoresView, TurretScores> registered;
}

} // namespace corvane
