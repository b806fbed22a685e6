#pragma once

#include "engine/scene/component.h"
#include "game/engine_utils/transform_provider.h"

namespace corvane {

class WeaponBase;

// Moves or turns where a weapon's shots start. Filters on one object form a chain: each passes its place and turn,
// both ways, to the filter before it, and the first to the weapon.
class WeaponFilter : public Component, public ITransformProvider {
public:
    static void Describe(Fields<WeaponFilter>& f);

    const Ref<WeaponBase>& Weapon() const { return _weapon; }
    const Ref<WeaponFilter>& ParentFilter() const { return _parentFilter; }
    ITransformProvider* DefaultTransformProvider() const;

    Vector3 Position() const override;
    void SetPosition(Vector3 position) override;
    Quaternion Rotation() const override;
    void SetRotation(Quaternion rotation) override;

    // Called by the weapon before each shot.
    void UpdatePosition() { OnUpdatePosition(); }

protected:
    virtual void OnUpdatePosition() {}
    virtual void InitOnce() {}

    void OnPrepare() override;
    void OnCreate() override;

private:
    Ref<WeaponBase> _weapon;
    Ref<WeaponFilter> _parentFilter;
};

} // namespace corvane
