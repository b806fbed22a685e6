/*
 * Collects the renderers under Target, inactive ones included, whose material is Inclusive, and
 * bakes them in runs of ObjsInSection into new child objects. Combine starts by removing every
 * child this object has, so it can be run again. The source renderers are left as they are.
 */
#include "game/ground/engine_utils/animation/combined_mesh.h"

#include "base/fields/fields.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/scene_object.h"

namespace corvane {

const Registered<CombinedMesh> registered;

void CombinedMesh::Describe(Fields<CombinedMesh>& f) {
    f("Target", &CombinedMesh::Target);
    f("Inclusive", &CombinedMesh::Inclusive);
    f("ObjsInSection", &CombinedMesh::ObjsInSection);
}

void CombinedMesh::Combine() {
    if (!Target)
        return Log::Warning("Target empty, abort");
    if (ObjsInSection < 1)
        return Log::Error("{0} needs at least one mesh in a section", Node().Path());
    // Has to be DestroyNow: the loop ends only if the child count falls at once.
    while (Node().ChildCount() > 0)
        Node().Children().back()->DestroyNow();

    std::vector<Ref<MeshRenderer>> sources;
    for (const Ref<MeshRenderer>& renderer : Target->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        if (renderer->Mesh && renderer->Material == Inclusive)
            sources.push_back(renderer);
    }
    const int count = static_cast<int>(sources.size());
    // With 120 sources and sections of 50 the runs are 0 to 50, 50 to 100 and 100 to 120.
    for (int start = 0; start < count; start += ObjsInSection)
        CreateCombinedMesh(sources, start, std::min(start + ObjsInSection, count));
}

void CombinedMesh::CreateCombinedMesh(const std::vector<Ref<MeshRenderer>>& sources, int startIndex, int endIndex) {
    const auto mesh = Make<Mesh>();
    for (int i = startIndex; i < endIndex; ++i) {
        const MeshRenderer& source = *sources[static_cast<size_t>(i)];
        mesh->Append(*source.Mesh, source.Node().LocalToWorld());
    }
    const Ref<SceneObject> part = SceneObject::Create("part" + std::to_string(startIndex));
    const Ref<MeshRenderer> renderer = part->AddComponent<MeshRenderer>();
    renderer->Mesh = mesh;
    renderer->Material = Inclusive;
    // The vertices are in world space already, so the part must not take on this object's
    // placement.
    part->SetParent(&Node(), Keep::WorldPlacement);
}

} // namespace corvane
