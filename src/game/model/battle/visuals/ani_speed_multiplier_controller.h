#pragma once

#include "engine/scene/component.h"

namespace corvane {

class Animator;
class AnimationPlayer;

// Keeps the clips of its object running at the battle's speed: each speed change of the battle sets them to its own
// multiplier times the battle's. The speed at enabling is left as it is until the next change.
class AniSpeedMultiplierController final : public Component {
public:
    static void Describe(Fields<AniSpeedMultiplierController>& f);

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpeedChange(float multiplier, float base, float background, float player);

    float _speedMultiplier = 1;
    Ref<AnimationPlayer> _animation;
    Ref<corvane::Animator> _animator;
};

} // namespace corvane
