#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"

namespace corvane {

// Keeps its object a set distance from its parent toward the battle camera, turned a set way: a sign that must stay
// in front of what it belongs to. The parent's place can be held within a rectangle first.
class CameraViewHolder final : public Component, public IUpdateListener {
public:
    static void Describe(Fields<CameraViewHolder>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

private:
    Vector3 _rotation;
    float _distance = 0;
    bool _clampPosition = false;
    Vector2 _minPosition;
    Vector2 _maxPosition;
};

} // namespace corvane
