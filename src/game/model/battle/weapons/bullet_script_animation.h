#pragma once

#include "base/math/curve.h"
#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class AlphaChanger;
class Bullet;
class SpriteRenderer;

// Curves of a bullet's age that set a transform's local scale.
struct TransformStruct {
    Ref<SceneObject> _transform;
    Curve _x;
    Curve _y;
    Curve _z;

    static void Describe(Fields<TransformStruct>& f);
};

// A colour gradient played over sprites.
struct SpriteColorAnimation {
    std::vector<Ref<SpriteRenderer>> _sprites;
    Gradient _color;
    float _duration = 0;
    bool _loop = false;

    static void Describe(Fields<SpriteColorAnimation>& f);
};

// Drives a bullet's flight from its age: scale, sprite colours, speeds, spin, homing and a sideways shift.
class BulletScriptAnimation final : public Component {
public:
    static void Describe(Fields<BulletScriptAnimation>& f);

    using Component::OnStart;
    // From Init: back to time 0.
    void OnStart(Bullet& bullet);
    // At the start of each of the bullet's physics steps.
    void FixedUpdateAnimation(Bullet& bullet, float deltaTime);
    void ApplyParameters(Bullet& bullet);

protected:
    void OnPrepare() override;

private:
    static Curve Flat() { return Curve::Linear(0, 0, 60, 0); }

    Ref<AlphaChanger> _alphaChanger;
    Ref<Bullet> _bullet;
    bool _applyScaleByTime = false;
    std::vector<TransformStruct> _scaleByTime;
    bool _applySpriteColorByTime = false;
    std::vector<SpriteColorAnimation> _spriteColorByTime;
    bool _applySpeedByTime = false;
    Curve _speedByTime = Flat();
    bool _applyHorizontalSpeedByTime = false;
    Curve _horizontalSpeedByTime = Flat();
    bool _applyAngularSpeedByTime = false;
    Curve _angularSpeedByTime = Flat();
    bool _applyMaxTargetingSpeedByTime = false;
    Curve _maxTargetimgSpeedByTime = Flat();
    bool _applyShiftByTime = false;
    Curve _shiftByTime = Flat();
    bool _applyTargetByTime = false;
    Curve _targetByTime = Flat();
    float _time = 0;
    float _lastShift = 0;
};

} // namespace corvane
