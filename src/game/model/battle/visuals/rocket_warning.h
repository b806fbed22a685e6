#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

#include <string>

namespace corvane {

class AIBase;
class Animator;
class AnimationPlayer;
class Ship;
class TorpedoAI;

// The warning sign of a torpedo: its animation runs at the battle's speed, and jumps to its end once the torpedo
// is on its way.
class RocketWarningController final : public Component {
public:
    static constexpr std::string_view DefaultName = "RocketWarning";

    static void Describe(Fields<RocketWarningController>& f);

    void OnPrepare() override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    // The torpedo has launched: the warning goes to its end.
    void OnTorpedoLaunched();

private:
    void OnAIChanged(const Ref<AIBase>& ai);
    void OnSpeedChange(float factor, float base, float background, float player);
    void ApplySpeed(float battleSpeed);

    float _speedMultiplier = 1;
    std::string _nameStateOrClip{DefaultName};
    Ref<AnimationPlayer> _animation;
    Ref<corvane::Animator> _animator;
    Ref<corvane::Ship> _ship;
    Ref<TorpedoAI> _torpedoAi;
    AnimatorId _hashNameRocketWarning;
};

} // namespace corvane
