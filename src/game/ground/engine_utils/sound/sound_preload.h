#pragma once

#include "base/object.h"

#include <functional>
#include <unordered_set>

namespace corvane {

class SceneObject;
struct ValueType;

// Loads ahead of play the sounds that objects name through their links: a chain brings its containers and their
// clips with it, and a container its clips. The first play of a sound then reads nothing. The objects' fields are
// walked through their field lists, with the records, lists and options inside them; other assets and configs that
// they link to are not followed.
class SoundPreload {
public:
    // The object's own fields, such as an effect's or a stage's config.
    void Visit(const Object& object);
    // Every component of the template, switched-off parts included.
    void VisitTemplate(const SceneObject& root);

    // Writes down, from now on, each template that the current asset library reads, so that VisitReadTemplates can
    // walk them while they stay loaded. A template is kept until the bundle that read it is closed, however many
    // battles come; opened again, the bundle's templates are written down again only as they are read again.
    static void WatchTemplates();
    // Each template written down whose bundle is still open. Nothing is read here: those are still loaded.
    void VisitReadTemplates();

    // The sounds loaded so far, each once.
    size_t Count() const { return _sounds.size(); }

    // Each sound link's id, as the walk meets it; the default loads the sound.
    std::function<void(uint32_t id, bool isChain)> Load;

private:
    void Walk(const ValueType& type, const void* value);
    void Fields(const Object& object);

    std::unordered_set<uint32_t> _sounds;
    std::unordered_set<const Object*> _visited;
};

} // namespace corvane
