/*
 * Runs three effects on their target: one sets a ship's alternative state at start and end, one
 * moves a body to a point of the screen, and one disables a player controller. Each config
 * registers its fields and builds its own effect, and the effect finds the component it works on
 * through Target, doing nothing to it when the component is absent. The move passes through three
 * stages: the start schedules MoveToPosition for the next frame, that call fixes both ends of the
 * path, and OnUpdate then interpolates between them.
 */
#include "game/model/battle/effects/visuals/ship_state_effects.h"

#include "base/fields/fields.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/missions/player_controller.h"

namespace corvane {

void ShipAltStateEffectConfig::Describe(Fields<ShipAltStateEffectConfig>& f) {
    f.With(ConfigTypeId{241});
    f.Base<EffectConfig>();
    f("BeginAltState", &ShipAltStateEffectConfig::BeginAltState);
    f("EndAltState", &ShipAltStateEffectConfig::EndAltState);
}

Ptr<IEffect> ShipAltStateEffectConfig::MakeEffect() const {
    return MakeEffectOf<ShipAltStateEffect>(*this);
}

void ShipAltStateEffect::OnStart() {
    _ship = Target ? Target->GetComponent<Ship>() : nullptr;
    if (_ship)
        _ship->SetAltState(KindConfig().BeginAltState);
}

void ShipAltStateEffect::OnDestroy() {
    // The reference is cleared before the call, so a second destroy finds no ship and sets no
    // state.
    if (const Ref<Ship> ship = std::exchange(_ship, nullptr))
        ship->SetAltState(KindConfig().EndAltState);
}

void MoveToPositionEffectConfig::Describe(Fields<MoveToPositionEffectConfig>& f) {
    f.With(ConfigTypeId{218});
    f.Base<EffectConfig>();
    f("Position", &MoveToPositionEffectConfig::Position);
    f("MoveTime", &MoveToPositionEffectConfig::MoveTime);
}

Ptr<IEffect> MoveToPositionEffectConfig::MakeEffect() const {
    return MakeEffectOf<MoveToPositionEffect>(*this);
}

void MoveToPositionEffect::OnStart() {
    _moveDisposable = ObservableUtils::NextFrame({this, &MoveToPositionEffect::MoveToPosition});
}

void MoveToPositionEffect::MoveToPosition() {
    _body = Target ? Target->GetComponent<Body>() : nullptr;
    if (!_body)
        return;
    _startPosition = _body->Position();
    const Rect screen = GameCamera::ScreenRect();
    const Vector2 at = KindConfig().Position;
    // Proportions are scaled from the left and bottom edges: with XMin -4 and width 8, an x of
    // 0.75 gives -4 + 0.75 * 8 = 2. Depth stays that of the body. The rectangle is read once, so a
    // later camera move does not shift the target.
    _targetPosition = {screen.XMin() + at.x * screen.width, screen.YMin() + at.y * screen.height, _startPosition.z};
    // A zero or negative time, or an instant effect, skips the glide and places the body at once;
    // clearing _moving then makes Active read false.
    if (KindConfig().MoveTime > 0 && KindConfig().Type() != EffectType::Instant) {
        _moving = true;
        _timed = true;
        _time = 0;
        return;
    }
    _body->Node().SetPosition(_targetPosition);
    _moving = false;
}

void MoveToPositionEffect::OnUpdate(float deltaTime) {
    // _moving is true from construction, so _timed is what holds updates back until MoveToPosition
    // has set the path.
    if (!_timed || !_moving)
        return;
    const Ref<Body> body = _body;
    if (!body)
        return;
    _time += deltaTime;
    // The divisor is above zero here, because _timed is set only for a positive MoveTime.
    float t = _time / KindConfig().MoveTime;
    if (t >= 1) {
        _moving = false;
        // Off every loop hook, the base's fixed step too: the effect stays held but no longer advances.
        LeaveLoop();
        // Keeps the last step from overshooting: with MoveTime 0.5 and _time 0.52 the ratio is
        // 1.04, and the clamp lands the body on the target.
        t = 1;
    }
    body->Node().SetPosition(_startPosition + (_targetPosition - _startPosition) * t);
}

void MoveToPositionEffect::OnDestroy() {
    // Drops the next-frame call if it is still pending, so that an effect ended in its first frame
    // does not begin a move.
    ObservableUtils::ReleaseToken(_moveDisposable);
    _moving = false;
    _body = nullptr;
}

void DisablePlayerInputEffectConfig::Describe(Fields<DisablePlayerInputEffectConfig>& f) {
    f.With(ConfigTypeId{190});
    f.Base<EffectConfig>();
}

Ptr<IEffect> DisablePlayerInputEffectConfig::MakeEffect() const {
    return MakeEffectOf<DisablePlayerInputEffect>(*this);
}

void DisablePlayerInputEffect::OnStart() {
    _effectHolder = Target ? Target->GetComponent<EffectHolder>() : nullptr;
    _playerController = Target ? Target->GetComponent<PlayerController>() : nullptr;
    if (_playerController)
        _playerController->SetEnabled(false);
}

void DisablePlayerInputEffect::OnDestroy() {
    // Set only if the start found a controller, so an effect that disabled nothing enables
    // nothing.
    const Ref<PlayerController> controller = std::exchange(_playerController, nullptr);
    if (!controller)
        return;
    // The holder still lists this effect while it is destroyed.
    if (!_effectHolder || _effectHolder->EffectsCount<DisablePlayerInputEffect>() <= 1)
        controller->SetEnabled(true);
}

const Registered<ShipAltStateEffectConfig, MoveToPositionEffectConfig, DisablePlayerInputEffectConfig> registered;

} // namespace corvane
