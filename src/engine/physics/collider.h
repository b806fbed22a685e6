#pragma once

#include "base/math/geometry.h"
#include "engine/physics/shape.h"
#include "engine/scene/scene_object.h"

namespace corvane {

class KinematicBody;

// An area in the xy plane that reports what it touches; see IContactListener. Its kinds are in colliders.h. It lies on
// its object's layer and follows the object however that is moved, turned or scaled; depth is ignored.
//
// It belongs to the nearest body on or above its object. Colliders of one body never meet, nor do two without a body.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& f);

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The shape's centre in the object's own space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { Reshape(_offset, offset); }

    Ref<KinematicBody> Body() const;
    // Active and enabled, and not on a body that is left out. Only then do contacts and queries find it.
    bool IsSimulated() const { return _seat.Serial != 0; }

    // These hold at any time, simulated or not. The bounds are flat, at the depth of the object.
    Bounds WorldBounds() const;
    bool Contains(Vector2 point) const;
    const Shape& WorldShape() const {
        if (_shapeIsStale || _placementVersion != Node().PlacementVersion())
            RefreshShape();
        return _shape;
    }

    void OnEnable() override;
    void OnDisable() override { Reseat(); }
    void OnDestroy() override;
    void OnParentChanged() override { Reseat(); }
    void OnLayerChanged() override { Reseat(); }
    void OnFieldsChanged() override;

protected:
    // Turns and scales what is given in the collider's own space.
    struct Frame {
        Vector3 Right;
        Vector3 Up;
        Vector2 Offset;

        bool operator==(const Frame&) const = default;
        Vector2 operator()(Vector2 point) const {
            return Right.XY() * (point.x + Offset.x) + Up.XY() * (point.y + Offset.y);
        }
        Vector2 Scale() const { return {Right.Length(), Up.Length()}; }
    };

    virtual void Build(Shape& shape, const Frame& frame) const = 0;

    template <class T>
    void Reshape(T& field, T value) {
        field = std::move(value);
        _shapeIsStale = true;
    }

private:
    friend class ColliderLayer;
    friend class ContactBook;
    friend class KinematicBody;
    friend class Physics;

    // The terms on which the collider is in the simulation. When any of them changes it leaves, and joins as a new one.
    struct Seat {
        uint64_t Serial = 0; // Rises with each joining; 0 outside the simulation.
        KinematicBody* Body = nullptr;
        size_t Index = 0; // Within the layer.
        int Layer = 0;
        bool IsTrigger = false;
    };

    void Reseat();
    void RefreshShape() const;

    Seat _seat;
    size_t _refreshSlot = SIZE_MAX; // Among its layer's colliders in the order of memory.
    mutable uint32_t _placementVersion = 0;
    mutable bool _shapeIsStale = true;
    bool _isTrigger = false;
    Vector2 _offset;
    mutable Frame _frame;
    mutable Shape _shape;
};

} // namespace corvane
