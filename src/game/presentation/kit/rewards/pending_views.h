#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

#include <vector>

namespace corvane {

// Pieces of the premium popup and the events that the reward entries fill once those screens exist. Until then an
// entry's template leaves them out, and what would fill one says so.

class Image;
class Label;
struct PremiumFeature;

// One line of what the premium subscription gives, and the lists of them that the premium windows build.
class PremiumFeatureItem final : public Component {
public:
    Ref<Label> FeatureText;
    // The title's key words are written in this colour and size, its two variables.
    Color TextColorBig = Color::White;
    int32_t TextFontBig = 22;
    Ref<corvane::Image> Icon;

    static void Describe(Fields<PremiumFeatureItem>& f);

    void SetData(const PremiumFeature& feature, bool highlightSpecial);

    // Every configured feature, in order, under one container.
    static void UpdateFeatures(const SceneObjectLink& prefab, const Ref<SceneObject>& container,
                               std::vector<Ref<SceneObject>>& featureList, bool highlightSpecial);
    // The two groups apart; a container whose group is empty is hidden.
    static void UpdateFeatures(const SceneObjectLink& prefab, const Ref<SceneObject>& verdiumContainer,
                               const Ref<SceneObject>& overdriveContainer, std::vector<Ref<SceneObject>>& featureList,
                               bool highlightSpecial);
    static void AddFeatureItem(const SceneObjectLink& prefab, const Ref<SceneObject>& container,
                               std::vector<Ref<SceneObject>>& featureList, const PremiumFeature& feature,
                               bool highlightSpecial);
    static void ClearFeatures(std::vector<Ref<SceneObject>>& featureList);

private:
    Ref<SceneObject> _highlighter;
};

} // namespace corvane
