#pragma once

#include "base/bytes.h"
#include "base/fields/enum_info.h"
#include "base/object.h"

#include <filesystem>

namespace corvane {

// Where a reader looks: in the downloaded files and then in the package, or in only one of them.
enum class ConfigsSource { Any = 0, Internal = 1, External = 2 };
CORVANE_ENUM(ConfigsSource, Any, Internal, External)

// Reads the files of the config database, the asset database and the string tables.
class IConfigsReader {
public:
    virtual ~IConfigsReader() = default;

    // A file that is not there is logged, unless `silent`.
    virtual std::optional<Bytes> ReadConfigsData(std::string_view path, bool silent = false,
                                                 ConfigsSource source = ConfigsSource::Any) = 0;
    // A downloaded replacement for a built-in text resource.
    virtual std::optional<std::string> ReadExternalConfigsText(std::string_view path) = 0;
    virtual std::filesystem::path GetExternalCachePath() const = 0;
    // Where this version of the application unpacks its configuration packs.
    virtual std::filesystem::path GetExternalConfigsPath() const = 0;
};

// A reader over two folders: the application's package, with its configs under "Configs/", and a cache that holds one
// folder of downloaded configs for each version of the application.
class JsonConfigBaseReader : public Object, public IConfigsReader {
public:
    // With no cache it reads only the package, as the local server does.
    explicit JsonConfigBaseReader(std::filesystem::path package, std::filesystem::path externalCache = {},
                                  std::string version = {});

    std::optional<Bytes> ReadConfigsData(std::string_view path, bool silent, ConfigsSource source) override;
    std::optional<std::string> ReadExternalConfigsText(std::string_view path) override;
    std::filesystem::path GetExternalCachePath() const override { return _externalCache; }
    std::filesystem::path GetExternalConfigsPath() const override { return _externalCache / _version; }

    // A file of the package.
    std::optional<Bytes> ReadAsset(std::string_view name) const;

private:
    std::optional<Bytes> ReadExternal(std::string_view path) const;

    std::filesystem::path _package;
    std::filesystem::path _externalCache;
    std::string _version;
};

// The reader over the device's own folders.
class PlatformConfigsReader final : public JsonConfigBaseReader {
public:
    PlatformConfigsReader();
};

} // namespace corvane
