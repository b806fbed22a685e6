#pragma once

#include "base/routine.h"
#include "engine/scene/component.h"
#include "game/presentation/lobby/camera_bounds.h"

namespace corvane {

class CameraPoint;
class SubScene;

// The region of a sub-scene in which the lobby camera may stand: it comes to rest inside the lock bounds and may be
// dragged or thrown as far as the max bounds.
class CameraSpace : public Component {
public:
    static void Describe(Fields<CameraSpace>& f);

    virtual Ref<CameraPoint> SelectedPoint() const;
    virtual Ref<CameraPoint> DefaultPoint() const;
    // Runs the sub-scene's own activation.
    virtual Routine OnSpaceActivate();

    const Ref<SubScene>& GetSubScene() const { return _subScene; }
    Vector3 Offset() const { return _offset; }
    float ReturnTime() const { return _returnTime; }

    bool Contains(Vector3 p) const { return _lockBounds.Contains(p); }
    Vector3 Clamp(Vector3 p) const { return _lockBounds.Clamp(p); }
    bool ContainsMax(Vector3 p) const { return _maxBounds.Contains(p); }
    Vector3 ClampMax(Vector3 p) const { return _maxBounds.Clamp(p); }

    void OnCreate() override;

protected:
    CameraBounds _lockBounds;
    CameraBounds _maxBounds;
    Vector3 _offset;
    float _returnTime = 0.5f;
    Ref<SubScene> _subScene;
};

// The battleship's space; the same as any other.
class BattleshipCameraSpace final : public CameraSpace {
public:
    static void Describe(Fields<BattleshipCameraSpace>& f);
};

} // namespace corvane
