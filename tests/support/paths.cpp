/*
 * Makes a uniquely named folder in the system's temporary directory and deletes its whole tree in
 * the destructor.
 */
#include "support/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace corvane {

// SourceRoot and BuildFolder are generated from cmake/folders.cpp.in.

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so afterwards this string holds the real name.
    std::string pattern = std::filesystem::temp_directory_path() / "corvane-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failures without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& name, std::string_view content) const {
    std::filesystem::path path = _path / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file;
    // Set before open, so that a failed open, write or closing flush throws.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary);
    file << content;
    file.close();
    return path;
}

} // namespace corvane
