/*
 * Splits a line laser after its beam has rested on something for a delay, by cloning its own node
 * into child lasers and firing them on from the hit point. AfterCollisionsUpdate drives it: it
 * counts the delay, makes the children or wakes kept ones, and re-aims them when the beam or the
 * hit point moves. Children are hidden rather than destroyed, so each slot is cloned once and
 * reused. A child runs the same code with ReflectsCount one lower, which ends the chain at zero. A
 * stopped burst, a pause change, a lost hit or a new hit item takes the children down and restarts
 * the delay.
 */
#include "game/model/battle/weapons/wave_laser.h"

#include "base/fields/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<WaveLaser> registered;

// Being squared, this lets the beam or hit point drift by about 0.03 units before the reflections
// are aimed again.
constexpr float MoveThreshold = 0.001f; // Squared distance.

} // namespace

void WaveLaser::Describe(Fields<WaveLaser>& f) {
    f.Base<Laser>();
    f("ReflectsCount", &WaveLaser::ReflectsCount);
    f("ReflectsRaysCount", &WaveLaser::ReflectsRaysCount);
    f("MinReflectDistance", &WaveLaser::MinReflectDistance);
    f("MaxReflectDistance", &WaveLaser::MaxReflectDistance);
    f("ReflectSector", &WaveLaser::ReflectSector);
    f("DelayBeforeReflections", &WaveLaser::DelayBeforeReflections);
    f("ChildsReflectionDelay", &WaveLaser::ChildsReflectionDelay);
    f("TargetTags", &WaveLaser::TargetTags);
    f("TagMultiplier", &WaveLaser::TagMultiplier);
    f("BorderMultiReflections", &WaveLaser::BorderMultiReflections);
    f("BorderMultiReflectionsScale", &WaveLaser::BorderMultiReflectionsScale);
    f("DisableSoundInReflections", &WaveLaser::DisableSoundInReflections);
    f("DontHitBorders", &WaveLaser::_dontHitBorders);
    // Given to each copy before it is initialised.
    f("ReflectionNum", &WaveLaser::_reflectionNum);
    f("OriginalName", &WaveLaser::_originalName);
}

// The normal points into the screen, away from the border. Any value other than left, right and
// top gives up, which is the bottom border's normal.
Vector3 WaveLaser::GetBorderNormal(BorderType borderType) {
    switch (borderType) {
    case BorderType::LeftBorder: return Vector3::Right;
    case BorderType::RightBorder: return Vector3::Left;
    case BorderType::TopBorder: return Vector3::Down;
    default: return Vector3::Up;
    }
}

bool WaveLaser::IsLastHitIsTarget() const {
    return LastCollideHit && LastCollideHit->IsScreenBorder == BorderType::None;
}

bool WaveLaser::IsLastHitIsBorder() const {
    return LastCollideHit && LastCollideHit->IsScreenBorder != BorderType::None;
}

// One root, made on first use, serves all wave lasers. Copies hang here and not under the weapon,
// so they don't turn with the parent beam; ReaimOne places them in world space.
Ref<SceneObject> WaveLaser::ReflectionsRoot() {
    static Ref<SceneObject> root;
    if (!root)
        root = SceneObject::Create("_waveLaserReflections");
    return root;
}

// _reflectionNum tells a copy from an authored laser, so CreateReflections must set it before
// Init. An authored laser records its node name here; a copy keeps the name handed down to it.
void WaveLaser::OnInit() {
    Type = LaserType::Line;
    if (_reflectionNum != 0)
        Node().GetOrAddComponent<KinematicBody>();
    else
        _originalName = Node().Name();
    // A negative ray count becomes zero slots. With an unchanged count the existing copies stay
    // for reuse when the weapon is initialised again.
    if (_reflectObject.size() != static_cast<size_t>(std::max(0, ReflectsRaysCount)))
        _reflectObject.resize(static_cast<size_t>(std::max(0, ReflectsRaysCount)));
    Laser::OnInit();
}

void WaveLaser::OnWeaponDataChanged() {
    Laser::OnWeaponDataChanged();
    // Hidden reflections can be skipped, because CreateReflections hands visual and data over
    // again when it wakes them. Live ones pass the change on to their own children through this
    // same method.
    if (!_active)
        return;
    for (const Ref<WaveLaser>& reflection : _reflectObject)
        if (reflection) {
            reflection->SetVisual(Visual.Power, Visual.IsAce);
            reflection->SetWeaponData(Data);
        }
}

