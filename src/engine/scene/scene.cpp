#include "engine/scene/scene.h"

#include <algorithm>
#include <filesystem>

namespace corvane {

std::string Scene::Name() const {
    return std::filesystem::path(_path).stem().string();
}

void Scene::Add(Ptr<SceneObject> object) {
    object->MoveTo(this, nullptr, Keep::WorldPlacement);
}

void Scene::Add(const std::vector<Ptr<SceneObject>>& templates) {
    std::vector<Ptr<Component>> components;
    for (const Ptr<SceneObject>& root : templates) {
        const bool active = std::exchange(root->_active, false);
        Add(root);
        root->_active = active;
        root->GatherActiveChanges(components);
    }
    SceneObject::RunActivationHooks(components);
}

void Scene::Unload() {
    // A destroy hook may add roots, or move them away. A root that is dying already is left to whoever began that.
    const auto firstLiving = [this] {
        return std::ranges::find(_roots, false, [](auto& root) { return root->_dying; });
    };
    for (auto root = firstLiving(); root != _roots.end(); root = firstLiving())
        (*root)->DestroyNow();
    for (const Ptr<SceneObject>& root : std::exchange(_roots, {}))
        root->Bury();
    MarkDestroyed();
}

} // namespace corvane
