#pragma once

#include "base/math/vector.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"

#include <vector>

namespace corvane {

// A device part that slides sideways between two end marks to stay above the player's ship. What is mounted on it
// moves with it; a hammer stops it while it strikes, and the platform stops it while the platform is held.
class TargetingRailSlot final : public StateBehaviour, public IUpdateListener {
public:
    static void Describe(Fields<TargetingRailSlot>& f);

    void SetState(int i) override { _targetState = i; }
    void SetPause(bool value) override { _paused = value; }
    // A hammer's stop while it strikes, apart from the pause of the platform's holds: a strike that ends during a
    // hold leaves the rail held.
    void HoldForStrike(bool value) { _strikeHold = value; }
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Device; }

    // One step of the given speed toward a world position, measured on the battle plane and kept between the marks.
    void LookAt(float deltaTime, Vector3 target, float speed);

    // Battle-plane units a second in the current state; the first or the last entry for an index outside the table.
    float Speed() const;
    bool Paused() const { return _paused; }
    bool HeldForStrike() const { return _strikeHold; }

    void OnStart() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> _leftMaxPoint;
    Ref<SceneObject> _rightMaxPoint;
    std::vector<float> _speedArray;

    // x: the local x of the left mark, y: that of the right one.
    Vector2 _bounds;
    int32_t _targetState = 0;
    bool _paused = false;
    bool _strikeHold = false;
};

} // namespace corvane
