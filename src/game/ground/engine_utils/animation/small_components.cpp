/*
 * Holds small scene components that do their work in engine callbacks and share no state. One
 * fills a line renderer with the positions of listed objects, one switches on what it lists, and
 * one measures its rectangle in the space of the topmost parent. The line is a snapshot: objects
 * that move later do not move it until the path is generated again.
 */
#include "game/ground/engine_utils/animation/small_components.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace corvane {

const Registered<LinePath, EnableComponents, CanvasParticleCollider, NestedPrefabUpdater> registered;

void LinePath::Describe(Fields<LinePath>& f) {
    f("Path", &LinePath::Path);
    f("GenerateOnAwake", &LinePath::GenerateOnAwake);
    f("Offset", &LinePath::Offset);
    f("Line", &LinePath::Line);
}

void LinePath::OnCreate() {
    if (!Line)
        Line = Node().GetComponent<LineRenderer>();
    if (GenerateOnAwake)
        GeneratePath();
}

// An authored line is stored with its points; one that is built when it is created starts empty.
void LinePath::OnFieldsChanged() {
    if (GenerateOnAwake)
        CleanPath();
    else
        GeneratePath();
}

void LinePath::GeneratePath() {
    if (!Line)
        return;
    // The whole path is checked before Clear, since a gap found halfway would leave a partial
    // line.
    if (std::ranges::any_of(Path, [](const Ref<SceneObject>& point) { return !point; }))
        return Log::Error("Empty point in target path");
    Line->Points.clear();
    for (const Ref<SceneObject>& point : Path) {
        const Vector3 world = point->Position() + Offset;
        // A line in local space gets points relative to this node: with the node at x = 10,
        // unrotated and unscaled, a world x of 12 is stored as 2.
        Line->Points.push_back(Line->WorldSpace ? world : Node().InverseTransformPoint(world));
    }
}

void LinePath::CleanPath() {
    if (Line)
        Line->Points.clear();
}

void EnableComponents::Describe(Fields<EnableComponents>& f) {
    f("Components", &EnableComponents::Components);
    f("Objects", &EnableComponents::Objects);
}

void EnableComponents::OnEnable() {
    // Empty entries are skipped, so a reference to something already gone does no harm to the
    // rest.
    for (const Ref<Component>& component : Components) {
        if (component)
            component->SetEnabled(true);
    }
    for (const Ref<SceneObject>& object : Objects) {
        if (object)
            object->SetActive(true);
    }
}

void CanvasParticleCollider::Describe(Fields<CanvasParticleCollider>& f) {
    f("Bounciness", &CanvasParticleCollider::Bounciness);
    f("Friction", &CanvasParticleCollider::Friction);
    f("ColliderBoxRect", &CanvasParticleCollider::ColliderBoxRect);
    f("ColliderOvalRadius", &CanvasParticleCollider::ColliderOvalRadius);
    f("ColliderTransform", &CanvasParticleCollider::ColliderTransform);
}

// The box's top edge is kept as its y.
void CanvasParticleCollider::OnStart() {
    if (!ColliderTransform)
        return;
    const Ref<RectTransform> own = Node().GetComponent<RectTransform>();
    if (!own)
        return;
    const SceneObject* root = &Node();
    while (root->Parent())
        root = root->Parent().Get();
    Bounds bounds;
    bool first = true;
    const Rect local = own->LocalRect();
    // All four corners are needed because the node may be rotated: for a square turned by 45
    // degrees, two opposite corners lie on one line and would give a box without width.
    for (const Vector2 corner :
         {local.Min(), local.Max(), Vector2(local.x, local.YMax()), Vector2(local.XMax(), local.y)}) {
        const Vector3 point = root->InverseTransformPoint(Node().TransformPoint(Vector3(corner)));
        if (first) {
            // The box starts as the first corner itself, so that nothing but the corners widens
            // it.
            bounds = Bounds(point, Vector3::Zero);
            first = false;
        } else {
            bounds.Encapsulate(point);
        }
    }
    // Corners from (1, 2) to (5, 4) give x 1, y 4, width 4 and height 2; the bottom is y minus
    // height.
    ColliderBoxRect = {bounds.Min().x, bounds.Max().y, bounds.Size().x, bounds.Size().y};
}

} // namespace corvane
