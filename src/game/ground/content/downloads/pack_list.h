#pragma once

#include "base/bytes.h"

#include <map>
#include <string>

namespace corvane {

struct PackFileInfo {
    std::string Name; // With its texture format.
    int64_t Size = 0;
    std::string Crc32;

    std::string ToString() const;
};

// The asset packs that this build knows.
class PackList {
public:
    static constexpr std::string_view PackSizeFilePath = "Bundles/packs.json";

    // The texture format that pack names carry on this device, with its dot, or nothing.
    static std::string_view GetSupportedPackExt();

    // A fault is logged, and the entries before it stay.
    static PackList Parse(std::string_view json);
    static std::string ToJson(const std::vector<PackFileInfo>& packs);

    // By the name without the texture format.
    const PackFileInfo* Find(const std::string& packName) const;

private:
    std::map<std::string, PackFileInfo> _packsInfos;
};

} // namespace corvane
