#pragma once

#include "engine/graphics/renderers/mesh_renderer.h"

namespace corvane {

// Merges the meshes under a target that share one material into a few meshes of so many sources each, to save draw
// calls. The merged meshes are children of its own object.
class CombinedMesh final : public Component {
public:
    Ref<SceneObject> Target;
    Ptr<Material> Inclusive;
    int ObjsInSection = 50;

    static void Describe(Fields<CombinedMesh>& f);

    void Combine();
    // From sources[startIndex] up to, not including, sources[endIndex].
    void CreateCombinedMesh(const std::vector<Ref<MeshRenderer>>& sources, int startIndex, int endIndex);
};

} // namespace corvane
