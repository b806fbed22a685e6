#include "content_compiler/fields/asset_references.h"

namespace corvane {

void AssetReferences::Refer(const YamlNode& name, const ReferenceType& type, void* value) {
    // Candidates are tried against a throwaway value, so the real field is set just once, from the
    // source that Find returns.
    const auto fits = [&](const ContentSource& source) { return PointAt(source, type, BoxedValue(type).Get()); };
    PointAt(_catalogue.Find(name, TypeName(type.Target), fits), type, value);
}

bool AssetReferences::PointAt(const ContentSource& source, const ReferenceType& type, void* value) {
    const size_t first = _standIns.size();
    if (source.Kind != LinkKind::Asset || !source.Class)
        return false;
    if (source.Draft) {
        const Ptr<SceneObject> root = SceneObject::CreateTemplate(source.Name);
        Add(root, {source.Path});
        for (const YamlNode& entry : source.Draft->Components.Items) {
            const ClassInfo* info = Classes::Find(ObjectDraft::ClassNameOf(entry));
            if (!info || !info->Create || !info->IsA("Component"))
                continue;
            const Ptr<Component> component = root->AddComponent(*info).Lock();
            // The count after the add serves as the component's number; the root's reference has
            // the path alone.
            Add(component, {source.Path, static_cast<uint32_t>(root->Components().size())});
        }
    } else if (source.Class->Create) {
        Add(source.Class->Create(), {source.Path});
    }
    // The first object that the type accepts wins, and the root is offered before its components.
    return std::any_of(_standIns.begin() + static_cast<ptrdiff_t>(first), _standIns.end(),
                       [&](const auto& standIn) { return type.Set(value, standIn.first.Get()); });
}

Bytes AssetReferences::Store(const Object& asset) const {
    return StoreAsset(asset, [&](const Object& target) -> std::optional<StoredReference> {
        for (const auto& [standIn, reference] : _standIns) {
            if (standIn.Get() == &target)
                return reference;
        }
        return std::nullopt;
    });
}

} // namespace corvane