void WaveLaser::OnFireStop() {
    Laser::OnFireStop();
    RemoveReflections();
}

void WaveLaser::OnPauseChanged(bool value) {
    // The plain laser's handling: the beam hides while paused and returns on resume, with its burst still running.
    Laser::OnPauseChanged(value);
    // This runs on pause and on resume alike, so after a resume the beam needs the full delay
    // again before it splits.
    RemoveReflections();
}

void WaveLaser::AfterCollisionsUpdate(float deltaTime) {
    if (ReflectsCount <= 0 || !IsFiring())
        return;
    if (!LastCollideHit) {
        if (_active)
            RemoveReflections();
        return;
    }
    _reflectionsTimer += deltaTime;
    if (_reflectionsTimer < DelayBeforeReflections)
        return;
    _ignoreTarget = LastCollideHit->OwnerBody();
    // A beam that slides onto another item drops its reflections. That also zeroes the timer, so
    // the new item must be held for the whole delay before the beam splits there.
    if (_active && LastCollideHit != _lastCollideItem) {
        RemoveReflections();
        return;
    }
    if (!_active) {
        _lastCollideItem = LastCollideHit;
        CreateReflections();
    }
    if (!_dirty) {
        const Vector2 position = Node().Position().XY();
        const Vector2 touch = LastLineHit ? LastLineHit->Point : _touchPosition;
        _dirty = (position - _lastPosition).LengthSquared() > MoveThreshold ||
                 (touch - _touchPosition).LengthSquared() > MoveThreshold;
        if (!_dirty)
            return;
    }
    ReaimReflections();
}

// Fills empty slots with copies and wakes the kept ones. The copies are not aimed here: setting
// _dirty makes the caller go on to ReaimReflections in the same update.
void WaveLaser::CreateReflections() {
    for (Ref<WaveLaser>& entry : _reflectObject) {
        if (!entry) {
            const Ref<SceneObject> copy = Instantiate(Ref(&Node()), ReflectionsRoot(), Keep::WorldPlacement);
            entry = copy->GetComponent<WaveLaser>();
            // The parent alone starts and stops a copy. Without AutoFire it doesn't leave Wait by
            // itself, a FireLength of -1 gives its burst no time limit, and a FireInterval of -1
            // keeps it in Delay afterwards. These must be set before Init, which derives the
            // working interval from FireInterval.
            entry->AutoFire = false;
            entry->AlwaysShow = false;
            entry->SetAllowTargeting(false);
            entry->FireLength = -1;
            entry->FireInterval = -1;
            entry->FireStartDelay = 0;
            entry->FireStartAddRandomDelay = 0;
            // With ReflectsCount 2, the copies get 1 and their copies 0, and at 0
            // AfterCollisionsUpdate returns at once.
            entry->ReflectsCount = ReflectsCount - 1;
            entry->Offset = 0;
            entry->_reflectionNum = _reflectionNum + 1;
            entry->_originalName = _originalName;
            if (DisableSoundInReflections) {
                entry->OnFireStartSound = {};
                entry->OnFireStopSound = {};
                entry->OnSingleFireSound = {};
            }
            // The name is built from the first laser's name, so a laser "Gun" gives "Gun/R/1" and
            // then "Gun/R/2", not a name that grows with each generation.
            copy->SetName(_originalName + "/R/" + std::to_string(entry->_reflectionNum));
            if (ChildsReflectionDelay >= 0)
                entry->DelayBeforeReflections = ChildsReflectionDelay;
            entry->Init(Owner, Layer);
        }
        entry->Node().SetActive(true);
        // These follow Init because Init puts both Visual and Data back to their defaults.
        entry->SetVisual(Visual.Power, Visual.IsAce);
        entry->SetWeaponData(Data);
    }
    _active = true;
    _dirty = true;
}

// When a child's burst stops, its own OnFireStop removes its reflections, so the generations below
// go down with it.
void WaveLaser::StopAndHide(size_t index) {
    const Ref<WaveLaser>& reflection = _reflectObject[index];
    if (!reflection)
        return;
    if (reflection->IsFiring())
        reflection->TriggerEndFire();
    reflection->Node().SetActive(false);
}

void WaveLaser::HideReflections() {
    for (size_t i = 0; i < _reflectObject.size(); ++i)
        StopAndHide(i);
}

void WaveLaser::RemoveReflections() {
    _lastCollideItem = nullptr;
    _reflectionsTimer = 0;
    _ignoreTarget = nullptr;
    _active = false;
    HideReflections();
}

