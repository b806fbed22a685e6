#pragma once

#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/model/coop/network/network_manager_config.h"
#include "support/paths.h"

namespace corvane {

// An empty config database holding only the network manager's config, with its defaults, for as long as it lives.
class NetworkConfigs {
public:
    NetworkConfigs() {
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        Config = ResourceSystem::CreateSingleton<NetworkManagerConfig>();
    }
    ~NetworkConfigs() {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
    }
    NetworkConfigs(const NetworkConfigs&) = delete;
    NetworkConfigs& operator=(const NetworkConfigs&) = delete;

    Ptr<NetworkManagerConfig> Config;

private:
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir.Path());
};

} // namespace corvane
