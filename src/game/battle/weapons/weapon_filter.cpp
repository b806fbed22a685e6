/*
 * Makes each filter an adapter between its callers and whatever comes before it on the same scene
 * object. OnPrepare finds the weapon and the preceding filter, and the position and rotation
 * methods then go through DefaultTransformProvider, so one call recurses down the chain until the
 * weapon answers.
 */
#include "game/battle/weapons/weapon_filter.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/battle/weapons/weapon_base.h"

namespace corvane {

void WeaponFilter::Describe(Fields<WeaponFilter>& f) {
    f("Weapon", &WeaponFilter::_weapon);
    f("ParentFilter", &WeaponFilter::_parentFilter);
}

void WeaponFilter::OnCreate() {
    // A filter added at run time has no template to have gathered from.
    if (!_weapon)
        OnPrepare();
    InitOnce();
}

void WeaponFilter::OnPrepare() {
    _weapon = Node().GetComponent<WeaponBase>();
    _parentFilter = nullptr;
    // The list holds this filter too, and the loop keeps the last one met before it. If the node
    // lists A, B, C, then C gets B and A gets null.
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
    // With neither filter nor weapon, reading falls back on the node's own place, while
    // SetPosition does nothing.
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

} // namespace corvane
