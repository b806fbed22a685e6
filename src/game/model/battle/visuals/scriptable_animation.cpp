/*
 * Runs small code-driven animations, alone or as a group under a controller. The base class guards
 * play and stop and calls hooks that the kinds override. An animation without a controller
 * registers with the loop and steps itself; with one, it waits for the controller to play, step
 * and stop it. The controller's own loop registration is its playing state, so there is no
 * separate flag to keep in line.
 */
#include "game/model/battle/visuals/scriptable_animation.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Tolerance for treating a duration in seconds or a turn in degrees as zero.
constexpr float AboutZero = 1e-6f;

} // namespace

void ScriptableAnimation::Describe(Fields<ScriptableAnimation>& f) {
    f("_controller", &ScriptableAnimation::_controller);
}

void ScriptableAnimationController::Describe(Fields<ScriptableAnimationController>& f) {
    f("_duration", &ScriptableAnimationController::_duration);
    f("_animations", &ScriptableAnimationController::_animations);
}

void ColorAnimation::Describe(Fields<ColorAnimation>& f) {
    f.Base<ScriptableAnimation>();
    // The elapsed time is not listed, as OnAnimationPlay resets it on each start.
    f("_color", &ColorAnimation::_color);
    f("_duration", &ColorAnimation::_duration);
    f("_loop", &ColorAnimation::_loop);
}

void MotionAnimation::Describe(Fields<MotionAnimation>& f) {
    f.Base<ScriptableAnimation>();
    f("_damping", &MotionAnimation::_damping);
    f("_startVelocityFrom", &MotionAnimation::_startVelocityFrom);
    f("_startVelocityTo", &MotionAnimation::_startVelocityTo);
    f("_startAccelerationFrom", &MotionAnimation::_startAccelerationFrom);
    f("_startAccelerationTo", &MotionAnimation::_startAccelerationTo);
}

void RotateAnimation::Describe(Fields<RotateAnimation>& f) {
    f.Base<ScriptableAnimation>();
    f("_speed", &RotateAnimation::_speed);
    f("_startRotationFrom", &RotateAnimation::_startRotationFrom);
    f("_startRotationTo", &RotateAnimation::_startRotationTo);
}

void ScaleAnimation::Describe(Fields<ScaleAnimation>& f) {
    f.Base<ScriptableAnimation>();
    f("_startScaleFrom", &ScaleAnimation::_startScaleFrom);
    f("_startScaleTo", &ScaleAnimation::_startScaleTo);
    f("_scaleX", &ScaleAnimation::_scaleX);
    f("_scaleY", &ScaleAnimation::_scaleY);
}

void SpriteAnimation::Describe(Fields<SpriteAnimation>& f) {
    f.Base<ScriptableAnimation>();
    f("_frames", &SpriteAnimation::_frames);
    f("_loop", &SpriteAnimation::_loop);
    f("_startFromRandomFrame", &SpriteAnimation::_startFromRandomFrame);
    f("_fps", &SpriteAnimation::_fps);
    f("_playOnAwake", &SpriteAnimation::_playOnAwake);
}

void LoadingAnimation::Describe(Fields<LoadingAnimation>& f) {
    f.Base<ScriptableAnimation>();
    f("_parts", &LoadingAnimation::_parts);
    f("_fade", &LoadingAnimation::_fade);
    f("_progress", &LoadingAnimation::_progress);
}

const Registered<ScriptableAnimation, ScriptableAnimationController, ColorAnimation, MotionAnimation, RotateAnimation,
                 ScaleAnimation, SpriteAnimation, DestroyOnStopAnimation, LoadingAnimation>
    registered;

// Any animation

void ScriptableAnimation::OnPrepare() {
    // A controller that is already set wins over the search through the parents, which also covers
    // inactive ones.
    if (!_controller)
        _controller = Node().GetComponentInParent<ScriptableAnimationController>(Inactive::Include);
}

void ScriptableAnimation::Play() {
    // The flag changes before the hook runs, so a hook that leads back here returns at once.
    if (std::exchange(_playing, true))
        return;
    OnAnimationPlay();
}

