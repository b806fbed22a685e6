/*
 * Plays curves of a bullet's age onto its sprites, transforms and motion. The call at the start of
 * a flight and the call in each physics step both end in ApplyParameters, which reads the one
 * clock _time and writes a value only where its flag is on. Speeds, spin and homing are handed to
 * the bullet, while the sideways shift moves the node and its body directly. That shift is applied
 * as differences, so _lastShift has to go back to 0 together with the clock whenever a flight
 * begins.
 */
#include "game/model/battle/weapons/bullet_script_animation.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/combat/appearance_changers.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/weapons/bullet.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<TransformStruct, SpriteColorAnimation, BulletScriptAnimation> registered;

} // namespace

void TransformStruct::Describe(Fields<TransformStruct>& f) {
    f("Transform", &TransformStruct::_transform);
    f("X", &TransformStruct::_x);
    f("Y", &TransformStruct::_y);
    f("Z", &TransformStruct::_z);
}

void SpriteColorAnimation::Describe(Fields<SpriteColorAnimation>& f) {
    f("Sprites", &SpriteColorAnimation::_sprites);
    f("Color", &SpriteColorAnimation::_color);
    f("Duration", &SpriteColorAnimation::_duration);
    f("Loop", &SpriteColorAnimation::_loop);
}

void BulletScriptAnimation::Describe(Fields<BulletScriptAnimation>& f) {
    f("AlphaChanger", &BulletScriptAnimation::_alphaChanger);
    f("Bullet", &BulletScriptAnimation::_bullet);
    f("ApplyScaleByTime", &BulletScriptAnimation::_applyScaleByTime);
    f("ScaleByTime", &BulletScriptAnimation::_scaleByTime);
    f("ApplySpriteColorByTime", &BulletScriptAnimation::_applySpriteColorByTime);
    f("SpriteColorByTime", &BulletScriptAnimation::_spriteColorByTime);
    f("ApplySpeedByTime", &BulletScriptAnimation::_applySpeedByTime);
    f("SpeedByTime", &BulletScriptAnimation::_speedByTime);
    f("ApplyHorizontalSpeedByTime", &BulletScriptAnimation::_applyHorizontalSpeedByTime);
    f("HorizontalSpeedByTime", &BulletScriptAnimation::_horizontalSpeedByTime);
    f("ApplyAngularSpeedByTime", &BulletScriptAnimation::_applyAngularSpeedByTime);
    f("AngularSpeedByTime", &BulletScriptAnimation::_angularSpeedByTime);
    f("ApplyMaxTargetingSpeedByTime", &BulletScriptAnimation::_applyMaxTargetingSpeedByTime);
    f("MaxTargetimgSpeedByTime", &BulletScriptAnimation::_maxTargetimgSpeedByTime);
    f("ApplyShiftByTime", &BulletScriptAnimation::_applyShiftByTime);
    f("ShiftByTime", &BulletScriptAnimation::_shiftByTime);
    f("ApplyTargetByTime", &BulletScriptAnimation::_applyTargetByTime);
    f("TargetByTime", &BulletScriptAnimation::_targetByTime);
}

// References filled in by the data win; only empty ones are looked up on this node. The lookup may
// find no AlphaChanger, so the colours check for it before use.
void BulletScriptAnimation::OnPrepare() {
    if (!_alphaChanger)
        _alphaChanger = Node().GetComponent<AlphaChanger>();
    if (!_bullet)
        _bullet = Node().GetComponent<Bullet>();
}

// Both resets come before the curves are applied, or the first shift would be measured from the
// last one of the previous flight. A shift curve that begins at 2 therefore moves the bullet by 2
// at once, from where it was placed.
void BulletScriptAnimation::OnStart(Bullet& bullet) {
    _time = 0;
    _lastShift = 0;
    ApplyParameters(bullet);
}

// The clock advances first: time 0 was already applied by OnStart, so a first step of 0.02 s reads
// the curves at 0.02.
void BulletScriptAnimation::FixedUpdateAnimation(Bullet& bullet, float deltaTime) {
    _time += deltaTime;
    ApplyParameters(bullet);
}

void BulletScriptAnimation::ApplyParameters(Bullet& bullet) {
    const float t = _time;
    if (_applyScaleByTime)
        for (const TransformStruct& scale : _scaleByTime)
            if (scale._transform)
                scale._transform->SetLocalScale({scale._x.Evaluate(t), scale._y.Evaluate(t), scale._z.Evaluate(t)});
    if (_applySpriteColorByTime) {
        // A bullet without a body counts as local and takes the local alpha.
        const BodyLayer layer = bullet.Body() ? bullet.Body()->BodyLayerDefault : BodyLayer::None;
        const bool remote = layer == BodyLayer::FragileRemotePlayerBullets || layer == BodyLayer::RemotePlayerBullets;
        for (const SpriteColorAnimation& animation : _spriteColorByTime) {
            // A duration of 0 avoids the division and reads the gradient by plain seconds. With a
            // loop only the fraction is kept: at 5 s and a duration of 2, 2.5 becomes 0.5.
            float u = Math::Approximately(animation._duration, 0) ? t : t / animation._duration;
            if (animation._loop)
                u -= std::floor(u);
            Color color = animation._color.Evaluate(u);
            // The alpha scales a colour freshly read from the gradient, so it does not build up
            // from step to step.
            if (_alphaChanger)
                color.a *= remote ? _alphaChanger->GetRemoteAlpha() : _alphaChanger->GetLocalAlpha();
            for (const Ref<SpriteRenderer>& sprite : animation._sprites)
                if (sprite)
                    sprite->Color = color;
        }
    }
    // The curve works as a switch with its threshold at 0.5. Left at its flat default with the
    // flag on, it turns following off.
    if (_applyTargetByTime)
        bullet.SetFollowTarget(_targetByTime.Evaluate(t) >= 0.5f);
    // Both parts go in one call, so a part whose flag is off is sent as 0.
    if (_applySpeedByTime || _applyHorizontalSpeedByTime)
        bullet.SetVelocityFromAnimation({_applyHorizontalSpeedByTime ? _horizontalSpeedByTime.Evaluate(t) : 0,
                                         _applySpeedByTime ? _speedByTime.Evaluate(t) : 0});
    if (_applyMaxTargetingSpeedByTime)
        bullet.SetMaxTargetingVelocityFromAnimation(_maxTargetimgSpeedByTime.Evaluate(t));
    if (_applyAngularSpeedByTime)
        bullet.SetAngularVelocityFromAnimation(_angularSpeedByTime.Evaluate(t));
    if (_applyShiftByTime) {
        const float s = _shiftByTime.Evaluate(t);
        // A change too small to count leaves _lastShift as it was, so slow drifts add up until
        // they are worth a move. The return ends the whole method, so anything new has to go above
        // this block.
        const float step = _lastShift - s;
        if (Math::Approximately(step, 0))
            return;
        // Along the bullet's own x axis, to the right of its flight: a rising curve moves it to the left.
        SceneObject& node = bullet.Node();
        // Uses the heading of this moment: if the bullet turns, earlier shifts stay where they
        // were made and only the new step follows the new axis. From 0 to 1.5 the step is -1.5,
        // which is to the left.
        node.SetPosition(node.Position() + node.Rotation() * Vector3(step, 0, 0));
        if (bullet.RigidBody2D())
            bullet.RigidBody2D()->SetPosition(node.Position().XY());
        _lastShift = s;
    }
}

} // namespace corvane
