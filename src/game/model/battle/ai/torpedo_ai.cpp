/*
 * Steers a torpedo ship through two phases chosen by one timer: it first matches the player's
 * position across its launch axis, then flies off along a fixed direction. DoInit gathers the
 * ship's colliders and works out rotation and direction. Each OnUpdate reads the timer before
 * advancing it, so a phase change takes effect in the update after the time is reached. DoRelease
 * drops what belongs to the ship, so that the object can serve another.
 */
#include "game/model/battle/ai/torpedo_ai.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/physics/collider.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_selector.h"

namespace corvane {

void TorpedoAI::Describe(Fields<TorpedoAI>& f) {
    f.Base<AIBase>();
    f("MoveDirection", &TorpedoAI::_moveDirection);
    f("DirectionAngle", &TorpedoAI::DirectionAngle);
    f("DelayTime", &TorpedoAI::DelayTime);
    f("ConditionTime", &TorpedoAI::ConditionTime);
    f("AttackSpeed", &TorpedoAI::AttackSpeed);
    f("OnPrepareToLaunchSound", &TorpedoAI::OnPrepareToLaunchSound);
    f("OnLaunchSound", &TorpedoAI::OnLaunchSound);
}

// False while lining up and without AI data. It compares as DoInit and OnUpdate do, so it turns
// true at the timer value that starts the launch.
bool TorpedoAI::AllowApplyVectorWorldSpeed() const {
    const Ptr<AIData>& data = Data();
    return data && data->TorpedoAITimer >= DelayTime;
}

void TorpedoAI::DoInit() {
    const Ptr<AIData>& data = Data();
    if (!data || !data->Ship)
        return;
    Ship& ship = *data->Ship;
    // Into the list of the AI's last ship, whose room a pooled AI keeps.
    _colliders.clear();
    // Inactive objects are included because SetCollidersActive switches collider objects off, and
    // a collider missed here would not be switched on again.
    ship.Node().Walk(Inactive::Include, [this](const SceneObject& object) {
        object.AppendComponents(_colliders);
        return true;
    });
    SetCollidersActive(false);

    const auto start = [&] {
        if (data->TorpedoAITimer >= DelayTime)
            MoveDown();
        else
            MoveToPlayer();
    };
    // DirectionAngle is added to the rotation the ship has now, and the launch direction turns
    // with it: Down is (0, -1), so a ship at 0 degrees with DirectionAngle 180 launches along (0,
    // 1).
    const auto aim = [&] {
        const Vector3 euler = ship.Rotation().EulerAngles();
        _shipRotation = Quaternion::Euler(euler.x, euler.y, euler.z + DirectionAngle);
        _shipDirection = (_shipRotation * Vector3(Directions[static_cast<size_t>(_moveDirection)])).XY();
        ship.SetRotation(_shipRotation);
    };
    // A fresh torpedo without a delay launches at once, so it must know its direction first.
    if (data->TorpedoAITimer == 0) {
        aim();
        start();
    } else {
        start();
        aim();
    }
}

void TorpedoAI::DoRelease() {
    _callBackStartMoveDown = nullptr;
    // A pooled torpedo must not run the last ship's condition.
    _delayedConditionCallback = nullptr;
    _prepareToLaunch = false;
    _launch = false;
    _player = nullptr;
    _colliders.clear();
}

void TorpedoAI::SetCollidersActive(bool active) {
    const Ptr<AIData>& data = Data();
    const SceneObject* shipNode = data && data->Ship ? &data->Ship->Node() : nullptr;
    for (const Ref<Collider>& collider : _colliders) {
        if (!collider)
            continue;
        // Switching off the ship's own object would take the ship away; its collider goes off instead.
        if (&collider->Node() == shipNode)
            collider->SetEnabled(active);
        else
            collider->Node().SetActive(active);
    }
}

void TorpedoAI::PlaySound(const SoundEventsChainLink& sound) {
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(this));
}

// The found body is kept until its object is switched off or gone, so the selector isn't asked on
// every update. Null when the ship has no body, the body has no selector or the selector finds
// nothing. Needs a ship in the AI data.
Ref<Body> TorpedoAI::PlayerTransform() {
    const bool valid = _player && _player->Node().IsActive() && _player->Node().IsActiveInHierarchy();
    if (!valid) {
        _player = nullptr;
        const Ship& ship = *Data()->Ship;
        const Ref<Body> body = ship.Body();
        if (const Ref<TargetSelectorBase> selector = body ? body->TargetSelector() : nullptr)
            _player = selector->GetTarget(ship.Layer(), TargetType::EnemyShip, nullptr);
    }
    return _player;
}

void TorpedoAI::MoveToPlayer() {
    SetCollidersActive(true);
    // This method runs on every update of the lining up; the flag keeps the sound to the first one
    // until DoRelease clears it.
    if (!_prepareToLaunch) {
        _prepareToLaunch = true;
        if (OnPrepareToLaunchSound)
            PlaySound(OnPrepareToLaunchSound);
    }
    const Ref<Body> player = PlayerTransform();
    if (!player)
        return;
    const Vector3 target = player->Node().Position();
    const Vector3 ship = Data()->Ship->Position();
    // Only the axis across the launch is matched. Launching Down from (2, 8) at a player at (5,
    // -3) gives the goal (5, 8); launching Right gives (2, -3).
    const bool column = _moveDirection == Direction::Down || _moveDirection == Direction::Up;
    const Vector3 goal = column ? Vector3(target.x, ship.y, 0) : Vector3(ship.x, target.y, 0);
    MoveTo(goal, Settings().BaseMoveSpeed, 0);
}

void TorpedoAI::MoveDown() {
    SetCollidersActive(true);
    if (OnLaunchSound && !_launch) {
        PlaySound(OnLaunchSound);
        _launch = true;
        if (_callBackStartMoveDown)
            _callBackStartMoveDown();
    }
    MoveIn(Vector3(_shipDirection), AttackSpeed);
}

void TorpedoAI::OnUpdate(float deltaTime) {
    const Ptr<AIData>& data = Data();
    if (data->MoveType != MoveType::Direction) {
        // Put back on each update until the move type becomes Direction, so a turn made elsewhere
        // doesn't last.
        data->Ship->SetRotation(_shipRotation);
        if (data->TorpedoAITimer >= DelayTime)
            MoveDown();
        else
            MoveToPlayer();
    } else if (_delayedConditionCallback && data->TorpedoAITimer >= DelayTime + ConditionTime) {
        // Emptied before the call, so it runs once and may itself set a new one. With DelayTime 3
        // and ConditionTime 1 it is due from a timer of 4.
        const Action callback = std::exchange(_delayedConditionCallback, nullptr);
        callback();
    }
    data->TorpedoAITimer += ToTimersDeltaTime(deltaTime);
}

void TorpedoAI::SetCallBackStartMoveDown(Action callBackStartMoveDown, Action delayedConditionCallback) {
    _callBackStartMoveDown = std::move(callBackStartMoveDown);
    _delayedConditionCallback = std::move(delayedConditionCallback);
    if (_callBackStartMoveDown && Math::Approximately(DelayTime, 0))
        _callBackStartMoveDown();
}

const Registered<TorpedoAI> registered;

} // namespace corvane
