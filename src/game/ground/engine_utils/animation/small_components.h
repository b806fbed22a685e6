#pragma once

#include "base/math/geometry.h"
#include "engine/canvas/rect_transform.h"
#include "engine/particles/ribbons.h"

#include <functional>

namespace corvane {

// Draws a line through a list of objects.
class LinePath final : public Component {
public:
    std::vector<Ref<SceneObject>> Path;
    bool GenerateOnAwake = false;
    Vector3 Offset;         // Added to every point, in the world.
    Ref<LineRenderer> Line; // The one beside it when not set.

    static void Describe(Fields<LinePath>& f);

    // Keeps the line as it was when a point is missing.
    void GeneratePath();
    void CleanPath();

    void OnCreate() override;
    void OnFieldsChanged() override;
};

// Each time it is enabled, enables its components and then activates its objects. It never switches them off.
class EnableComponents final : public Component {
public:
    std::vector<Ref<Component>> Components;
    std::vector<Ref<SceneObject>> Objects;

    static void Describe(Fields<EnableComponents>& f);

    void OnEnable() override;
};

// The shape that the canvas particles may test against. Particles never meet it here.
class CanvasParticleCollider final : public Component {
public:
    enum class ColliderType { Box, Oval };

    float Bounciness = 0;
    float Friction = 0;
    Rect ColliderBoxRect;
    Vector2 ColliderOvalRadius;
    Ref<RectTransform> ColliderTransform;

    static void Describe(Fields<CanvasParticleCollider>& f);

    bool DetectColliding(const void* particle) const { return false; }

    void OnStart() override;
};
CORVANE_ENUM(CanvasParticleCollider::ColliderType, Box, Oval)

// A marker with no behaviour.
class NestedPrefabUpdater final : public Component {};

// A point on a grid of whole numbers.
struct Point {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr Point() = default;
    constexpr Point(int32_t x, int32_t y) : X(x), Y(y) {}

    constexpr bool operator==(const Point&) const = default;
    constexpr int32_t GetHashCode() const { return X ^ Y; }
};

} // namespace corvane

template <>
struct std::hash<corvane::Point> {
    size_t operator()(corvane::Point point) const { return static_cast<size_t>(point.GetHashCode()); }
};
