/*
 * Builds the lines of the premium feature list and takes them down again. Both UpdateFeatures
 * overloads clear the caller's list, read the features from PremiumManagerConfig and hand them to
 * AddFeatureItem, which spawns a line, fills it through SetData and appends it. The caller owns
 * the list, and nothing here remembers the lines otherwise, so the same vector must come back for
 * the next update or for ClearFeatures.
 */
#include "game/presentation/kit/rewards/pending_views.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/mechanics/premium_manager_config.h"

namespace corvane {
namespace {

const Registered<PremiumFeatureItem> registeredFeature;

} // namespace

void PremiumFeatureItem::Describe(Fields<PremiumFeatureItem>& f) {
    f("FeatureText", &PremiumFeatureItem::FeatureText);
    f("TextColorBig", &PremiumFeatureItem::TextColorBig);
    f("TextFontBig", &PremiumFeatureItem::TextFontBig);
    f("Icon", &PremiumFeatureItem::Icon);
    f("_highlighter", &PremiumFeatureItem::_highlighter);
}

void PremiumFeatureItem::SetData(const PremiumFeature& feature, bool highlightSpecial) {
    if (FeatureText)
        FeatureText->SetText(Localized(feature.Title, "#" + TextColorBig.ToHexRgb(), TextFontBig));
    if (Icon && feature.Icon)
        Icon->SetSprite(feature.Icon.Config());
    // Set in both directions, so a line reused from the pool loses a highlight left from its
    // earlier use.
    if (_highlighter)
        _highlighter->SetActive(highlightSpecial && feature.Special);
}

void PremiumFeatureItem::AddFeatureItem(const SceneObjectLink& prefab, const Ref<SceneObject>& container,
                                        std::vector<Ref<SceneObject>>& featureList, const PremiumFeature& feature,
                                        bool highlightSpecial) {
    // The id is checked before the link is resolved; an unset prefab adds no line.
    const Ref<SceneObject> original = prefab.Id().Valid() ? prefab.Config() : nullptr;
    if (!original || !container)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> line = SpawnOrInstantiate(pool, original, container);
    if (!line)
        return;
    // A prefab without this component still goes into the list, so that ClearFeatures can remove
    // its line later.
    if (const Ref<PremiumFeatureItem> item = line->GetComponent<PremiumFeatureItem>())
        item->SetData(feature, highlightSpecial);
    featureList.push_back(line);
}

void PremiumFeatureItem::ClearFeatures(std::vector<Ref<SceneObject>>& featureList) {
    // The list is emptied before the first line is given back, so the caller's vector never holds
    // a line that has already gone to the pool. The loop runs over the old contents.
    for (const Ref<SceneObject>& line : std::exchange(featureList, {}))
        if (line)
            DestroyOrMoveToPool(line);
}

void PremiumFeatureItem::UpdateFeatures(const SceneObjectLink& prefab, const Ref<SceneObject>& container,
                                        std::vector<Ref<SceneObject>>& featureList, bool highlightSpecial) {
    // Cleared before the config is checked: without a config the list ends up empty instead of
    // keeping old lines.
    ClearFeatures(featureList);
    const Ptr<PremiumManagerConfig>& config = PremiumManagerConfig::Instance();
    if (!config)
        return;
    for (const PremiumFeature& feature : config->PremiumFeatures)
        AddFeatureItem(prefab, container, featureList, feature, highlightSpecial);
}

void PremiumFeatureItem::UpdateFeatures(const SceneObjectLink& prefab, const Ref<SceneObject>& verdiumContainer,
                                        const Ref<SceneObject>& overdriveContainer,
                                        std::vector<Ref<SceneObject>>& featureList, bool highlightSpecial) {
    ClearFeatures(featureList);
    const Ptr<PremiumManagerConfig>& config = PremiumManagerConfig::Instance();
    if (!config)
        return;
    // Pointers into the config's own vector, used only during this call.
    std::vector<const PremiumFeature*> verdium;
    std::vector<const PremiumFeature*> overdrive;
    // Every group other than Overdrive lands in verdium. Features A (Overdrive), B (another group)
    // and C (Overdrive) give B in one list and A, C in the other, so featureList ends as B, A, C
    // and not in config order.
    for (const PremiumFeature& feature : config->PremiumFeatures)
        (feature.Group == PremiumFeatureGroup::Overdrive ? overdrive : verdium).push_back(&feature);
    if (verdiumContainer)
        verdiumContainer->SetActive(!verdium.empty());
    if (overdriveContainer)
        overdriveContainer->SetActive(!overdrive.empty());
    for (const PremiumFeature* feature : verdium)
        AddFeatureItem(prefab, verdiumContainer, featureList, *feature, highlightSpecial);
    for (const PremiumFeature* feature : overdrive)
        AddFeatureItem(prefab, overdriveContainer, featureList, *feature, highlightSpecial);
}

} // namespace corvane
