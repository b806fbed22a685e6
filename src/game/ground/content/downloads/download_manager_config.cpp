/*
 * Ties the download settings to the field names and the type id of their config record, and
 * registers the class through a static object.
 */
#include "game/ground/content/downloads/download_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

void DownloadManagerConfig::Describe(Fields<DownloadManagerConfig>& f) {
    f.With(ConfigTypeId{1030});
    f("DownloadPacksUrl", &DownloadManagerConfig::DownloadPacksUrl);
    f("StartPacks", &DownloadManagerConfig::StartPacks);
    f("OverrideForIOS", &DownloadManagerConfig::OverrideForIOS);
    f("IOSStartPacks", &DownloadManagerConfig::IOSStartPacks);
    // While this is set, GetStartPacks gives AndroidStartPacks in place of StartPacks, not both
    // together.
    f("OverrideForAndroid", &DownloadManagerConfig::OverrideForAndroid);
    f("AndroidStartPacks", &DownloadManagerConfig::AndroidStartPacks);
    f("MaxRetryCount", &DownloadManagerConfig::MaxRetryCount);
    f("RetryDelay", &DownloadManagerConfig::RetryDelay);
    f("RequestTimeout", &DownloadManagerConfig::RequestTimeout);
}

const Registered<DownloadManagerConfig> registered;

} // namespace corvane
