/*
 * Keeps the list of config packs with their hashes, converts it to and from the version file, and
 * finds which packs of another list are new or different.
 */
#include "game/ground/content/config_packs/configs_info.h"

#include "base/error.h"
#include "base/hash/hash_tools.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"

#include <algorithm>

namespace corvane {

ConfigsInfo ConfigsInfo::Parse(ByteSpan file) {
    FastBufferReader reader(file);
    ConfigsInfo info;
    // The braces fix the order of the two reads, name before hash, as Serialize writes them. A
    // null count gives an empty list.
    for (size_t left = reader.ReadCount().value_or(0); left > 0; --left)
        info.Entries.push_back({reader.ReadString().value_or(""), reader.ReadString().value_or("")});
    return info;
}

Bytes ConfigsInfo::Serialize() const {
    FastBufferWriter writer;
    writer.WriteCount(Entries.size());
    for (const ConfigEntry& entry : Entries) {
        writer.WriteString(entry.PackName);
        writer.WriteString(entry.Hash);
    }
    return writer.ToArray();
}

void ConfigsInfo::Add(std::string name, ByteSpan pack) {
    Entries.push_back({std::move(name), HashTools::Md5(pack)});
}

// The pointer leads into Entries and is good only until that changes. Of two entries with one
// name, the first is found.
const ConfigsInfo::ConfigEntry* ConfigsInfo::GetByName(std::string_view name) const {
    const auto found = std::ranges::find(Entries, name, &ConfigEntry::PackName);
    return found == Entries.end() ? nullptr : &*found;
}

// The result holds entries of the second list, in its order. With a:1, b:2 here and a:1, b:3, c:4
// there, it is b:3, c:4. A pack that only this list has is not reported.
std::vector<ConfigsInfo::ConfigEntry> ConfigsInfo::GetEntryDiffFromOther(const ConfigsInfo& second) const {
    std::vector<ConfigEntry> changed = second.Entries;
    std::erase_if(changed, [this](const ConfigEntry& entry) {
        const ConfigEntry* own = GetByName(entry.PackName);
        return own && *own == entry;
    });
    return changed;
}

} // namespace corvane
