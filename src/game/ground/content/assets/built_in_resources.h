#pragma once

#include "base/log.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"

namespace corvane {

// A built-in resource by its whole asset path. Null for a path that lies elsewhere; a missing one is also logged.
template <class T>
Ptr<T> TryLoadResource(std::string_view path, const std::type_info& wanted = typeid(T)) {
    if (!path.starts_with(AssetPaths::Resources))
        return nullptr;
    const std::string_view name = AssetPaths::WithoutExtension(path.substr(AssetPaths::Resources.size()));
    Ptr<T> resource = AssetLibrary::Current().LoadResource<T>(name);
    if (!resource)
        Log::Error("Can't find asset '{0}' with type {1}", name, TypeName(wanted));
    return resource;
}

} // namespace corvane