void ScriptableAnimation::Stop() {
    // Clearing the flag first matters for DestroyOnStopAnimation: its hook removes the object, and
    // the OnDisable that may follow calls Stop again, which must do nothing.
    if (!std::exchange(_playing, false))
        return;
    OnAnimationStop();
}

void ScriptableAnimation::AnimationUpdate(float deltaTime) {
    if (_playing)
        OnAnimationUpdate(deltaTime);
}

void ScriptableAnimation::OnEnable() {
    // Looks for the controller before choosing who drives this animation, as a missing one means
    // stepping itself.
    OnPrepare();
    if (!_controller) {
        LoopManager::Register(this);
        Play();
    } else if (_controller->IsPlaying()) {
        // Joins a group that is already running. If the controller is not playing yet, its own
        // Play starts this animation later.
        Play();
    }
}

void ScriptableAnimation::OnDisable() {
    Stop();
    LoopManager::Unregister(this);
}

void ScriptableAnimation::OnLateUpdate() {
    if (!_controller)
        AnimationUpdate(Time::Delta());
}

// The controller

void ScriptableAnimationController::OnPrepare() {
    if (_animations.empty())
        _animations = Node().GetComponentsInChildren<ScriptableAnimation>(Inactive::Include);
}

void ScriptableAnimationController::Play() {
    if (IsPlaying())
        return;
    OnPrepare();
    _playTimer = 0;
    LoopManager::Register(this);
    // Disabled or inactive animations are passed over; they join through their own OnEnable if the
    // controller is still playing then.
    for (const Ref<ScriptableAnimation>& animation : _animations)
        if (animation && animation->Enabled() && animation->Node().IsActiveInHierarchy() && !animation->IsPlaying())
            animation->Play();
}

void ScriptableAnimationController::Stop() {
    if (!IsPlaying())
        return;
    // Walks a copy, so the loop stays valid even if a stop hook leads to a change in the list.
    for (const Ref<ScriptableAnimation>& animation : std::vector(_animations))
        if (animation && animation->IsPlaying())
            animation->Stop();
    LoopManager::Unregister(this);
}

void ScriptableAnimationController::OnLateUpdate() {
    const float deltaTime = Time::Delta();
    _playTimer += deltaTime;
    for (const Ref<ScriptableAnimation>& animation : std::vector(_animations))
        if (animation && animation->IsPlaying())
            animation->AnimationUpdate(deltaTime);
    // The check comes after the step, so the animations still get the frame that crosses the
    // limit. With a duration of 1 and frames of 0.4, the timer reads 0.4, 0.8, then 1.2, and the
    // third frame stops the group.
    if (_duration >= 0 && _playTimer > _duration)
        Stop();
}

// The kinds

void ColorAnimation::OnAnimationUpdate(float deltaTime) {
    _time += deltaTime;
    // A duration near zero would divide by zero, so the time in seconds is used as it is, as if
    // the duration were 1.
    float t = std::abs(_duration) < AboutZero ? _time : _time / _duration;
    if (_loop)
        t = t - std::floor(t);
    if (const Ref<SpriteRenderer> sprite = Node().GetComponent<SpriteRenderer>())
        sprite->Color = _color.Evaluate(std::clamp(t, 0.0f, 1.0f));
}

void MotionAnimation::OnAnimationPlay() {
    // Each play starts again from the parent's origin, so a replayed object does not go on from
    // where it last stopped.
    Node().SetLocalPosition(Vector3::Zero);
    // The scale is read once here, so an object at twice the size flies twice as fast, but later
    // scaling does not alter the flight.
    const float s = Node().LocalScale().x;
    Random& random = Random::Current();
    _acceleration = {random.Range(_startAccelerationFrom.x, _startAccelerationTo.x) * s,
                     random.Range(_startAccelerationFrom.y, _startAccelerationTo.y) * s};
    _velocity = {random.Range(_startVelocityFrom.x, _startVelocityTo.x) * s,
                 random.Range(_startVelocityFrom.y, _startVelocityTo.y) * s};
}

