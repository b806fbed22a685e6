#pragma once

#include "content_compiler/content_catalogue.h"
#include "engine/assets/stored_asset.h"

namespace corvane {

// The other assets that one asset refers to. Each gets an empty stand-in of its class for the field to point at,
// which is stored as that asset's path.
class AssetReferences {
public:
    explicit AssetReferences(const ContentCatalogue& catalogue) : _catalogue(catalogue) {}

    // Points the field at the asset of this name, or at the fitting component of a template's root.
    void Refer(const YamlNode& name, const ReferenceType& type, void* value);
    // Has an object stand for the asset at a path.
    void Add(Ptr<Object> standIn, StoredReference reference) {
        _standIns.emplace_back(std::move(standIn), std::move(reference));
    }

    Bytes Store(const Object& asset) const;

private:
    bool PointAt(const ContentSource& source, const ReferenceType& type, void* value);

    const ContentCatalogue& _catalogue;
    std::vector<std::pair<Ptr<Object>, StoredReference>> _standIns;
};

} // namespace corvane
