/*
 * Looks files up in the downloaded folder and in the package, and turns failed reads into empty
 * results. ReadConfigsData tries the sources that its argument allows, downloaded first, and logs
 * only when none of them delivers. ReadExternalConfigsText has no such fallback to the package.
 */
#include "game/ground/content/configs/configs_reader.h"

#include "base/files.h"
#include "base/log.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane {
namespace {

// A file that cannot be read counts as absent, so that the other source gets its turn.
template <class Read>
auto OrNothing(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<Bytes> ReadInside(const std::filesystem::path& folder, std::string_view name) {
    // TryRead has an empty result of its own, so OrNothing yields an optional within an optional,
    // which value_or flattens. Inside is called within the lambda so that an Error from it also
    // counts as an absent file.
    return OrNothing([&] { return Files::TryRead(Files::Inside(folder, name)); }).value_or(std::nullopt);
}

} // namespace

JsonConfigBaseReader::JsonConfigBaseReader(std::filesystem::path package, std::filesystem::path externalCache,
                                           std::string version)
    : _package(std::move(package)), _externalCache(std::move(externalCache)), _version(std::move(version)) {}

std::optional<Bytes> JsonConfigBaseReader::ReadConfigsData(std::string_view path, bool silent, ConfigsSource source) {
    std::optional<Bytes> data;
    // Any passes both tests, Internal fails this one and External fails the next.
    if (source != ConfigsSource::Internal)
        data = ReadExternal(path);
    if (!data && source != ConfigsSource::External)
        data = ReadAsset("Configs/" + std::string(path));
    if (!data && !silent)
        Log::Error("[JsonConfigBaseReader] Can't read file \"{0}\", source={1}", path, source);
    return data;
}

std::optional<std::string> JsonConfigBaseReader::ReadExternalConfigsText(std::string_view path) {
    if (_externalCache.empty())
        return std::nullopt;
    // The prefix is optional: paths with and without it lead to the same downloaded file.
    if (path.starts_with(ResourceSystem::ResourcesPath))
        path.remove_prefix(ResourceSystem::ResourcesPath.size());
    return OrNothing([&] { return Files::ReadText(Files::Inside(GetExternalConfigsPath(), path)); });
}

std::optional<Bytes> JsonConfigBaseReader::ReadAsset(std::string_view name) const {
    return ReadInside(_package, name);
}

std::optional<Bytes> JsonConfigBaseReader::ReadExternal(std::string_view path) const {
    // With an empty cache path the joined path would be the bare version, relative to the working
    // directory.
    return _externalCache.empty() ? std::nullopt : ReadInside(GetExternalConfigsPath(), path);
}

PlatformConfigsReader::PlatformConfigsReader()
    : JsonConfigBaseReader(PlatformTools::GetApkPath(), PlatformTools::GetNoBackupPath() / "Configs",
                           PlatformTools::Application().Version) {}

} // namespace corvane
