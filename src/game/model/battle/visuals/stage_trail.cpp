/*
 * Builds a ribbon mesh behind a moving target, with its points kept in the space of a reference
 * object, the parent of a stage object. OnEnable finds that reference above the trail, or seeks
 * one through a holder of its own that LayerObject hands to the stage. Each tick carries the
 * stored points into the target's space, may add or drop a pair, stores them back and fills the
 * mesh. Without a reference OnTick does nothing.
 */
#include "game/model/battle/visuals/stage_trail.h"

#include "base/fields/fields.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_object.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<LayerObject, StageTrail> registered;

Ref<StageController> BattleStage() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    const Ref<IGameplayStageSystem> stage = context ? context->Stage() : nullptr;
    return stage ? stage->Controller() : nullptr;
}

} // namespace

void LayerObject::OnEnable() {
    const Ref<StageController> stage = BattleStage();
    if (!stage)
        return;
    stage->AddToShiftableObjects(&Node());
    // Raised after the stage has been given the object, so that listeners read the parent it has
    // by then.
    AddToShiftableObjectsEvent();
}

void StageTrail::Describe(Fields<StageTrail>& f) {
    f("TargetTransform", &StageTrail::TargetTransform);
    f("TrailWidth", &StageTrail::TrailWidth);
    f("TrailLength", &StageTrail::TrailLength);
    f("Generate", &StageTrail::Generate);
    f("MinDistance", &StageTrail::MinDistance);
    f("UVMultiplier", &StageTrail::UVMultiplier);
}

void StageTrail::OnCreate() {
    _renderer = Node().GetComponent<MeshRenderer>();
    _mesh = Make<corvane::Mesh>();
    if (_renderer)
        _renderer->Mesh = _mesh;
}

void StageTrail::OnEnable() {
    const Ref<StageObject> stageObject = Node().GetComponentInParent<StageObject>();
    if (stageObject && stageObject->Node().Parent()) {
        _layerTransform = stageObject->Node().Parent();
    } else {
        _layerObject = SceneObject::Create(Node().Name() + " trail");
        // Kept inactive while it is put together: LayerObject raises its event as it is enabled,
        // and OnHolderAdded has to be subscribed before that.
        _layerObject->SetActive(false);
        _layerObject->AddComponent<StageObject>();
        const Ref<LayerObject> layer = _layerObject->AddComponent<LayerObject>();
        layer->AddToShiftableObjectsEvent.Add(this, &StageTrail::OnHolderAdded);
        _layerObject->SetActive(true);
        _layerTransform = _layerObject->Parent();
    }
    Reset();
}

void StageTrail::OnHolderAdded() {
    if (const Ref<LayerObject> layer = _layerObject ? _layerObject->GetComponent<LayerObject>() : nullptr)
        layer->AddToShiftableObjectsEvent.Remove(this, &StageTrail::OnHolderAdded);
    _layerTransform = _layerObject ? _layerObject->Parent() : nullptr;
    Reset();
}

void StageTrail::Reset() {
    // Starting from the current place means that the first pair is laid only once the target has
    // moved by more than MinDistance.
    _lastPosition = _layerTransform ? _layerTransform->InverseTransformPoint(Target().Position()) : Vector3();
    vertices.clear();
    verticesWorld.clear();
    uvs.clear();
    triangles.clear();
    colors.clear();
    if (_mesh)
        _mesh->Clear();
}

void StageTrail::OnDisable() {
    if (_layerObject)
        _layerObject->Destroy();
    _layerObject = nullptr;
    _layerTransform = nullptr;
}

void StageTrail::OnTick() {
    if (!_layerTransform || !_mesh)
        return;
    SceneObject& target = Target();
    // Cleared first, so that the early return below, with fewer than two pairs, leaves nothing
    // drawn.
    _mesh->Clear();
    vertices.resize(verticesWorld.size());
    for (size_t i = 0; i < verticesWorld.size(); ++i)
        vertices[i] = target.InverseTransformPoint(_layerTransform->TransformPoint(verticesWorld[i]));

    const Vector3 position = _layerTransform->InverseTransformPoint(target.Position());
    // The distance runs from the last laid pair, not the last tick, so slow movement adds up: at
    // 0.3 a tick in a straight line and a MinDistance of 0.5, a pair is laid every second tick.
    if (Generate && (position - _lastPosition).Length() > MinDistance) {
        vertex0 = {TrailWidth * 0.5f, 0, 0};
        vertex1 = {-TrailWidth * 0.5f, 0, 0};
        Vector2 uv0(0, 0);
        Vector2 uv1(1, 0);
        if (vertices.size() >= 2) {
            const size_t last = vertices.size() - 2;
            // Both edges advance by the longer of their two steps: 0.6 times a UVMultiplier of 0.2
            // adds 0.12 to y. The values accumulate, so dropping old pairs does not shift the
            // texture on the rest.
            const float d =
                std::max((vertices[last] - vertex0).Length(), (vertices[last + 1] - vertex1).Length()) * UVMultiplier;
            uv0.y = uvs[last].y + d;
            uv1.y = uvs[last + 1].y + d;
        }
        vertices.push_back(vertex0);
        vertices.push_back(vertex1);
        uvs.push_back(uv0);
        uvs.push_back(uv1);
        // A TrailLength of 100 allows 202 vertices, the 101 pairs that bound 100 segments.
        if (vertices.size() > static_cast<size_t>(TrailLength) * 2 + 2) {
            vertices.erase(vertices.begin(), vertices.begin() + 2);
            uvs.erase(uvs.begin(), uvs.begin() + 2);
        }
        _lastPosition = position;
    } else if (!Generate && vertices.size() >= 2) {
        vertices.erase(vertices.begin(), vertices.begin() + 2);
        uvs.erase(uvs.begin(), uvs.begin() + 2);
    }

    verticesWorld.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        verticesWorld[i] = _layerTransform->InverseTransformPoint(target.TransformPoint(vertices[i]));

    if (vertices.size() < 4)
        return;
    const size_t count = vertices.size();
    colors.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Both vertices of a pair get the same alpha. With 202 vertices and a TrailLength of 100,
        // the newest pair gets 0.995 and the oldest 1 - 1.005, clamped to 0.
        const size_t fromNewest = (count - 1 - i) / 2;
        const float alpha = 1 - (static_cast<float>(fromNewest) + 0.5f) / static_cast<float>(TrailLength);
        colors[i] = Color32(Color(1, 1, 1, std::clamp(alpha, 0.f, 1.f)));
    }
    triangles.clear();
    for (size_t k = 1; k + 1 < count; ++k) {
        const auto a = static_cast<uint32_t>(k - 1);
        const auto b = static_cast<uint32_t>(k);
        const auto c = static_cast<uint32_t>(k + 1);
        // Odd k swaps two corners to keep one winding along the strip: four vertices give (0, 2,
        // 1) and (1, 2, 3).
        if (k % 2 == 1)
            triangles.insert(triangles.end(), {a, c, b});
        else
            triangles.insert(triangles.end(), {a, b, c});
    }
    _mesh->Vertices = vertices;
    _mesh->Uvs = uvs;
    _mesh->Colors = colors;
    _mesh->Triangles = triangles;
    _mesh->RecalculateBounds();
}

} // namespace corvane
