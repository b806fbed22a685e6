#pragma once

#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/configs_reader.h"

namespace corvane {

// Marks a manager's config whose record is not named after its class:
// `f.With(ConfigName{"Butler/ButlerManagerConfig"})`.
struct ConfigName {
    std::string_view Name;
};

// The config database. Callers go through ResourceSystem, which adds the types.
class IConfigManager {
public:
    virtual ~IConfigManager() = default;

    virtual IAssetResolver& Resolver() = 0;

    // An empty record that exists only in memory, in place of any with its id. Without an id it gets its name's.
    virtual Ptr<ConfigBase> Create(const ClassInfo& type, std::string name, std::optional<uint32_t> id = {}) = 0;
    // The same under the class's name, as the record that LoadSingleton gives from now on.
    virtual Ptr<ConfigBase> CreateSingleton(const ClassInfo& type) = 0;

    // Null, with the reason logged, if there is no usable file. `wanted` is only for that message.
    virtual Ptr<ConfigBase> Load(uint32_t id, const std::type_info& wanted) = 0;
    virtual Ptr<ConfigBase> LoadSingleton(const ClassInfo& type) = 0;
};

// Reads each record from its file once and keeps it until the application restarts. Failures are not kept.
class ConfigManager final : public Object, public IConfigManager {
public:
    ConfigManager(Ptr<IAssetResolver> resolver, Ptr<IConfigsReader> configsReader);

    IAssetResolver& Resolver() override { return *_resolver; }
    Ptr<ConfigBase> Create(const ClassInfo& type, std::string name, std::optional<uint32_t> id) override;
    Ptr<ConfigBase> CreateSingleton(const ClassInfo& type) override;
    Ptr<ConfigBase> Load(uint32_t id, const std::type_info& wanted) override;
    Ptr<ConfigBase> LoadSingleton(const ClassInfo& type) override;

private:
    Ptr<ConfigBase> LoadInternal(uint32_t id, const std::type_info& wanted);

    Ptr<IAssetResolver> _resolver;
    Ptr<IConfigsReader> _configsReader;
    std::unordered_map<uint32_t, Ptr<ConfigBase>> _cache;
    std::unordered_map<const ClassInfo*, uint32_t> _singletons;
};

} // namespace corvane
