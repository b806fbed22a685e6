#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"

#include <vector>

namespace corvane {

class BoxCollider;
class CircleCollider;

// Keeps the 2D colliders of an object that is drawn off the game plane where the player sees it: projects each
// collider's saved centre from the battle camera onto the game plane and scales its size by the perspective.
class BoxCollider2DProjectorBase : public Component {
public:
    struct Data {
        Vector2 Offset;
        Vector2 Size;
    };

    static void Describe(Fields<BoxCollider2DProjectorBase>& f);

    // One pass over the colliders.
    void Project();

protected:
    void OnPrepare() override;
    void OnCreate() override;
    void Restore();

    float _minChange = 0.2f;
    std::vector<Ref<BoxCollider>> _colliders;
    std::vector<Data> _data;
};

// Each physics step.
class BoxCollider2DProjector final : public BoxCollider2DProjectorBase, public IFixedUpdateListener {
public:
    void OnFixedUpdate(float) override { Project(); }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Collision; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Each frame.
class BoxCollider2DProjectorUpdate final : public BoxCollider2DProjectorBase, public IUpdateListener {
public:
    void OnUpdate(float) override { Project(); }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Collision; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The same for circles, each physics step.
class CircleCollider2DProjector final : public Component, public IFixedUpdateListener {
public:
    struct Data {
        Vector2 Offset;
        float Radius = 0;
    };

    static void Describe(Fields<CircleCollider2DProjector>& f);

    void Project();
    void OnFixedUpdate(float) override { Project(); }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Collision; }

protected:
    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _minChange = 0.2f;
    std::vector<Ref<CircleCollider>> _colliders;
    std::vector<Data> _data;
};

} // namespace corvane
