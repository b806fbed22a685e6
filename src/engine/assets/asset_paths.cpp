/*
 * Derives ids, lower-case forms and bare names from asset paths; MakeId does not fold case itself.
 */
#include "engine/assets/asset_paths.h"

#include <zlib.h>

namespace corvane::AssetPaths {

uint32_t MakeId(std::string_view path) {
    const auto crc = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(path.data()), path.size()));
    // A CRC of 0x123456F8 becomes 0xF8563412, then 0x78563412 once the top bit is cleared.
    return __builtin_bswap32(crc) & 0x7FFF'FFFFu;
}

std::string Folded(std::string_view path) {
    std::string folded(path);
    for (char& letter : folded)
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return folded;
}

std::string_view WithoutExtension(std::string_view path) {
    const size_t last = path.find_last_of("./");
    return last != path.npos && path[last] == '.' ? path.substr(0, last) : path;
}

std::string_view NameOf(std::string_view path) {
    // Without a slash, npos + 1 wraps to 0, so the whole path is kept.
    return WithoutExtension(path.substr(path.rfind('/') + 1));
}

} // namespace corvane::AssetPaths
