#pragma once

#include "base/bytes.h"

#include <string>
#include <vector>

namespace corvane {

// The version file: which configuration packs there are, each with a hash that is only ever compared.
struct ConfigsInfo {
    struct ConfigEntry {
        std::string PackName;
        std::string Hash;

        bool operator==(const ConfigEntry&) const = default;
        std::string ToString() const { return "(ConfigEntry){ PackName=" + PackName + ", Hash=" + Hash + " }"; }
    };

    static constexpr std::string_view InfoFileName = "configs_version.bin";

    std::vector<ConfigEntry> Entries;

    // Throws for damaged data.
    static ConfigsInfo Parse(ByteSpan file);
    Bytes Serialize() const;

    // Hashes the pack.
    void Add(std::string name, ByteSpan pack);

    const ConfigEntry* GetByName(std::string_view name) const;
    // Those of the other's entries that are missing or different here, in its order.
    std::vector<ConfigEntry> GetEntryDiffFromOther(const ConfigsInfo& second) const;
    bool EntriesEqual(const ConfigsInfo& second) const { return GetEntryDiffFromOther(second).empty(); }
};

} // namespace corvane
