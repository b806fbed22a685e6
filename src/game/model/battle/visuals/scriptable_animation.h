#pragma once

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"

#include <vector>

namespace corvane {

class ScriptableAnimationController;
class Sprite;
class SpriteRenderer;

// A small animation driven by code. One with a controller plays and is stepped with it; one without runs by itself
// while enabled.
class ScriptableAnimation : public Component, public ILateUpdateListener {
public:
    static void Describe(Fields<ScriptableAnimation>& f);

    bool IsPlaying() const { return _playing; }
    // Repeated calls do nothing.
    void Play();
    void Stop();
    void AnimationUpdate(float deltaTime);

    void OnPrepare() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::ScriptableAnimation; }

protected:
    virtual void OnAnimationPlay() {}
    virtual void OnAnimationStop() {}
    virtual void OnAnimationUpdate(float deltaTime) {}

private:
    Ref<ScriptableAnimationController> _controller;
    bool _playing = false;
};

// Plays the scriptable animations among its children together, for a duration or until stopped.
class ScriptableAnimationController final : public Component, public ILateUpdateListener {
public:
    static void Describe(Fields<ScriptableAnimationController>& f);

    bool IsPlaying() const { return LoopToken.Subscribed; }
    void Play();
    void Stop();

    void OnPrepare() override;
    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }
    void OnLateUpdate() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::ScriptableAnimation; }

private:
    // Seconds; below 0 for endless.
    float _duration = -1;
    std::vector<Ref<ScriptableAnimation>> _animations;
    float _playTimer = 0;
};

// Runs the sprite's colour through a gradient over a duration, once or in a loop.
class ColorAnimation final : public ScriptableAnimation {
public:
    static void Describe(Fields<ColorAnimation>& f);

protected:
    void OnAnimationPlay() override { _time = 0; }
    void OnAnimationUpdate(float deltaTime) override;

private:
    Gradient _color;
    float _duration = 1;
    bool _loop = false;
    float _time = 0;
};

// Flies off from where it was placed with a drawn start velocity and acceleration, slowing by a damping each frame.
class MotionAnimation final : public ScriptableAnimation {
public:
    static void Describe(Fields<MotionAnimation>& f);

protected:
    void OnAnimationPlay() override;
    void OnAnimationUpdate(float deltaTime) override;

private:
    float _damping = 0.99f;
    Vector2 _startVelocityFrom, _startVelocityTo, _startAccelerationFrom, _startAccelerationTo;
    Vector2 _velocity, _acceleration;
};

// Spins about the view axis from a drawn start angle.
class RotateAnimation final : public ScriptableAnimation {
public:
    static void Describe(Fields<RotateAnimation>& f);

protected:
    void OnAnimationPlay() override;
    void OnAnimationUpdate(float deltaTime) override;

private:
    // Degrees per second.
    float _speed = 2100;
    float _startRotationFrom = 0, _startRotationTo = 0;
};

// Scales along two curves from a drawn start scale.
class ScaleAnimation final : public ScriptableAnimation {
public:
    static void Describe(Fields<ScaleAnimation>& f);

protected:
    void OnAnimationPlay() override;
    void OnAnimationUpdate(float deltaTime) override;

private:
    float _startScaleFrom = 1, _startScaleTo = 1;
    Curve _scaleX = Curve::Linear(0, 1, 1, 1);
    Curve _scaleY = Curve::Linear(0, 1, 1, 1);
    float _time = 0, _scale = 1;
};

// Shows its frames one after another at a frame rate, while its sprite is seen; only when told to play on awake.
class SpriteAnimation final : public ScriptableAnimation {
public:
    static void Describe(Fields<SpriteAnimation>& f);

    bool IsShowing() const { return _isPlaying; }

protected:
    void OnAnimationPlay() override;
    void OnAnimationUpdate(float deltaTime) override;

private:
    void Show(int frame);

    std::vector<Ptr<Sprite>> _frames;
    bool _loop = true;
    bool _startFromRandomFrame = false;
    float _fps = 12;
    bool _playOnAwake = true;
    float _frameTime = 0;
    int _currentFrame = 0;
    float _timer = 0;
    bool _isPlaying = false;
    Ref<SpriteRenderer> _renderer;
};

// Takes its object away when the animation stops.
class DestroyOnStopAnimation final : public ScriptableAnimation {
protected:
    void OnAnimationStop() override;
};

// Holds a progress for what draws it.
class LoadingAnimation final : public ScriptableAnimation {
public:
    static void Describe(Fields<LoadingAnimation>& f);

    float Progress() const { return _progress; }
    void SetProgress(float progress);

private:
    std::vector<Ref<SpriteRenderer>> _parts;
    Ref<SpriteRenderer> _fade;
    float _progress = 0;
};

} // namespace corvane
