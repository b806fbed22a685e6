/*
 * Finds and poses animation clips, and turns an object by dragging. ObjectRotator saves the
 * rotation in OnEnable, measures each drag from it and eases back to it in OnTick while
 * _returnProgress is below 1. The press handler sets that progress to 1, which stops a return
 * under way, and the release handler sets it to 0.
 */
#include "game/presentation/kit/widgets/animation/animation_helpers.h"

#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<ObjectRotator, EventsStateMachineBehaviour> registered;

// In (-180, 180], so that a turn just below the start does not read as almost a full turn above it.
float SignedDegrees(float degrees) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 340 becomes -20, and
    // -190 becomes 170.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180)
        wrapped -= 360;
    else if (wrapped <= -180)
        wrapped += 360;
    return wrapped;
}

} // namespace

std::optional<std::string> AnimationUtils::GetDefaultClipName(const AnimationPlayer* animation) {
    if (!animation)
        return std::nullopt;
    if (const Ptr<AnimationClip>& clip = animation->Clip())
        return clip->Name();
    const std::vector<Ptr<ClipState>>& states = const_cast<AnimationPlayer*>(animation)->States();
    if (states.empty())
        return std::nullopt;
    return states.front()->Name();
}

void AnimationUtils::ResetAnimation(AnimationPlayer* animation, std::string_view clipName) {
    if (!animation)
        return;
    std::string name(clipName);
    if (name.empty())
        name = GetDefaultClipName(animation).value_or("");
    if (name.empty())
        return;
    // Sample comes between Play and Stop so that the rewound pose is applied while the clip still
    // plays.
    animation->Rewind(name);
    animation->Play(name);
    animation->Sample();
    animation->Stop(name);
}

void ObjectRotator::Describe(Fields<ObjectRotator>& f) {
    f("Object", &ObjectRotator::_object).Required();
    f("Sensitivity", &ObjectRotator::_sensitivity);
    f("ReturnTime", &ObjectRotator::_returnTime);
    f("MinAngle", &ObjectRotator::_minAngle);
    f("MaxAngle", &ObjectRotator::_maxAngle);
    f("NoReturn", &ObjectRotator::_noReturn);
}

void ObjectRotator::OnEnable() {
    _startRotation = _object->LocalRotation();
}

void ObjectRotator::OnDisable() {
    if (_object)
        _object->SetLocalRotation(_startRotation);
}

// The limits hold the turn from the start, however the angles wrap.
void ObjectRotator::OnDrag(PointerEvent& event) {
    const float start = _startRotation.EulerAngles().z;
    const Vector3 now = _object->LocalRotation().EulerAngles();
    // With a start of 10 and z now at 350, the turn so far is -20 and not 340.
    const float turned = SignedDegrees(now.z - start) + event.Delta.x * _sensitivity;
    const float limited = std::min(std::max(turned, _minAngle), _maxAngle);
    _object->SetLocalRotation(Quaternion::Euler(now.x, now.y, start + limited));
}

void ObjectRotator::OnTick() {
    if (_noReturn || _returnProgress >= 1)
        return;
    // Without a positive return time the progress reaches 1 at once, and the return takes a single
    // tick.
    _returnProgress += _returnTime > 0 ? Time::Delta() / _returnTime : 1;
    // Each step starts from the present rotation, so the return is quickest early on: progress of
    // 0.1 and then 0.2 leaves 90% and then 72% of the turn.
    _object->SetLocalRotation(Quaternion::Slerp(_object->LocalRotation(), _startRotation, _returnProgress));
}

} // namespace corvane
