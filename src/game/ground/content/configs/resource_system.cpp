/*
 * Holds one config manager per thread and fills a resolver with the names and ids of the asset
 * database. LoadDatabase registers the entries of the bytes that ReadDatabase chose, which are the
 * downloaded ones if they parse to the end. Lookups by id go through the thread's manager, so they
 * resolve nothing on a thread where SetConfigs has not been called.
 */
#include "game/ground/content/configs/resource_system.h"

#include "base/log.h"
#include "base/stream/fast_buffer_reader.h"

#include <chrono>

namespace corvane {
namespace {

thread_local Ptr<IConfigManager> current;

// A trial run that discards the entries. Parsing everything before the first Register keeps a file
// damaged halfway from leaving half its names in the resolver.
bool IsWholeDatabase(ByteSpan data) {
    try {
        for (FastBufferReader stream(data); stream.Remaining() > 0;)
            AssetInfo::ReadFrom(stream);
        return true;
    } catch (const FormatError& error) {
        Log::Error("[AssetResolver] The downloaded asset database is damaged: {0}", error);
        return false;
    }
}

// A damaged download must not end every start before the next update can replace it.
std::optional<Bytes> ReadDatabase(IConfigsReader& reader) {
    constexpr std::string_view file = ResourceSystem::DatabaseFileName;
    // Silent, since a missing download leads to a second read that logs for itself.
    std::optional<Bytes> downloaded = reader.ReadConfigsData(file, true, ConfigsSource::External);
    if (!downloaded)
        return reader.ReadConfigsData(file);
    // The source must be Internal here: Any would pick up the same damaged download again.
    return IsWholeDatabase(*downloaded) ? std::move(downloaded)
                                        : reader.ReadConfigsData(file, false, ConfigsSource::Internal);
}

} // namespace

const Ptr<IConfigManager>& ResourceSystem::Configs() {
    return current;
}

void ResourceSystem::SetConfigs(Ptr<IConfigManager> configs) {
    current = std::move(configs);
}

void ResourceSystem::LoadDatabase(IAssetResolver& resolver, IConfigsReader& configsReader) {
    Log::Info("[AssetResolver] Read Asset Database...");
    const auto start = std::chrono::steady_clock::now();
    const std::optional<Bytes> data = ReadDatabase(configsReader);
    // The resolver is left as it was; the start goes on without the names.
    if (!data)
        return;

    int count = 0;
    for (FastBufferReader stream(*data); stream.Remaining() > 0; ++count) {
        AssetInfo info = AssetInfo::ReadFrom(stream);
        resolver.Register(std::move(info.Name), info.Id);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    Log::Info("[AssetResolver] Loaded {0} items in {1}", count, TimeSpan::FromSeconds(elapsed.count()));
}

const std::string* ResourceSystem::ResolveId(uint32_t id) {
    return current ? current->Resolver().ResolveId(id) : nullptr;
}

// An id without a known path still gets a printable name: 42 becomes "42".
std::string ResourceSystem::NameOf(uint32_t id) {
    const std::string* path = ResolveId(id);
    return path ? *path : std::to_string(id);
}

} // namespace corvane
