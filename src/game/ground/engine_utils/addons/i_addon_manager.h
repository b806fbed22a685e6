#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class AddonConfig;
class SceneConfig;

// One configured add-on and whether its rule has it on now.
class IAddonData {
public:
    virtual ~IAddonData() = default;
    virtual const Ptr<AddonConfig>& Config() const = 0;
    virtual bool Active() const = 0;
};

// Puts the active add-ons into effect: their assets and string keys in the place of others, their bundles beside a
// scene's, their loading screen.
class IAddonManager : public IManager {
public:
    // Takes up the add-ons that are active now, and lets the others go.
    virtual void Apply() = 0;
    // In the add-ons' order, then the order of their lists; repeats stay.
    virtual std::vector<std::string> GetRequiredBundles(ConfigId<SceneConfig> sceneConfig) const = 0;
    // As of the last Apply. The invalid id needs no add-on, so it is always loaded.
    virtual bool IsLoaded(ConfigId<AddonConfig> configId) const = 0;
    // As of now.
    virtual bool IsActive(ConfigId<AddonConfig> configId) const = 0;
    // Whether Apply would now take up another set.
    virtual bool HasChanges() const = 0;
    virtual std::string GetLoadScreen(std::string_view defaultScreen) const = 0;
};

} // namespace corvane
