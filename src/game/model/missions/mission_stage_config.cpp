/*
 * Binds the stage, background and carrier configs to their stored field names, draws a stage
 * background by weight, and turns a mission's own carrier into a descriptor. A draw starts in
 * GetRandomBackground, which sums the weights, and goes on to BackgroundAt, which walks the items
 * until it finds the one that was hit. Both take their items from WeightedBackgrounds, which
 * checks the conditions anew on each call, so the sum and the walk agree as long as no condition
 * changes between them.
 */
#include "game/model/missions/mission_stage_config.h"

#include "base/fields/fields.h"
#include "base/fields/localization_string.h"
#include "base/math/random.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

void BackgroundStatItem::Describe(Fields<BackgroundStatItem>& f) {
    f.With(StoredWithPresence{});
    f("Background", &BackgroundStatItem::Background);
    f("Weight", &BackgroundStatItem::Weight);
}

void BackgroundStat::Describe(Fields<BackgroundStat>& f) {
    f.With(StoredWithPresence{});
    f("Condition", &BackgroundStat::Condition);
    f("Items", &BackgroundStat::Items);
}

void MissionStageConfig::Describe(Fields<MissionStageConfig>& f) {
    using M = MissionStageConfig;
    f.With(ConfigTypeId{301});
    f("Title", &M::Title).With(LocalizationString{});
    f("Description", &M::Description).With(LocalizationString{});
    f("EnableParallax", &M::EnableParallax);
    f("BackgroundParams", &M::BackgroundParams);
    f("FogConfig", &M::FogConfig);
    f("UseFogFromBackgroundParams", &M::UseFogFromBackgroundParams);
    f("BackgroundStats", &M::BackgroundStats);
    f("Length", &M::Length);
    f("ForceLength", &M::ForceLength);
    f("ShipPrefabs", &M::ShipPrefabs);
    f("ObjectPrefabs", &M::ObjectPrefabs);
    f("Ships", &M::Ships);
    f("Objects", &M::Objects);
    f("WayPoints", &M::WayPoints);
    f("TriggersCustomEvent", &M::TriggersCustomEvent);
    f("TriggersBossVersus", &M::TriggersBossVersus);
    f("TriggersBossFight", &M::TriggersBossFight);
    f("TriggersCustomZone", &M::TriggersCustomZone);
    f("TriggersTutorialZone", &M::TriggersTutorialZone);
    f("PreloadPrefabs", &M::PreloadPrefabs);
    f("ShipCount", &M::ShipCount);
    f("DebugStartPosition", &M::DebugStartPosition);
}

// A list that is already there keeps its entries, so calling this again changes nothing.
void MissionStageConfig::CheckArrays() {
    CheckArray(ShipPrefabs);
    CheckArray(ObjectPrefabs);
    CheckArray(Ships);
    CheckArray(Objects);
    CheckArray(TriggersCustomEvent);
    CheckArray(TriggersBossVersus);
    CheckArray(TriggersBossFight);
    CheckArray(TriggersCustomZone);
    CheckArray(TriggersTutorialZone);
}

// The pointers lead to the config's own items, so use them before BackgroundStats changes or the
// config goes away.
std::vector<const BackgroundStatItem*> MissionStageConfig::WeightedBackgrounds() const {
    std::vector<const BackgroundStatItem*> items;
    for (const BackgroundStat& stat : OrEmpty(BackgroundStats)) {
        if (!stat.Condition || !stat.Condition->Check())
            continue;
        for (const BackgroundStatItem& item : OrEmpty(stat.Items)) {
            // Dropping zero and negative weights keeps the sum from falling below zero and gives
            // each listed item at least one draw.
            if (item.Weight > 0)
                items.push_back(&item);
        }
    }
    return items;
}

// With weights 3 and 5, draws 0 to 2 pick the first item. A draw of 6 is not below 3, becomes 3,
// and is below 5, so it picks the second.
StageBackgroundParamsConfigLink MissionStageConfig::BackgroundAt(int64_t draw) const {
    for (const BackgroundStatItem* item : WeightedBackgrounds()) {
        if (draw < item->Weight)
            return item->Background;
        draw -= item->Weight;
    }
    // Reached when no item qualifies or when the draw is not below the sum of the weights.
    return {};
}

StageBackgroundParamsConfigLink MissionStageConfig::GetRandomBackground(Random& random) const {
    int64_t total = 0;
    for (const BackgroundStatItem* item : WeightedBackgrounds())
        total += item->Weight;
    // The listed weights are all positive, so a zero sum means that there are no items. It must
    // return here, as the remainder below cannot divide by zero.
    if (total == 0)
        return {};
    // The weights are 32-bit each, so their sum may pass what an int holds.
    return BackgroundAt(static_cast<int64_t>(random.NextUInt64() % static_cast<uint64_t>(total)));
}

void MissionPlatformConfig::Describe(Fields<MissionPlatformConfig>& f) {
    f("Geometry", &MissionPlatformConfig::Geometry);
    f("Stats", &MissionPlatformConfig::Stats);
    f("Turrets", &MissionPlatformConfig::Turrets);
}

void MissionCarrierConfig::Describe(Fields<MissionCarrierConfig>& f) {
    f("Platforms", &MissionCarrierConfig::Platforms);
    f("TurretsLevel", &MissionCarrierConfig::TurretsLevel);
}

// An absent platform list gives no carrier, while an empty one gives a carrier with an empty list.
std::optional<CarrierDescriptor> MissionCarrierConfig::CreateDescriptor() const {
    if (!Platforms)
        return std::nullopt;
    CarrierDescriptor carrier;
    carrier.CoreLevel = TurretsLevel;
    carrier.Platforms.emplace();
    for (const MissionPlatformConfig& platform : *Platforms) {
        PlatformDescriptor descriptor{.Geometry = platform.Geometry, .Stats = platform.Stats};
        // Created even when the platform has no turrets, so the descriptor then holds an empty
        // list and not an absent one.
        descriptor.Turrets.emplace();
        for (const TurretConfigLink& turret : OrEmpty(platform.Turrets))
            descriptor.Turrets->push_back(turret);
        carrier.Platforms->push_back(std::move(descriptor));
    }
    return carrier;
}

namespace {

const Registered<MissionStageConfig> registered;

} // namespace
} // namespace corvane
