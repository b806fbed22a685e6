#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// One asset in another's place.
struct ReplacedAsset {
    ObjectLinkSafe Origin;
    ObjectLinkSafe New;

    static void Describe(Fields<ReplacedAsset>& f);
};

// One string key in another's place.
struct ReplacedLocalization {
    std::string Origin;
    std::string New;

    static void Describe(Fields<ReplacedLocalization>& f);
};

// The bundles that a scene needs besides its own while the add-on is on.
struct SceneBundles {
    SceneConfigLinkSafe SceneConfig;
    std::vector<std::string> Bundles;

    static void Describe(Fields<SceneBundles>& f);
};

// A themed variant of the content, for a holiday or an event, that is on while its rule is active.
class AddonConfig final : public ConfigBase {
public:
    bool Enabled = false;      // Stored only: the rule alone decides.
    int Priority = 0;          // Lower comes first, and wins where two replace the same thing.
    RuleConfigLink ActiveRule; // Without one, the add-on is always on.
    std::vector<ReplacedAsset> ReplacedAssets;
    std::vector<ReplacedLocalization> ReplacedLocalization;
    std::string LoadScreen; // The resource path of a loading screen of its own.
    std::vector<corvane::SceneBundles> SceneBundles;

    static void Describe(Fields<AddonConfig>& f);
};

class AddonManagerConfig final : public ManagerConfig<AddonManagerConfig> {
public:
    std::vector<AddonConfigLinkSafe> Addons;

    static void Describe(Fields<AddonManagerConfig>& f);
};

} // namespace corvane
