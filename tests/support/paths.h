#pragma once

#include <filesystem>
#include <string_view>

namespace corvane {

/// The top of the repository.
std::filesystem::path SourceRoot();

/// The folder of this build, which holds `bin/` and `content/`.
std::filesystem::path BuildFolder();

/// A new, empty folder for one test, which is removed with all that is in it when this object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

    /// Writes a file, making the folders on the way to it, and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view content) const;

private:
    std::filesystem::path _path;
};

} // namespace corvane
