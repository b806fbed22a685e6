/*
 * Describes a stage's background as data and answers two needs from it: the border colours for a
 * complexity, and the loading ahead of play. The preload reads the flat background, then hands
 * each layer template and the foreground to its own controller's routine.
 */
#include "game/model/missions/background/stage_background_params_config.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_3d_controller.h"

namespace corvane {

void BorderColor::Describe(Fields<BorderColor>& f) {
    f("Complexity", &BorderColor::Complexity);
    f("Back", &BorderColor::Back);
    f("Front", &BorderColor::Front);
}

void StageBackgroundParamsConfig::Describe(Fields<StageBackgroundParamsConfig>& f) {
    f.With(ConfigTypeId{304});
    f("Background", &StageBackgroundParamsConfig::Background);
    f("BackgroundSpeed", &StageBackgroundParamsConfig::BackgroundSpeed);
    f("BackgroundNew", &StageBackgroundParamsConfig::BackgroundNew);
    f("Layers", &StageBackgroundParamsConfig::Layers);
    f("Foreground", &StageBackgroundParamsConfig::Foreground);
    f("MaxOffset", &StageBackgroundParamsConfig::MaxOffset);
    f("MaxSpeed", &StageBackgroundParamsConfig::MaxSpeed);
    f("OffsetSmoothTime", &StageBackgroundParamsConfig::OffsetSmoothTime);
    f("Invert", &StageBackgroundParamsConfig::Invert);
    f("GlobalLight", &StageBackgroundParamsConfig::GlobalLight);
    f("AmbientColor", &StageBackgroundParamsConfig::AmbientColor);
    f("FogConfig", &StageBackgroundParamsConfig::FogConfig);
    f("ShadowColor", &StageBackgroundParamsConfig::ShadowColor);
    f("RimColor", &StageBackgroundParamsConfig::RimColor);
    f("BorderColors", &StageBackgroundParamsConfig::BorderColors);
}

// Takes the entry with the highest complexity that does not exceed the one asked for. With entries
// at 0, 2 and 5, a request for 3 gets the entry at 2. Order in the list does not matter, except
// that the first of two equal entries wins; empty entries are skipped.
void StageBackgroundParamsConfig::GetBorderColor(MissionComplexity complexity, Color& back, Color& front) const {
    const corvane::BorderColor* best = nullptr;
    if (BorderColors)
        for (const std::optional<corvane::BorderColor>& entry : *BorderColors)
            if (entry && static_cast<int32_t>(entry->Complexity) <= static_cast<int32_t>(complexity) &&
                (!best || static_cast<int32_t>(entry->Complexity) > static_cast<int32_t>(best->Complexity)))
                best = &*entry;
    if (best) {
        back = best->Back;
        front = best->Front;
        return;
    }
    // Reached when there is no list or all its entries lie above the requested complexity.
    // MechanicConfig must be available by then, as it is dereferenced without a check.
    const MechanicConfig& mechanics = *MechanicConfig::Instance();
    back = mechanics.BorderBackColor;
    front = mechanics.BorderFrontColor;
}

Routine StageBackgroundParamsConfig::PreloadEnumerator() const {
    // The flat background is made as play begins, from this config alone: read here, its sky is among what the
    // battle's loading reaches, and is on the display before the first frame of play draws it.
    if (BackgroundNew)
        (void)BackgroundNew.Config();
    // Gathers layers and foreground in one list of one link type, so that the loop below treats
    // them alike; the foreground comes last.
    std::vector<SceneObjectLink> templates;
    if (Layers)
        for (const SceneObjectLinkSafe& layer : *Layers)
            templates.emplace_back(layer);
    templates.push_back(Foreground);
    for (const SceneObjectLink& link : templates) {
        const Ref<SceneObject> prefab = link.Config();
        // An unset foreground ends up here too and is passed over.
        if (!prefab)
            continue;
        // The routine runs on the template's own component, before any instance exists, so it must
        // not rely on what OnCreate sets up.
        if (const Ref<StageBackground3DController> controller = prefab->GetComponent<StageBackground3DController>())
            co_yield controller->PreloadEnumerator();
    }
}

const Registered<StageBackgroundParamsConfig> registered;

} // namespace corvane
