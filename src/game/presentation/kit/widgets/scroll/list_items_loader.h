#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

// Makes its object's children from a fixed list of templates: once, or each time it is shown, and then gone again
// when it is hidden.
class ListItemsLoader final : public Component {
public:
    static void Describe(Fields<ListItemsLoader>& f);

    // Makes those that are missing.
    void Spawn();
    const std::vector<Ref<SceneObject>>& Loaded() const { return _loaded; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<SceneObject>> _prefabs;
    bool _loadOnce = true;
    std::vector<Ref<SceneObject>> _loaded;
};

} // namespace corvane
