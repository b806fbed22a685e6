/*
 * Keeps the configured add-ons sorted by priority and lets those that are active replace assets
 * and localization keys. LoadAddons builds the list, Apply makes the replacements and notes the
 * applied config ids in _loaded, and HasChanges compares that note with what is active now. The
 * bundle and load-screen queries ask the rules afresh, so their answers can differ from what the
 * last Apply put in place. Apply works on the list and the asset manager that LoadAddons stores,
 * so loading comes first.
 */
#include "game/model/mechanics/addons/addon_manager.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/rules/rule_config.h"

#include <algorithm>

namespace corvane {

bool AddonData::Active() const {
    if (!_ruled)
        return true;
    return _rule && _rule->State() == RuleState::Active;
}

void AddonManager::Declare(Dependencies& needs) {
    needs.Require<IRuleManager>();
    needs.Inject(_assetManager, "_assetManager");
}

void AddonManager::Init(IContainer& container, Action ready) {
    LoadAddons(container.GetOptional<IRuleManager>(), _assetManager);
    ready();
}

void AddonManager::LoadAddons(Ref<IRuleManager> rules, Ref<IAssetManager> assets) {
    _ruleManager = std::move(rules);
    _assetManager = std::move(assets);
    _addons.clear();
    std::vector<Ptr<AddonConfig>> configs;
    for (const AddonConfigLinkSafe& link : AddonManagerConfig::Instance()->Addons)
        configs.push_back(link.Config());
    // The sort is stable because Apply settles ties by position: priorities 5, 1, 5 give the
    // second entry, then the first, then the third.
    std::ranges::stable_sort(configs, {}, [](const Ptr<AddonConfig>& config) { return config->Priority; });
    for (const Ptr<AddonConfig>& config : configs) {
        const bool namesRule = config->ActiveRule.Id().Id != 0;
        const Ref<IRuleData> rule = _ruleManager ? _ruleManager->Rule(config->ActiveRule.Id()) : nullptr;
        // The flag tells an unknown rule from one that cannot be asked. If the manager is there
        // but has no such rule, it is false and the add-on is on; if a rule is named and there is
        // no manager, it is true without data and the add-on stays off.
        _addons.push_back(Make<AddonData>(config, rule, rule || (namesRule && !_ruleManager)));
    }
}

void AddonManager::OnShutdown() {
    _addons.clear();
    _loaded.clear();
}

std::vector<Ptr<IAddonData>> AddonManager::ActiveAddons() const {
    std::vector<Ptr<IAddonData>> active;
    std::ranges::copy_if(_addons, std::back_inserter(active),
                         [](const Ptr<IAddonData>& addon) { return addon->Active(); });
    return active;
}

void AddonManager::Apply() {
    const Ref<IStringManager> strings = AppController::String();
    _loaded.clear();
    // Old replacements go first, or the IsReplacedId test below would still find them and block
    // the add-ons of this run.
    _assetManager->ClearReplacedId();
    if (strings)
        strings->ClearReplacedKeys();
    // The first to claim an asset or a key keeps it: the lowest priority value, and within it the first entry.
    for (const Ptr<IAddonData>& addon : ActiveAddons()) {
        const AddonConfig& config = *addon->Config();
        for (const ReplacedAsset& replaced : config.ReplacedAssets) {
            if (!_assetManager->IsReplacedId(replaced.Origin.ConfigId()))
                _assetManager->ReplaceId(replaced.Origin.ConfigId(), replaced.New.ConfigId());
        }
        for (const ReplacedLocalization& replaced : config.ReplacedLocalization) {
            if (strings && !strings->IsReplacedKey(replaced.Origin))
                strings->ReplaceKey(replaced.Origin, replaced.New);
        }
        _loaded.insert(config.ConfigId());
    }
}

std::vector<std::string> AddonManager::GetRequiredBundles(ConfigId<SceneConfig> sceneConfig) const {
    std::vector<std::string> bundles;
    for (const Ptr<IAddonData>& addon : ActiveAddons()) {
        for (const SceneBundles& scene : addon->Config()->SceneBundles) {
            if (scene.SceneConfig.Id() == sceneConfig)
                bundles.insert(bundles.end(), scene.Bundles.begin(), scene.Bundles.end());
        }
    }
    return bundles;
}

bool AddonManager::IsLoaded(ConfigId<AddonConfig> configId) const {
    // The invalid id stands for no add-on, which needs no loading. IsActive makes no such
    // exception.
    return configId == ConfigId<AddonConfig>::Invalid || _loaded.contains(configId.Id);
}

bool AddonManager::IsActive(ConfigId<AddonConfig> configId) const {
    return std::ranges::any_of(_addons, [&](const Ptr<IAddonData>& addon) {
        return addon->Config()->ConfigId() == configId.Id && addon->Active();
    });
}

bool AddonManager::HasChanges() const {
    size_t active = 0;
    for (const Ptr<IAddonData>& addon : ActiveAddons()) {
        ++active;
        if (!_loaded.contains(addon->Config()->ConfigId()))
            return true;
    }
    // The loop finds add-ons that were switched on; the count finds those switched off. With 1 and
    // 2 loaded and only 1 active, nothing is missing from _loaded, but 1 differs from 2.
    return active != _loaded.size();
}

std::string AddonManager::GetLoadScreen(std::string_view defaultScreen) const {
    for (const Ptr<IAddonData>& addon : ActiveAddons()) {
        if (!addon->Config()->LoadScreen.empty())
            return addon->Config()->LoadScreen;
    }
    return std::string(defaultScreen);
}

} // namespace corvane
