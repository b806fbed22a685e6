#pragma once

#include "content_compiler/content_build.h"
#include "content_compiler/fields/asset_references.h"
#include "content_compiler/fields/field_reader.h"

namespace corvane {

// Makes the real objects and components of a draft, reads their fields, settles the names by which they refer to each
// other, and gives the bytes that a bundle stores.
class TemplateBuilder {
public:
    TemplateBuilder(const ContentBuild& build, bool isScene, ContentErrors& errors);

    Bytes Build(const ObjectDraft& root);

private:
    struct Built {
        const ObjectDraft* Draft;
        const Built* Parent;
        Ptr<SceneObject> Object;
        std::vector<const Built*> Children;
        std::vector<std::pair<const YamlNode*, Ref<Component>>> Components;

        const Built* Follow(std::string_view path) const;
        void Gather(std::string_view key, std::vector<const Built*>& found) const;
    };

    const Built& MakeObject(const ObjectDraft& draft, const Built* parent);
    void ReadProperty(const YamlNode& property, SceneObject& object);
    void ReadComponent(const YamlNode& node, Component& component);
    void Refer(const YamlNode& name, const ReferenceType& type, void* value);
    const Built* FindObject(const YamlNode& name, std::string_view path) const;
    static bool PointAt(const Built& target, std::string_view component, const ReferenceType& type, void* value);

    const ContentBuild& _build;
    bool _isScene;
    ContentErrors& _errors;
    AssetReferences _references;
    FieldReader _reader;
    std::deque<Built> _objects;
    std::map<int, const Built*> _scopeRoots;
    const Built* _owner = nullptr; // Of the component being read.
};

} // namespace corvane
