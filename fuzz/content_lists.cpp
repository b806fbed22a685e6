#include "base/log.h"
#include "base/stream/fast_buffer_reader.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/binary_json/binary_convert.h"
#include "game/ground/content/config_packs/configs_info.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/downloads/pack_list.h"

#include <boost/json/value.hpp>

#include <sstream>

// The small formats: the version file, the asset database in both forms, a pack's index, binary JSON and the list
// of packs with their sizes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const ByteSpan input(data, size);
    Guarded([&] { ConfigsInfo::Parse(input); });
    for (const auto read : {&AssetInfo::ReadFrom, &AssetInfo::ReadFromBase64}) {
        Guarded([&] {
            for (FastBufferReader reader(input); reader.Remaining() > 0;)
                read(reader);
        });
    }
    Guarded([&] {
        std::istringstream pack{std::string(AsText(input))};
        AssetPack::ReadIndex(pack, size);
    });
    Guarded([&] { BinaryConvert::Deserialize(input); });
    Guarded([&] { PackList::Parse(AsText(input)).Find("ui"); });
    return 0;
}
