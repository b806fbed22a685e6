#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

class DownloadManagerConfig final : public ManagerConfig<DownloadManagerConfig> {
public:
    // {VERSION}, {PLATFORM}, {NAME}, {EXT} and {BASE_DPI} are filled in. One that begins with a slash lies on the
    // server that the launch setting "Server.Url" names.
    std::string DownloadPacksUrl = "https://packs.example/wexa/bundles/{VERSION}/{PLATFORM}/pack.{VARIANT}";
    std::vector<std::string> StartPacks;
    bool OverrideForIOS = false;
    std::vector<std::string> IOSStartPacks;
    bool OverrideForAndroid = false;
    std::vector<std::string> AndroidStartPacks;

    // For the configuration packs. Times are in seconds.
    int MaxRetryCount = 3;
    int RetryDelay = 3;
    int RequestTimeout = 30;

    static void Describe(Fields<DownloadManagerConfig>& f);

    const std::vector<std::string>& GetStartPacks() const {
        return OverrideForAndroid ? AndroidStartPacks : StartPacks;
    }
};

} // namespace corvane
