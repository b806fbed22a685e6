/*
 * Sets up a raid in which one of three platforms can be chosen, as battle options plus a
 * hand-built scene. Platforms, stages and marker buttons are tied together by the same index, 0 to
 * 2, so the counts and numbering in both halves have to change together. The carrier is handed
 * over inactive, and whoever uses the board activates it when the battle is ready.
 */
#pragma once

#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"

namespace corvane {

// A raid on three platforms, 900 to 902 by geometry.
inline GameplayOptions RaidOnThreePlatforms() {
    CarrierDescriptor descriptor;
    descriptor.Platforms.emplace();
    for (int16_t i = 0; i < 3; ++i) {
        PlatformDescriptor platform;
        platform.Index = i;
        // The geometry tells the platforms apart afterwards: 901, for instance, belongs to index
        // 1.
        platform.Geometry = ResourceId(900 + i);
        descriptor.Platforms->push_back(platform);
    }
    GameplayOptions options;
    options.Carrier = descriptor;
    return options;
}

// The carrier of that raid, inactive, with a stage and a marker each and two seconds to choose, and the battle's
// carrier display awake with its hidden panel.
struct ChoiceBoard {
    ChoiceBoard() {
        const Ref<SceneObject> node = SceneObject::Create("carrier");
        node->SetActive(false);
        carrier = node->AddComponent<CarrierBehaviour>();
        std::vector<Ref<PlatformSlot>> slots;
        std::vector<Ref<PlatformComplexityInfo>> markers;
        const Ref<SceneObject> board = SceneObject::Create("markers");
        for (int32_t i = 0; i < 3; ++i) {
            // The stages hang under the inactive carrier and become active along with it. The
            // markers hang under a board of their own, which is active from the start.
            const Ref<PlatformSlot> slot = SceneObject::Create("stage", node)->AddComponent<PlatformSlot>();
            SetField(*slot, "_slotIndex", i);
            slots.push_back(slot);
            const Ref<PlatformComplexityInfo> marker =
                SceneObject::Create("marker", board)->AddComponent<PlatformComplexityInfo>();
            const Ref<ClickableObject> button =
                SceneObject::Create("button", &marker->Node())->AddComponent<ClickableObject>();
            // The button carries the index of its stage, which is what links a click to a
            // platform.
            button->Id = i;
            SetField(*marker, "_clickableObject", button);
            markers.push_back(marker);
        }
        SetField(*carrier, "_slots", slots);
        SetField(*carrier, "_platformComplexityInfos", markers);
        SetField(*carrier, "_choosingTime", 2);
        panel = SceneObject::Create("panel");
        panel->SetActive(false);
        const Ref<SceneObject> hud = SceneObject::Create("hud");
        hud->SetActive(false);
        ui = hud->AddComponent<GameplayCarrierUI>();
        SetField(*ui, "_pvpInfoPanel", panel);
        // The display is activated last, so it already has its panel when it wakes.
        hud->SetActive(true);
    }

    Ref<CarrierBehaviour> carrier;
    Ref<SceneObject> panel;
    Ref<GameplayCarrierUI> ui;
};

} // namespace corvane
