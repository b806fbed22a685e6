#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "base/signal.h"
#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class Mesh;
class MeshRenderer;

// Puts its object among the stage's scrolling objects, under the ground layer, as it is enabled in a battle.
class LayerObject final : public Component {
public:
    Signal<> AddToShiftableObjectsEvent;

    static void Describe(Fields<LayerObject>&) {}

    void OnEnable() override;
};

// A ribbon that a moving object leaves on the scrolling ground: the vertices stay where they were laid on the ground,
// while the mesh itself travels with the object.
class StageTrail final : public Component {
public:
    Ref<SceneObject> TargetTransform; // Its own object when none is set.
    float TrailWidth = 2;
    int32_t TrailLength = 100; // Pairs of vertices kept.
    bool Generate = true;
    float MinDistance = 0.5f;
    float UVMultiplier = 0.2f;

    static void Describe(Fields<StageTrail>& f);

    // The vertices in the reference space, newest last.
    const std::vector<Vector3>& VerticesWorld() const { return verticesWorld; }
    const Ptr<corvane::Mesh>& Mesh() const { return _mesh; }
    const Ref<SceneObject>& Reference() const { return _layerTransform; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    SceneObject& Target() { return TargetTransform ? *TargetTransform : Node(); }
    void Reset();
    void OnHolderAdded();

    Ref<SceneObject> _layerObject;
    Ref<SceneObject> _layerTransform;
    Ref<MeshRenderer> _renderer;
    Ptr<corvane::Mesh> _mesh;
    Vector3 vertex0;
    Vector3 vertex1;
    std::vector<Vector3> vertices;
    std::vector<Vector3> verticesWorld;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;
    std::vector<Color32> colors;
    Vector3 _lastPosition;
};

} // namespace corvane
