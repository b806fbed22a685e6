#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Every asset has a path under one of these folders, and an id that is made from that path.
namespace AssetPaths {

inline constexpr std::string_view Bundled = "Assets/Bundles/";
inline constexpr std::string_view Resources = "Assets/Resources/";
inline constexpr std::string_view Configs = "Assets/Editor/Configs/";

// Inside the application package.
inline constexpr std::string_view BundlesFolder = "Bundles";
inline constexpr std::string_view BundleExtension = ".bin";
inline constexpr std::string_view ResourcesFile = "Resources.bin";

// 31 bits of the path's CRC-32; 0 for an empty path.
uint32_t MakeId(std::string_view path);

// In lower case, as paths are compared.
std::string Folded(std::string_view path);

// "a/b.c.d" gives "a/b.c"; a dot in a folder's name does not count.
std::string_view WithoutExtension(std::string_view path);
// "a/b.c" gives "b".
std::string_view NameOf(std::string_view path);

} // namespace AssetPaths

} // namespace corvane
