/*
 * Lets a chain of filters on one object decide where a shot starts and which way it goes.
 * UpdatePosition runs through the chain first and gives each filter the chance to make a new pick;
 * Position and Rotation are then read from a filter and change nothing. A filter that overrides
 * one of these getters answers from its stored pick, while the base version passes the question
 * back along the chain. DirectionFilter and RandomFilter store only a turn, so place still comes
 * from what stands before them; ScreenGunFilter stores both.
 */
#include "game/model/battle/weapons/weapon_filter.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/weapons/weapon_base.h"

namespace corvane {

void WeaponFilter::Describe(Fields<WeaponFilter>& f) {
    f("Weapon", &WeaponFilter::_weapon);
    f("ParentFilter", &WeaponFilter::_parentFilter);
}

// Needs the weapon and parent links in place before InitOnce, whose overrides make a first pick,
// so that Rotation has an answer before any shot.
void WeaponFilter::OnCreate() {
    // A filter added at run time has no template to have gathered from.
    if (!_weapon)
        OnPrepare();
    InitOnce();
}

void WeaponFilter::OnPrepare() {
    _weapon = Node().GetComponent<WeaponBase>();
    _parentFilter = nullptr;
    // Keeps the last filter seen before this one. With A, B and C on the object, C gets B, B gets
    // A, and A stops at once with no parent.
    for (const Ref<WeaponFilter>& filter : Node().GetComponents<WeaponFilter>()) {
        if (filter.Get() == this)
            break;
        _parentFilter = filter;
    }
}

ITransformProvider* WeaponFilter::DefaultTransformProvider() const {
    if (_parentFilter)
        return _parentFilter.Get();
    return _weapon.Get();
}

Vector3 WeaponFilter::Position() const {
    const ITransformProvider* provider = DefaultTransformProvider();
    return provider ? provider->Position() : Node().Position();
}

void WeaponFilter::SetPosition(Vector3 position) {
    if (ITransformProvider* provider = DefaultTransformProvider())
        provider->SetPosition(position);
}

Quaternion WeaponFilter::Rotation() const {
    const ITransformProvider* provider = DefaultTransformProvider();
    return provider ? provider->Rotation() : Node().Rotation();
}

void WeaponFilter::SetRotation(Quaternion rotation) {
    if (ITransformProvider* provider = DefaultTransformProvider())
        provider->SetRotation(rotation);
}

// Recurses to the parent before its own pick, so a filter can rely on those before it being up to
// date.
void WeaponFilter::UpdatePosition() {
    if (_parentFilter)
        _parentFilter->UpdatePosition();
    OnUpdatePosition();
}

void DirectionFilter::Describe(Fields<DirectionFilter>& f) {
    f("FireDirection", &DirectionFilter::FireDirection);
}

void DirectionFilter::Select() {
    static constexpr float Axes[] = {-90, 0, 90, 180};
    // Apart from Random, the enum's value is the angle in degrees itself: Right is -90. Random's
    // value is only a marker and must not reach the cast.
    const float angle =
        FireDirection == Direction::Random ? Axes[Random::Current().Range(0, 4)] : static_cast<float>(FireDirection);
    _selectedRotation = Quaternion::Euler(0, 0, angle);
}

void RandomFilter::Describe(Fields<RandomFilter>&) {}

void RandomFilter::Select() {
    _selectedRotation = Quaternion::Euler(0, 0, Random::Current().Range(0.0f, 360.0f));
}

void ScreenGunFilter::Interval::Describe(Fields<Interval>& f) {
    f("Side", &Interval::Side);
    f("SpawnPosition", &Interval::SpawnPosition);
    f("From", &Interval::From);
    f("To", &Interval::To);
}

void ScreenGunFilter::Describe(Fields<ScreenGunFilter>& f) {
    f("IntervalSelection", &ScreenGunFilter::IntervalSelection);
    f("Intervals", &ScreenGunFilter::Intervals);
    f("Border", &ScreenGunFilter::Border);
}

void ScreenGunFilter::OnUpdatePosition() {
    const int count = static_cast<int>(Intervals.size());
    // Without intervals the shot starts at the world origin, unturned.
    if (count == 0) {
        _lastPosition = Vector2::Zero;
        _lastRotation = Quaternion();
        return;
    }
    int index = 0;
    if (IntervalSelection == SelectionType::Random) {
        index = Random::Current().Range(0, count);
    } else {
        // Shuffles in place only when the last index is not valid, as at the start with -1. Later
        // rounds repeat the order drawn then.
        if (IntervalSelection == SelectionType::Shuffle &&
            (_lastSelectedInterval < 0 || _lastSelectedInterval >= count))
            for (int i = 0; i < count; ++i)
                std::swap(Intervals[static_cast<size_t>(i)],
                          Intervals[static_cast<size_t>(Random::Current().Range(0, count))]);
        // Steps on and wraps: with three intervals, -1 gives 0, then 1, 2 and 0 again.
        index = _lastSelectedInterval + 1 >= count || _lastSelectedInterval + 1 < 0 ? 0 : _lastSelectedInterval + 1;
    }
    _lastSelectedInterval = index;
    const Interval& interval = Intervals[static_cast<size_t>(index)];
    // Caps To at 1 and keeps From between 0 and To, so From 0.8 with To 0.5 shrinks to the point
    // 0.5.
    const float to = std::min(interval.To, 1.0f);
    const float from = std::min(std::max(interval.From, 0.0f), to);
    const float e =
        interval.SpawnPosition == SpawnPosition::Center ? (from + to) / 2 : Random::Current().Range(from, to);
    const Rect r = GameCamera::ScreenRect();
    // One unit of Border is a sixteenth of the screen's width, on the top and bottom edges too: a
    // width of 16 puts the start 1 outside.
    const float margin = r.width * 0.0625f * Border;
    // The turns point inward, with no turn meaning up. On the left edge, e = 0.4 over a height of
    // 10 starts 4 above the bottom.
    switch (interval.Side) {
    case Side::Left:
        _lastRotation = Quaternion::Euler(0, 0, -90);
        _lastPosition = {r.XMin() - margin, r.YMin() + e * r.height};
        break;
    case Side::Right:
        _lastRotation = Quaternion::Euler(0, 0, 90);
        _lastPosition = {r.XMax() + margin, r.YMin() + e * r.height};
        break;
    case Side::Top:
        _lastRotation = Quaternion::Euler(0, 0, 180);
        _lastPosition = {r.XMin() + e * r.width, r.YMax() + margin};
        break;
    case Side::Bottom:
        _lastRotation = Quaternion();
        _lastPosition = {r.XMin() + e * r.width, r.YMin() - margin};
        break;
    }
}

const Registered<WeaponFilter, DirectionFilter, RandomFilter, ScreenGunFilter::Interval, ScreenGunFilter> registered;

} // namespace corvane
