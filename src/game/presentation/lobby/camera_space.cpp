/*
 * Passes questions about points and activation on to the sub-scene, which OnCreate() looks up on
 * the same node unless one is already set. Without a sub-scene both points are null and activation
 * ends at once.
 */
#include "game/presentation/lobby/camera_space.h"

#include "engine/scene/scene_object.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

const Registered<CameraSpace, BattleshipCameraSpace> registered;

void CameraSpace::Describe(Fields<CameraSpace>& f) {
    f("_lockBounds", &CameraSpace::_lockBounds);
    f("_maxBounds", &CameraSpace::_maxBounds);
    f("_offset", &CameraSpace::_offset);
    f("_returnTime", &CameraSpace::_returnTime);
    f("_subScene", &CameraSpace::_subScene);
}

void BattleshipCameraSpace::Describe(Fields<BattleshipCameraSpace>& f) {
    f.Base<CameraSpace>();
}

void CameraSpace::OnCreate() {
    if (!_subScene)
        _subScene = Node().GetComponent<SubScene>();
}

Ref<CameraPoint> CameraSpace::SelectedPoint() const {
    return _subScene ? _subScene->SelectedPoint() : nullptr;
}

Ref<CameraPoint> CameraSpace::DefaultPoint() const {
    return _subScene ? _subScene->DefaultPoint() : nullptr;
}

Routine CameraSpace::OnSpaceActivate() {
    // Yielded rather than merely called, so that this routine ends after the sub-scene's own has
    // run.
    if (_subScene)
        co_yield _subScene->OnSpaceActivate();
}

} // namespace corvane
