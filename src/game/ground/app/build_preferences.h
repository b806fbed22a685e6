#pragma once

#include "game/ground/foundation/launch_settings.h"

// The switches of this build. A launch setting named "Build." and the switch overrides each.
namespace corvane::BuildPreferences {

inline bool HasAndroidVariants() {
    return LaunchSettings::Switch("Build.HasAndroidVariants", false);
}
inline bool AllowDownload() {
    return LaunchSettings::Switch("Build.AllowDownload", false);
}
inline bool HasPacks() {
    return LaunchSettings::Switch("Build.HasPacks", false);
}
inline bool EnableCheckLocalizationKey() {
    return LaunchSettings::Switch("Build.EnableCheckLocalizationKey", false);
}
inline bool AllowBuyInAppStore() {
    return LaunchSettings::Switch("Build.AllowBuyInAppStore", true);
}
inline bool ProfilerSupported() {
    return LaunchSettings::Switch("Build.ProfilerSupported", false);
}

} // namespace corvane::BuildPreferences
