#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"

namespace corvane {

// The rules of one screen.
struct WindowOpenData {
    SceneObjectLinkSafe CheckedWindow;
    std::vector<OpenRuleData> OpenRules;

    static void Describe(Fields<WindowOpenData>& f);
};

// Which screens open without the fader, which may open while a reconnect is due, and which windows open by themselves.
class WindowManagerConfig final : public ManagerConfig<WindowManagerConfig> {
public:
    // A change of screen without the fader. An empty end stands for any screen.
    struct TransitionExcludeInfo {
        SceneObjectLink From;
        SceneObjectLink To;

        static void Describe(Fields<TransitionExcludeInfo>& f);
    };

    std::vector<SceneObjectLink> ExcludeCutoutScreen; // Screens without the filler bars of a cut-out.
    std::vector<TransitionExcludeInfo> TransitionExclusions;
    std::vector<WindowOpenData> OpenWindowsWithRule;
    std::optional<WindowOpenData> OfferwallOpenRule;
    std::vector<SceneObjectLink> BGDExcludedWindows; // Screens that may open while a reconnect is due.
    std::vector<SceneObjectLinkSafe> SkipReloadWindowsByAddon;

    static void Describe(Fields<WindowManagerConfig>& f);

    // No entry of SkipReloadWindowsByAddon names it.
    bool AllowSceneReload(uint32_t window) const;
};

} // namespace corvane
