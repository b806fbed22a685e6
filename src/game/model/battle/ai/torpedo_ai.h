#pragma once

#include "base/callback.h"
#include "base/fields/enum_info.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/ai/ai_base.h"

#include <array>
#include <vector>

namespace corvane {

class Body;
class Collider;

// Lines up with the player for DelayTime, then launches in its set direction at AttackSpeed. Its timer lives in the
// ship's AIData, so a torpedo swapped out and back in goes on where it was.
class TorpedoAI final : public AIBase {
public:
    enum class Direction : int32_t { Down = 0, Up = 1, Left = 2, Right = 3 };

    static constexpr std::array<Vector2, 4> Directions{Vector2(0, -1), Vector2(0, 1), Vector2(-1, 0), Vector2(1, 0)};

    static void Describe(Fields<TorpedoAI>& f);

    // Made with room for its ship's colliders, so that a pooled AI's first ship takes none in play.
    TorpedoAI() { _colliders.reserve(RoomForColliders); }

    // Degrees added to the launch direction.
    float DirectionAngle = 0;
    // Seconds spent lining up.
    float DelayTime = 3;
    // Seconds after the launch at which the delayed condition runs.
    float ConditionTime = 1;
    float AttackSpeed = 5;
    SoundEventsChainLink OnPrepareToLaunchSound;
    SoundEventsChainLink OnLaunchSound;

    Direction MoveDirection() const { return _moveDirection; }
    void SetMoveDirection(Direction direction) { _moveDirection = direction; }
    // Asked of the ship's target selector while the last one is gone.
    Ref<Body> PlayerTransform();
    Vector2 ShipDirection() const { return _shipDirection; }

    void MoveToPlayer();
    void MoveDown();
    // The first runs at the launch (at once when there is no delay), the second ConditionTime after it.
    void SetCallBackStartMoveDown(Action callBackStartMoveDown, Action delayedConditionCallback);

    bool AllowApplyVectorWorldSpeed() const override;

protected:
    void DoInit() override;
    void DoRelease() override;
    void OnUpdate(float deltaTime) override;

private:
    static constexpr size_t RoomForColliders = 8;

    void SetCollidersActive(bool active);
    void PlaySound(const SoundEventsChainLink& sound);

    Direction _moveDirection = Direction::Down;
    Ref<Body> _player;
    bool _prepareToLaunch = false;
    bool _launch = false;
    Action _callBackStartMoveDown;
    Action _delayedConditionCallback;
    Vector2 _shipDirection{0, -1};
    Quaternion _shipRotation = Quaternion::Identity;
    std::vector<Ref<Collider>> _colliders;
};
CORVANE_ENUM(TorpedoAI::Direction, Down, Up, Left, Right)

} // namespace corvane
