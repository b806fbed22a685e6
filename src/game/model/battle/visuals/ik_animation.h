#pragma once

#include "base/math/quaternion.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"

#include <vector>

namespace corvane {

// Bends a chain of bones so that its end reaches a target, turned towards a pole, each frame after the animations. The
// chain's bind pose is stored with the template.
class IKAnimation final : public Component, public ILateUpdateListener {
public:
    static constexpr float Delta = 0.001f;

    static void Describe(Fields<IKAnimation>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::InverseKinematics; }

private:
    Vector3 ToRoot(Vector3 world) const;
    Quaternion RootRotation() const;

    int32_t _chainLength = 2;
    Ref<SceneObject> _target;
    Ref<SceneObject> _pole;
    int32_t _iterations = 10;
    float _snapBackStrength = 1;
    std::vector<float> _bonesLength;
    float _completeLength = 0;
    std::vector<Ref<SceneObject>> _bones;
    std::vector<Vector3> _positions;
    std::vector<Vector3> _startDirectionSucc;
    std::vector<Quaternion> _startRotationBone;
    Quaternion _startRotationTarget;
    Ref<SceneObject> _root;
};

// Keeps an object turned towards a target as it was turned when enabled.
class IKAnimationAim final : public Component, public IUpdateListener {
public:
    static void Describe(Fields<IKAnimationAim>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::InverseKinematics; }

private:
    Ref<SceneObject> _target;
    Vector3 _startDirection;
    Quaternion _startRotation;
};

} // namespace corvane