void MotionAnimation::OnAnimationUpdate(float deltaTime) {
    // The damping applies once a frame, whatever the frame's length.
    _velocity = _velocity * _damping + _acceleration * deltaTime;
    // The new velocity is used for the move. With velocity 10, damping 0.99, acceleration -5 and a
    // delta of 0.1, it becomes 9.4 and the object moves 0.94.
    Node().SetLocalPosition(Node().LocalPosition() + Vector3(_velocity * deltaTime, 0));
}

void RotateAnimation::OnAnimationPlay() {
    const float angle = Random::Current().Range(_startRotationFrom, _startRotationTo);
    Node().SetLocalRotation(Quaternion::AngleAxis(angle, {0, 0, -1}));
}

void RotateAnimation::OnAnimationUpdate(float deltaTime) {
    const float degrees = _speed * deltaTime;
    // A turn this small is skipped, which also spares a still object the transform write.
    if (std::abs(degrees) < AboutZero)
        return;
    // Each frame multiplies onto the last result, so normalizing keeps rounding errors from
    // building up in the quaternion.
    Node().SetLocalRotation((Node().LocalRotation() * Quaternion::AngleAxis(degrees, {0, 0, -1})).Normalized());
}

void ScaleAnimation::OnAnimationPlay() {
    _time = 0;
    _scale = Random::Current().Range(_startScaleFrom, _startScaleTo);
}

void ScaleAnimation::OnAnimationUpdate(float deltaTime) {
    _time += deltaTime;
    // The curves are read in seconds since the start, not as a share of a duration. A drawn scale
    // of 2 with a curve value of 0.5 gives 1; z is set to 1.
    Node().SetLocalScale({_scaleX.Evaluate(_time) * _scale, _scaleY.Evaluate(_time) * _scale, 1});
}

void SpriteAnimation::OnAnimationPlay() {
    _renderer = Node().GetComponent<SpriteRenderer>();
    // This flag is apart from the base's: it tells whether frames advance, while the base one
    // tells whether the animation is played at all.
    _isPlaying = false;
    if (!_playOnAwake)
        return;
    // Checked before the division below; a rate of 0 or less leaves the frames stopped.
    if (_fps <= 0) {
        Log::Error("[ASSERT] SpriteAnimation frame rate must be positive non-zero");
        return;
    }
    _frameTime = 1 / _fps;
    _isPlaying = true;
    const int count = static_cast<int>(_frames.size());
    Show(_startFromRandomFrame && count > 1 ? Random::Current().Range(0, count - 1) : 0);
}

void SpriteAnimation::Show(int frame) {
    _currentFrame = frame;
    // Time beyond the frame's length is dropped, so an update advances one frame at most, however
    // long it took.
    _timer = 0;
    // The range check also covers an empty frame list, which leaves the sprite as it was.
    if (_renderer && frame >= 0 && frame < static_cast<int>(_frames.size()))
        _renderer->Sprite = _frames[static_cast<size_t>(frame)];
}

void SpriteAnimation::OnAnimationUpdate(float deltaTime) {
    // The timer stands still while the sprite is not visible, so the frames go on later from where
    // they paused.
    if (!_isPlaying || !_renderer || !_renderer->IsVisible())
        return;
    _timer += deltaTime;
    if (_timer <= _frameTime)
        return;
    // After the last frame of a run without loop, that sprite stays up and IsShowing turns false,
    // but IsPlaying stays true until Stop is called.
    if (_currentFrame + 1 < static_cast<int>(_frames.size()))
        Show(_currentFrame + 1);
    else if (_loop)
        Show(0);
    else
        _isPlaying = false;
}

// OnDisable calls Stop too, so switching off a playing animation also takes its object away.
void DestroyOnStopAnimation::OnAnimationStop() {
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void LoadingAnimation::SetProgress(float progress) {
    // A value of 1.3 is stored as 1, and -0.2 as 0.
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

} // namespace corvane
