#pragma once

#include "engine/scene/component.h"
#include "game/ground/engine_utils/transform_provider.h"

#include <vector>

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

    // Called by the weapon before each shot; the chain updates from its first filter to its last.
    void UpdatePosition();

protected:
    virtual void OnUpdatePosition() {}
    virtual void InitOnce() {}

    void OnPrepare() override;
    void OnCreate() override;

private:
    Ref<WeaponBase> _weapon;
    Ref<WeaponFilter> _parentFilter;
};

// Fires in one set direction, or one of the four axis directions, whatever the weapon's own turn.
class DirectionFilter final : public WeaponFilter {
public:
    enum class Direction : int32_t { Up = 0, Down = 180, Left = 90, Right = -90, Random = 2147483647 };

    static void Describe(Fields<DirectionFilter>& f);

    Quaternion Rotation() const override { return _selectedRotation; }
    void SetRotation(Quaternion rotation) override { _selectedRotation = rotation; }

    Direction FireDirection = Direction::Down;

protected:
    void OnUpdatePosition() override { Select(); }
    void InitOnce() override { Select(); }

private:
    void Select();

    Quaternion _selectedRotation;
};

// Fires in a direction drawn anew for each shot.
class RandomFilter final : public WeaponFilter {
public:
    static void Describe(Fields<RandomFilter>& f);

    Quaternion Rotation() const override { return _selectedRotation; }
    void SetRotation(Quaternion rotation) override { _selectedRotation = rotation; }

protected:
    void OnUpdatePosition() override { Select(); }
    void InitOnce() override { Select(); }

private:
    void Select();

    Quaternion _selectedRotation;
};

// Fires inward from just outside an edge of the screen, at a point of one of its intervals.
class ScreenGunFilter final : public WeaponFilter {
public:
    enum class SelectionType : int32_t { Random = 0, Coherently = 1, Shuffle = 2 };
    enum class Side : int32_t { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    enum class SpawnPosition : int32_t { Random = 0, Center = 1 };

    struct Interval {
        ScreenGunFilter::Side Side = Side::Left;
        ScreenGunFilter::SpawnPosition SpawnPosition = SpawnPosition::Random;
        float From = 0;
        float To = 1;

        static void Describe(Fields<Interval>& f);
    };

    static void Describe(Fields<ScreenGunFilter>& f);

    Vector3 Position() const override { return Vector3(_lastPosition, 0); }
    void SetPosition(Vector3 position) override { _lastPosition = position.XY(); }
    Quaternion Rotation() const override { return _lastRotation; }
    void SetRotation(Quaternion rotation) override { _lastRotation = rotation; }

    SelectionType IntervalSelection = SelectionType::Random;
    std::vector<Interval> Intervals;
    float Border = 1;

protected:
    void OnUpdatePosition() override;

private:
    Quaternion _lastRotation;
    Vector2 _lastPosition;
    int32_t _lastSelectedInterval = -1;
};

CORVANE_ENUM(DirectionFilter::Direction, Up, Down, Left, Right, Random)
CORVANE_ENUM(ScreenGunFilter::SelectionType, Random, Coherently, Shuffle)
CORVANE_ENUM(ScreenGunFilter::Side, Left, Right, Top, Bottom)
CORVANE_ENUM(ScreenGunFilter::SpawnPosition, Random, Center)

} // namespace corvane
