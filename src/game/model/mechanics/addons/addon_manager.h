#pragma once

#include "game/ground/app/manager_types.h"
#include "game/ground/engine_utils/addons/addon_config.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"

#include <set>

namespace corvane {

class IRuleData;

class AddonData final : public Object, public IAddonData {
public:
    // No rule data: the rule is empty or unknown, and the add-on is on. `ruled` without rule data keeps it off: a
    // rule that nobody can ask yet is not taken for an unknown one.
    AddonData(Ptr<AddonConfig> config, Ref<IRuleData> rule, bool ruled)
        : _config(std::move(config)), _rule(std::move(rule)), _ruled(ruled) {}
    AddonData(Ptr<AddonConfig> config, Ref<IRuleData> rule)
        : AddonData(std::move(config), rule, static_cast<bool>(rule)) {}

    const Ptr<AddonConfig>& Config() const override { return _config; }
    bool Active() const override;

private:
    Ptr<AddonConfig> _config;
    Ref<IRuleData> _rule;
    bool _ruled; // Rule data that has gone since switches the add-on off, not on for good.
};

class AddonManager final : public Object, public IAddonManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    void Apply() override;
    std::vector<std::string> GetRequiredBundles(ConfigId<SceneConfig> sceneConfig) const override;
    bool IsLoaded(ConfigId<AddonConfig> configId) const override;
    bool IsActive(ConfigId<AddonConfig> configId) const override;
    bool HasChanges() const override;
    std::string GetLoadScreen(std::string_view defaultScreen) const override;

    // Takes up the configured add-ons, each with the state of its rule among these. Init does so with the
    // container's.
    void LoadAddons(Ref<IRuleManager> rules, Ref<IAssetManager> assets);

    // In priority order, evaluated afresh.
    std::vector<Ptr<IAddonData>> ActiveAddons() const;

private:
    Ref<IAssetManager> _assetManager;
    Ref<IRuleManager> _ruleManager;
    std::vector<Ptr<IAddonData>> _addons; // By priority.
    std::set<uint32_t> _loaded;
};

} // namespace corvane
