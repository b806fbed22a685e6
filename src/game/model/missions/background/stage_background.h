#pragma once

#include "engine/graphics/property_block.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class Renderer;
class StageBackground3DController;
class StageBackgroundParamsConfig;

// The flat background: a picture across the far end of the view whose scroll offset the stage drives.
class StageBackgroundController final : public Component {
public:
    struct Uniforms {
        static const PropertyId Offset;
    };

    static void Describe(Fields<StageBackgroundController>& f);

    // Through the renderer's own overrides, so that no material is copied.
    void SetPosition(float position);
    // The stage script's background animations.
    void AnimationPlay(std::string_view clip);
    void AnimationStop(std::string_view clip);

    void OnCreate() override;

private:
    Ref<AnimationPlayer> _animation;
    Ref<Renderer> _renderer;
};

// Marks the object whose lighting the authoring tools edit while a stage runs; the game gives it nothing to do.
class LightingRuntimeEditor final : public Component {};

// Builds the stage's background from its config and moves it on by the ground that the stage scrolls.
class StageBackground final : public Component, public IFixedUpdateListener {
public:
    static void Describe(Fields<StageBackground>& f);

    void SetStage(const Ptr<StageBackgroundParamsConfig>& config, float debugStartPosition = 0);
    void Shift(float groundDelta);
    // Eases the scroll faster, or with a negative value slower again.
    void AddSpeed(float value);
    // The flat background follows at the next shift.
    void SetPosition(float groundPosition) { _position = groundPosition; }
    void SetActive(bool value);

    float GroundPosition() const { return _position; }
    float AdditionalSpeed() const { return _additionalSpeed; }
    const Ref<StageBackgroundController>& BackgroundController() const { return _backgroundController; }
    const std::vector<Ref<StageBackground3DController>>& LayersControllers() const { return _layersControllers; }
    const Ref<StageBackground3DController>& ForegroundController() const { return _foregroundController; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

private:
    float _transitionSpeed = 2;
    Ref<SceneObject> _background;
    Ref<SceneObject> _layers;
    Ref<SceneObject> _foreground;
    float _position = 0;
    float _speed = 0;
    float _additionalSpeed = 0;
    float _targetAdditionalSpeed = 0;
    Ref<StageBackgroundController> _backgroundController;
    std::vector<Ref<StageBackground3DController>> _layersControllers;
    Ref<StageBackground3DController> _foregroundController;
};

} // namespace corvane
