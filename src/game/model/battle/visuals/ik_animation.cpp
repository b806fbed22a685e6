/*
 * Solves a bone chain towards a target in late update and, in a second component, turns one object
 * after a target. The chain solver copies bone positions into the root's space, works only on
 * those copies and writes world poses back at the end, so a step that returns early leaves the
 * bones untouched. It relies on stored lengths, directions and rotations of the bind pose, with at
 * least one length and direction for each bone but the last.
 */
#include "game/model/battle/visuals/ik_animation.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"

#include <cmath>
#include <numbers>

namespace corvane {

void IKAnimation::Describe(Fields<IKAnimation>& f) {
    f("_chainLength", &IKAnimation::_chainLength);
    f("_target", &IKAnimation::_target);
    f("_pole", &IKAnimation::_pole);
    f("_iterations", &IKAnimation::_iterations);
    f("_snapBackStrength", &IKAnimation::_snapBackStrength);
    f("_bonesLength", &IKAnimation::_bonesLength);
    f("_completeLength", &IKAnimation::_completeLength);
    f("_bones", &IKAnimation::_bones);
    f("_positions", &IKAnimation::_positions);
    f("_startDirectionSucc", &IKAnimation::_startDirectionSucc);
    f("_startRotationBone", &IKAnimation::_startRotationBone);
    f("_startRotationTarget", &IKAnimation::_startRotationTarget);
    f("_root", &IKAnimation::_root);
}

void IKAnimationAim::Describe(Fields<IKAnimationAim>& f) {
    f("_target", &IKAnimationAim::_target);
}

const Registered<IKAnimation, IKAnimationAim> registered;

// The chain

void IKAnimation::OnEnable() {
    if (_target && _pole)
        LoopManager::Register(this);
}

void IKAnimation::OnDisable() {
    LoopManager::Unregister(this);
}

Quaternion IKAnimation::RootRotation() const {
    return _root ? _root->Rotation() : Quaternion::Identity;
}

Vector3 IKAnimation::ToRoot(Vector3 world) const {
    return _root ? RootRotation().Inverse() * (world - _root->Position()) : world;
}

void IKAnimation::OnLateUpdate() {
    const size_t n = _bones.size();
    // The stored chain data must fit the bones, or nothing is solved.
    if (!_target || n < 2 || _bonesLength.size() + 1 < n || _startDirectionSucc.size() + 1 < n ||
        _startRotationBone.size() < n)
        return;
    _positions.resize(n);
    for (size_t i = 0; i < n; ++i)
        _positions[i] = _bones[i] ? ToRoot(_bones[i]->Position()) : Vector3::Zero;
    const Vector3 target = ToRoot(_target->Position());
    // Kept inverted; the last bone inverts it again, which gives the target's rotation relative to
    // the root.
    const Quaternion targetRotation = _target->Rotation().Inverse() * RootRotation();
    std::vector<Vector3>& p = _positions;

    // Out of reach, the chain is laid out straight: bones of 2 and 1 from the origin, with a
    // target at (5, 0, 0), put the joints at (2, 0, 0) and (3, 0, 0).
    if (Vector3::DistanceSquared(target, p[0]) >= _completeLength * _completeLength) {
        const Vector3 direction = (target - p[0]).Normalized();
        for (size_t i = 1; i < n; ++i)
            p[i] = p[i - 1] + direction * _bonesLength[i - 1];
    } else {
        // A strength of 1 starts the solving from the bind shape, 0 from the animated pose.
        for (size_t i = 0; i + 1 < n; ++i)
            p[i + 1] = Vector3::LerpUnclamped(p[i + 1], p[i] + _startDirectionSucc[i], _snapBackStrength);
        for (int iteration = 0; iteration < _iterations; ++iteration) {
            // The backward pass puts the end on the target and works towards the start; p[0] is
            // never moved.
            for (size_t i = n - 1; i > 0; --i)
                p[i] = i == n - 1 ? target : p[i + 1] + (p[i] - p[i + 1]).Normalized() * _bonesLength[i];
            // The forward pass comes last, so the bone lengths measured from the fixed start hold
            // when the loop ends, even if the end misses the target slightly.
            for (size_t i = 1; i < n; ++i)
                p[i] = p[i - 1] + (p[i] - p[i - 1]).Normalized() * _bonesLength[i - 1];
            if (Vector3::DistanceSquared(p[n - 1], target) < Delta * Delta)
                break;
        }
    }

    if (_pole) {
        const Vector3 pole = ToRoot(_pole->Position());
        // Each inner joint turns about the line between its neighbours, which keeps its distance
        // to both. The signed angle is in degrees: a normal along z, a bone along x and a pole
        // along y give atan2(1, 0), so 90.
        for (size_t i = 1; i + 1 < n; ++i) {
            const Vector3 normal = (p[i + 1] - p[i - 1]).Normalized();
            const Vector3 bone = Vector3::ProjectOnPlane(p[i] - p[i - 1], normal);
            const Vector3 towards = Vector3::ProjectOnPlane(pole - p[i - 1], normal);
            const float angle =
                std::atan2(Vector3::Dot(normal, Vector3::Cross(bone, towards)), Vector3::Dot(bone, towards)) * 180 /
                std::numbers::pi_v<float>;
            p[i] = Quaternion::AngleAxis(angle, normal) * (p[i] - p[i - 1]) + p[i - 1];
        }
    }

    const Quaternion rootRotation = RootRotation();
    const Vector3 rootPosition = _root ? _root->Position() : Vector3::Zero;
    // From start to end, so that if moving a bone carries later ones along, those are still set
    // afterwards.
    for (size_t i = 0; i < n; ++i) {
        if (!_bones[i])
            continue;
        const Quaternion rotation =
            i == n - 1
                ? targetRotation.Inverse() * _startRotationTarget * _startRotationBone[i].Inverse()
                : Quaternion::FromToRotation(_startDirectionSucc[i], p[i + 1] - p[i]) * _startRotationBone[i].Inverse();
        _bones[i]->SetRotation(rootRotation * rotation);
        _bones[i]->SetPosition(rootRotation * p[i] + rootPosition);
    }
}

// The aim

void IKAnimationAim::OnEnable() {
    if (!_target) {
        Log::Error("The target is null!");
        return;
    }
    _startDirection = _target->Position() - Node().Position();
    _startRotation = Node().Rotation();
    LoopManager::Register(this);
}

void IKAnimationAim::OnDisable() {
    LoopManager::Unregister(this);
}

void IKAnimationAim::OnUpdate(float) {
    if (!_target)
        return;
    // Turns from the stored start, not from the last frame, so errors do not add up.
    Node().SetRotation(Quaternion::FromToRotation(_startDirection, _target->Position() - Node().Position()) *
                       _startRotation);
}

} // namespace corvane
