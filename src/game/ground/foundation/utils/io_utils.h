#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane::IOUtils {

// Creates the folder and its missing parents; does nothing for an empty path. Throws FileError.
void EnsureDirectory(const std::filesystem::path& path);

// Joins with single forward slashes, skipping blank parts and leaving no slash at the end. It only handles text: for a
// name that comes from outside use Files::Inside, and not for a URL, whose "//" it would halve.
std::string CombinePath(std::initializer_list<std::string_view> paths);

template <class... Paths>
std::string CombinePath(const Paths&... paths) {
    return CombinePath({std::string_view(paths)...});
}

} // namespace corvane::IOUtils
