#pragma once

#include "base/fields/describe.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

// A rule by which a window opens by itself.
struct OpenRuleData {
    int Version = 0;       // A new one starts a new show history.
    uint32_t Priority = 0; // The lower, the sooner.
    SceneObjectLink OpenWindow;
    PresenterConfigLink OpenWindowConfig; // Opens the window instead, if set.
    WindowOpenRuleLinkSafe Rule;
    int MaxShowCount = 1;    // For each version; 0 or less is no limit.
    float SkipTimer = 86400; // The least seconds between two shows.

    static void Describe(Fields<OpenRuleData>& f);

    // The template that the rule opens: its presenter config's, if it names one.
    uint32_t PrefabId() const;
};

} // namespace corvane
