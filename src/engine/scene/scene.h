#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

// A set of root objects that are loaded and unloaded together. The World makes and owns scenes.
class Scene final : public Object {
public:
    explicit Scene(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    // The file name in the path, without its extension.
    std::string Name() const;

    const std::vector<Ptr<SceneObject>>& Roots() const { return _roots; }

    // Makes an object a root of this scene, where it is in the world. A template comes to life.
    void Add(Ptr<SceneObject> object);
    // Brings templates to life together, so that each finds the others and all are created before any is enabled.
    void Add(const std::vector<Ptr<SceneObject>>& templates);

private:
    friend class SceneObject;
    friend class World;

    void Unload();

    std::string _path;
    std::vector<Ptr<SceneObject>> _roots;
};

} // namespace corvane
