/*
 * Gives the field system the names under which the window configuration's records are read, and
 * answers two questions about the loaded data. Each Describe ties stored names to members, with
 * WindowManagerConfig holding the other records in its lists. PrefabId and AllowSceneReload then
 * work on the filled members alone and change nothing.
 */
#include "game/ground/windows/window_manager_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/windows/presenter_config.h"

namespace corvane {

// The three records stand in their lists behind a presence flag each.
void OpenRuleData::Describe(Fields<OpenRuleData>& f) {
    f.With(StoredWithPresence{});
    f("Version", &OpenRuleData::Version);
    f("Priority", &OpenRuleData::Priority);
    f("OpenWindow", &OpenRuleData::OpenWindow);
    f("OpenWindowConfig", &OpenRuleData::OpenWindowConfig);
    f("Rule", &OpenRuleData::Rule).Required();
    f("MaxShowCount", &OpenRuleData::MaxShowCount);
    f("SkipTimer", &OpenRuleData::SkipTimer);
}

// OpenWindowConfig wins when both links are set: the id of its prefab is returned and OpenWindow
// is not looked at.
uint32_t OpenRuleData::PrefabId() const {
    return OpenWindowConfig ? PresenterConfigExtensions::GetPrefab(OpenWindowConfig).Id : OpenWindow.ConfigId();
}

void WindowOpenData::Describe(Fields<WindowOpenData>& f) {
    f.With(StoredWithPresence{});
    f("CheckedWindow", &WindowOpenData::CheckedWindow).Required();
    f("OpenRules", &WindowOpenData::OpenRules);
}

void WindowManagerConfig::TransitionExcludeInfo::Describe(Fields<TransitionExcludeInfo>& f) {
    f.With(StoredWithPresence{});
    f("From", &TransitionExcludeInfo::From);
    f("To", &TransitionExcludeInfo::To);
}

void WindowManagerConfig::Describe(Fields<WindowManagerConfig>& f) {
    f.With(ConfigTypeId{1090});
    f("ExcludeCutoutScreen", &WindowManagerConfig::ExcludeCutoutScreen);
    f("TransitionExclusions", &WindowManagerConfig::TransitionExclusions);
    f("OpenWindowsWithRule", &WindowManagerConfig::OpenWindowsWithRule);
    f("OfferwallOpenRule", &WindowManagerConfig::OfferwallOpenRule);
    f("BGDExcludedWindows", &WindowManagerConfig::BGDExcludedWindows);
    f("SkipReloadWindowsByAddon", &WindowManagerConfig::SkipReloadWindowsByAddon);
}

const Registered<WindowManagerConfig> registered;

// Compares config ids, so an empty list lets every window reload the scene. With entries 7 and 9,
// window 7 gives false and window 8 gives true.
bool WindowManagerConfig::AllowSceneReload(uint32_t window) const {
    return std::ranges::none_of(SkipReloadWindowsByAddon,
                                [&](const SceneObjectLinkSafe& link) { return link.ConfigId() == window; });
}

} // namespace corvane
