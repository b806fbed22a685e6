/*
 * Names the stored fields of the add-on settings, from single replacements up to the list of
 * add-ons, and registers the two config types.
 */
#include "game/ground/engine_utils/addons/addon_config.h"

#include "base/fields/fields.h"

namespace corvane {

void ReplacedAsset::Describe(Fields<ReplacedAsset>& f) {
    f("Origin", &ReplacedAsset::Origin).Required();
    f("New", &ReplacedAsset::New).Required();
}

// Unlike the links of ReplacedAsset, neither key is required, so an entry may leave one out and it
// then stays an empty string.
void ReplacedLocalization::Describe(Fields<ReplacedLocalization>& f) {
    f("Origin", &ReplacedLocalization::Origin);
    f("New", &ReplacedLocalization::New);
}

void SceneBundles::Describe(Fields<SceneBundles>& f) {
    // A bundle list means nothing without its scene, so the scene is required and the list is not.
    f("SceneConfig", &SceneBundles::SceneConfig).Required();
    f("Bundles", &SceneBundles::Bundles);
}

void AddonConfig::Describe(Fields<AddonConfig>& f) {
    f.With(ConfigTypeId{1046});
    f("Enabled", &AddonConfig::Enabled);
    f("Priority", &AddonConfig::Priority);
    f("ActiveRule", &AddonConfig::ActiveRule);
    f("ReplacedAssets", &AddonConfig::ReplacedAssets);
    f("ReplacedLocalization", &AddonConfig::ReplacedLocalization);
    f("LoadScreen", &AddonConfig::LoadScreen);
    f("SceneBundles", &AddonConfig::SceneBundles);
}

void AddonManagerConfig::Describe(Fields<AddonManagerConfig>& f) {
    f.With(ConfigTypeId{1047});
    f("Addons", &AddonManagerConfig::Addons);
}

const Registered<AddonConfig, AddonManagerConfig> registered;

} // namespace corvane
