/*
 * Names an asset from its path; without one, Location gives its class name.
 */
#include "engine/assets/asset.h"

#include <filesystem>

namespace corvane {

std::string Asset::Name() const {
    return std::filesystem::path(_path).stem().string();
}

std::string Asset::Location() const {
    return _path.empty() ? TypeName(typeid(*this)) : _path;
}

} // namespace corvane
