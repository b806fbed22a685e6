#pragma once

#include "base/math/vector.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <cstdint>

namespace corvane {

class Body;
class KinematicBody;

// A stage obstacle: its body never dies, sits on the wall layer and deals infinite damage to what runs into it. The
// layer matrix decides who may touch it.
class Wall final : public GameplayBehaviour, public IFixedUpdateListener {
public:
    // Enabled walls, process-wide.
    static inline uint32_t ActiveWallsCount = 0;

    static void Describe(Fields<Wall>& f);

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Collision; }

protected:
    void OnPrepare() override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<KinematicBody> _rigidbody2D;
    Ref<corvane::Body> _body;
};

// An average speed from successive positions over a time window.
class VelocityDetector {
public:
    explicit VelocityDetector(float averageVelocityTime, Vector3 position = {})
        : _averageVelocityTime(averageVelocityTime), _lastPosition(position) {}

    // True, with the average over the window, each time a window is full; false and 0 meanwhile.
    bool UpdateVelocity(float deltaTime, Vector3 position, float& velocity);

private:
    float _averageVelocityTime;
    Vector3 _lastPosition;
    float _distance = 0;
    float _time = 0;
};

} // namespace corvane