void WaveLaser::ReaimReflections() {
    const Vector2 hitPoint = LastLineHit ? LastLineHit->Point : _touchPosition;
    _collidePos = {Vector3(hitPoint, 0), Node().Rotation()};
    _lastPosition = Node().Position().XY();
    // Everything is hidden first, so a ray that gets no target or no valid angle below simply
    // stays off. ReaimOne wakes the ones in use.
    HideReflections();
    if (!_active) {
        _dirty = false;
        return;
    }
    _targetsFilter.clear();
    // The body just hit is excluded, so no reflection picks it as its target.
    if (TargetExtensions::IsValidTarget(_ignoreTarget.Get()))
        _targetsFilter.insert(_ignoreTarget.Get());
    _touchPosition = hitPoint;
    const Vector3 origin = MathUtils::ProjectToCamera(_collidePos.Position, 0);
    const Vector3 beamDir = _collidePos.Rotation * Vector3::Up;
    bool ok = true;
    if (IsLastHitIsTarget()) {
        // Each chosen body joins the filter, so the rays spread over different targets. With three
        // rays and two bodies in reach, the third ray stays hidden.
        for (size_t i = 0; i < _reflectObject.size(); ++i) {
            const Ref<Body> target = TargetHelper::GetBestTarget(
                origin.XY(), beamDir, Layer, TargetType, 0, ReflectSector, TargetTags, TagMultiplier, &_targetsFilter,
                MinReflectDistance, MaxReflectDistance, std::nullopt);
            if (!TargetExtensions::IsValidTarget(target.Get()))
                continue;
            const Vector2 toTarget = MathUtils::ProjectToCamera(target->Position(), 0).XY() - _touchPosition;
            // The angle about z that turns up toward the target.
            const float angle = std::atan2(toTarget.y, toTarget.x) * 180 / 3.14159265f - 90;
            ReaimOne(i, _touchPosition, angle);
            _targetsFilter.insert(target.Get());
        }
    } else if (IsLastHitIsBorder() && !_dontHitBorders) {
        const Vector3 back = -(Node().Rotation() * Vector3::Up).Normalized();
        const Vector3 n = GetBorderNormal(LastCollideHit->IsScreenBorder);
        // u is the beam's angle to the border normal and a turns up onto that normal; negating u
        // mirrors the beam. With three rays, u = 40 and a scale of 0.1, the step w is 4 and the
        // angles run -44, -40, -36 around the mirrored direction. Without BorderMultiReflections a
        // single ray takes the mirrored angle.
        const float u = MathUtils::SignedAngle(n, back.XY());
        const float a = MathUtils::SignedAngle(Vector3::Up, n.XY());
        const float w = std::abs(u) * BorderMultiReflectionsScale;
        const auto count = static_cast<float>(_reflectObject.size());
        float angle = BorderMultiReflections ? -u - w * (count - 1) / 2 : -u;
        bool placed = false;
        for (size_t i = 0; i < _reflectObject.size(); ++i, angle += w) {
            // At 90 degrees or more from the normal a ray would run along the border or out
            // through it.
            if ((!BorderMultiReflections && placed) || !(angle > -90 && angle < 90))
                continue; // Left stopped and hidden.
            placed = true;
            if (ok)
                ok = ReaimOne(i, _touchPosition, -(a + angle));
        }
    }
    _targetsFilter.clear();
    // If a bounced ray could not start, the flag stays set and the next update tries again even
    // when the beam hasn't moved.
    _dirty = !ok;
}

bool WaveLaser::ReaimOne(size_t index, Vector2 position, float angle) {
    const Ref<WaveLaser>& reflection = _reflectObject[index];
    if (!reflection)
        return false;
    reflection->Node().SetPosition(Vector3(position, 0));
    reflection->Node().SetRotation(Quaternion::Euler(0, 0, angle));
    // The ray starts on the surface that the parent hit, so that collider is passed on to be left
    // out of its raycast.
    reflection->IgnoreOnRaycast = LastLineHit ? LastLineHit->Collider : nullptr;
    if (!reflection->Node().IsActive())
        reflection->Node().SetActive(true);
    if (reflection->IsFiring())
        return true;
    // The second argument lets the shot through in any weapon state. A copy made in this same
    // update is still in None, where even a forced trigger would be refused. The node is activated
    // before this, because enabling a weapon stops its shoot particles.
    reflection->TriggerFire(true, true);
    return reflection->State != WeaponState::None;
}

} // namespace corvane
