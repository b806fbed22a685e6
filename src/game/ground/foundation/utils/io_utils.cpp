/*
 * Makes folders on disk and builds slash-separated paths as plain text; the two functions share no
 * state.
 */
#include "game/ground/foundation/utils/io_utils.h"

#include "base/error.h"
#include "game/ground/foundation/utils/string_utils.h"

namespace corvane::IOUtils {

void EnsureDirectory(const std::filesystem::path& path) {
    if (path.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        throw FileError(Args("Can't create {0}: {1}", path, error.message()));
}

std::string CombinePath(std::initializer_list<std::string_view> paths) {
    std::string combined;
    // Drops a slash that would follow another, across parts as well: "a/" and "/b" give "a/b".
    const auto append = [&](char character) {
        if (character != '/' || !combined.ends_with('/'))
            combined += character;
    };
    for (const std::string_view part : paths) {
        if (StringUtils::IsNullOrEmptyOrWhiteSpace(part))
            continue;
        for (const char character : part)
            append(character == '\\' ? '/' : character);
        append('/');
    }
    // The last character is the slash added after the last part.
    if (!combined.empty())
        combined.pop_back();
    return combined;
}

} // namespace corvane::IOUtils
