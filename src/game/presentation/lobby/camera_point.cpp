/*
 * Works out where the lobby camera stands for one point and how far it may move from there.
 * Position() starts from the node, leans towards the helper on narrow screens and subtracts
 * Offset(). The clamp and containment calls hold a pinned point to that position and otherwise ask
 * the space. Positions are computed afresh on each call, so they follow the screen and the
 * settings.
 */
#include "game/presentation/lobby/camera_point.h"

#include "base/math/scalar.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/presentation/lobby/camera_space.h"

namespace corvane {

const Registered<CameraPoint, BattleshipCameraPoint> registered;

namespace {

// The narrowest screen that shows a point at its own place.
constexpr float PortraitAspect = 0.5625f;

} // namespace

void CameraPoint::Describe(Fields<CameraPoint>& f) {
    f("_space", &CameraPoint::_space);
    f("_isAnchor", &CameraPoint::_isAnchor);
    f("_lockOnAnchor", &CameraPoint::_lockOnAnchor);
    f("_offsetOverride", &CameraPoint::_offsetOverride);
    f("_offset", &CameraPoint::_offset);
    f("_returnTimeOverride", &CameraPoint::_returnTimeOverride);
    f("_returnTime", &CameraPoint::_returnTime);
    f("_isDefault", &CameraPoint::_isDefault);
    f("_helperAspect", &CameraPoint::_helperAspect);
    f("_helper", &CameraPoint::_helper);
    f("_safeAreaOffset", &CameraPoint::_safeAreaOffset);
    f("_safeAreaHelperOffset", &CameraPoint::_safeAreaHelperOffset);
}

void BattleshipCameraPoint::Describe(Fields<BattleshipCameraPoint>& f) {
    f.Base<CameraPoint>();
    f("_menuType", &BattleshipCameraPoint::_menuType);
    f("_tag", &BattleshipCameraPoint::_tag);
}

void CameraPoint::OnCreate() {
    FindSpace();
}

void CameraPoint::FindSpace() {
    // A space that is already set wins over one found among the parents.
    if (!_space)
        _space = Node().GetComponentInParent<CameraSpace>(Inactive::Include);
}

Vector3 CameraPoint::Position() const {
    Vector3 base = Node().Position();
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (_helper && camera) {
        const float aspect = camera->Aspect();
        if (aspect < PortraitAspect) {
            // With a helper aspect of 0.4625, a screen of 0.5125 gives -0.05 / -0.1 = 0.5, halfway
            // to the helper. Equal aspects would divide by zero, so they go all the way.
            const float t = Math::Approximately(_helperAspect, PortraitAspect)
                                ? 1.0f
                                : (aspect - PortraitAspect) / (_helperAspect - PortraitAspect);
            base = Vector3::Lerp(base, _helper->Position(), t);
        }
    }
    return base - Offset();
}

Vector3 CameraPoint::Offset() const {
    Vector3 offset = _offsetOverride || !_space ? _offset : _space->Offset();
    const Ptr<Settings> settings = Settings::Instance();
    // A zero _safeAreaOffset switches this off, as it is the divisor below. With a height of 2400,
    // a safe area ending at 2280 and _safeAreaOffset 0.1, the share is 0.05 and half the helper
    // offset is added.
    if (!Math::Approximately(_safeAreaOffset, 0) && settings && settings->EnableCutout() && Screen::Height() > 0) {
        const float inset = static_cast<float>(Screen::Height()) - Screen::SafeArea().YMax();
        const float share = inset / static_cast<float>(Screen::Height());
        offset += Vector3::Lerp(Vector3(), _safeAreaHelperOffset, share / _safeAreaOffset);
    }
    return offset;
}

float CameraPoint::ReturnTime() const {
    return _returnTimeOverride || !_space ? _returnTime : _space->ReturnTime();
}

Vector3 CameraPoint::Clamp(Vector3 p) const {
    if (Pinned() || !_space)
        return Pinned() ? Position() : p;
    return _space->Clamp(p);
}

Vector3 CameraPoint::ClampMax(Vector3 p) const {
    if (Pinned() || !_space)
        return Pinned() ? Position() : p;
    return _space->ClampMax(p);
}

bool CameraPoint::ContainsMax(Vector3 p) const {
    // A pinned point allows a single place, compared with a tolerance because Position() is
    // computed in floats.
    if (Pinned())
        return Vector3::Approximately(p, Position());
    return !_space || _space->ContainsMax(p);
}

Vector3 CameraPoint::Project(Vector3 p) const {
    // Adding the offset undoes the subtraction in Position() for z, while x and y are those of p,
    // shifted by the offset.
    return Vector3(p.x, p.y, Position().z) + Offset();
}

} // namespace corvane
