#pragma once

#include "engine/graphics/texture.h"

#include <filesystem>

namespace corvane {

// Saves an Rgba texture, making missing folders. Throws if it cannot.
void WritePng(const std::filesystem::path& path, const Texture& picture);

} // namespace corvane
