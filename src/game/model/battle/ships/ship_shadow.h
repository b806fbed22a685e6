#pragma once

#include "base/math/vector.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <optional>

namespace corvane {

// Places a ship's shadow by the stage's light: each frame projected along the light onto a plane at the shadow's
// depth, or each physics step offset from its owner in the light's direction.
class ShipShadow : public GameplayBehaviour, public IUpdateListener, public IFixedUpdateListener {
public:
    static void Describe(Fields<ShipShadow>& f);

    // Set at creation: the parent's transform, or the shadow's own without a parent.
    Ref<SceneObject> OwnerTransform;

    bool UseProjection() const { return _useProjection; }
    // The plane becomes z = the shadow's world z plus the offset, and the shadow goes back to its local place.
    void ResetProjection();

    // One frame's projection along a light that points in `lightForward`, seen by a camera at depth `cameraZ`.
    void Project(Vector3 lightForward, float cameraZ);
    // One physics step's offset along the light, in the plane.
    void Follow(Vector3 lightForward);

    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::FX; }
    void OnFixedUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The stage light's direction while a battle scene runs.
    std::optional<Vector3> StageLight() const;

    bool _useProjection = false;
    float _projectionOffset = 0;
    // 0 or less: no limit.
    float _maxDistance = 0;
    float _offset = 0;
    // The plane z = _planeZ, facing the camera.
    float _planeZ = 0;
    Vector3 _scale{1, 1, 1};
    Vector3 _localPosition;
};

} // namespace corvane
