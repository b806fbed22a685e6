/*
 * Reads and writes the list of packs that belongs to the build, and finds entries by pack name.
 * Entries are kept under their full names, texture format included, while callers ask without it.
 * Find therefore adds the extension that GetSupportedPackExt chooses for the device.
 */
#include "game/ground/content/downloads/pack_list.h"

#include "base/log.h"
#include "game/ground/app/build_preferences.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/utils/string_utils.h"

#include <boost/json.hpp>

namespace corvane {

namespace json = boost::json;

std::string PackFileInfo::ToString() const {
    return "(PackFileInfo){ Name=" + Name + ", Size=" + StringUtils::BytesToString(Size) + ", Crc32=" + Crc32 + " }";
}

std::string_view PackList::GetSupportedPackExt() {
    if (!BuildPreferences::HasAndroidVariants())
        return "";
    // The order decides: the first format that the device lists wins. One that lists both
    // ETC2_RGBA8 and ASTC_RGBA_8x8 gets ".ETC2".
    constexpr std::pair<std::string_view, std::string_view> byPreference[] = {
        {"DXT5", ".DXT"}, {"ETC2_RGBA8", ".ETC2"}, {"PVRTC_RGBA4", ".PVRTC"}, {"ASTC_RGBA_8x8", ".ASTC"}};
    for (const auto& [format, extension] : byPreference) {
        if (std::ranges::count(PlatformTools::Device().Graphics.TextureFormats, format) > 0)
            return extension;
    }
    return ".ETC";
}

PackList PackList::Parse(std::string_view text) {
    PackList list;
    if (text.empty())
        return list;
    Guarded([&] {
        std::string report = "[Downloader] Estimated packs sizes:\n";
        const json::value entries = json::parse(text);
        for (const json::value& entry : entries.as_array()) {
            // Size and Crc32 may be absent and become 0 and an empty text, but a missing Name
            // throws and ends the reading.
            const json::value* size = entry.as_object().if_contains("Size");
            const json::value* crc = entry.as_object().if_contains("Crc32");
            const PackFileInfo info{std::string(entry.at("Name").as_string()), size ? size->to_number<int64_t>() : 0,
                                    crc ? std::string(crc->as_string()) : ""};
            // Of two entries with the same name, the later one stays.
            list._packsInfos[info.Name] = info;
            report += Args("- {0}\n", info);
        }
        Log::Write(LogLevel::Info, report);
    });
    return list;
}

std::string PackList::ToJson(const std::vector<PackFileInfo>& packs) {
    json::array entries;
    for (const PackFileInfo& pack : packs)
        entries.push_back(json::object{{"Name", pack.Name}, {"Size", pack.Size}, {"Crc32", pack.Crc32}});
    return json::serialize(entries);
}

const PackFileInfo* PackList::Find(const std::string& packName) const {
    // On a device with ".ETC2", "ui.hd" is looked up as "ui.hd.ETC2".
    const auto found = _packsInfos.find(packName + std::string(GetSupportedPackExt()));
    return found == _packsInfos.end() ? nullptr : &found->second;
}

} // namespace corvane
