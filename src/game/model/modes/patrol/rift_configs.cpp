/*
 * Ties the fields of the patrol stage configs to the names they are described under, and registers
 * the config classes. RiftStageConfig, WaveConfig, RiftPresetConfig and ShipGroupConfig each carry
 * a type id, while WaveSettings, WavesByType and WavePoint have none because they are held inside
 * the others. A field added to a class needs its own line in that class's Describe.
 */
#include "game/model/modes/patrol/rift_configs.h"

#include "base/fields/fields.h"

namespace corvane {

void WaveSettings::Describe(Fields<WaveSettings>& f) {
    f("Type", &WaveSettings::Type);
    f("LevelOffset", &WaveSettings::LevelOffset);
}

void WavesByType::Describe(Fields<WavesByType>& f) {
    f("WaveType", &WavesByType::WaveType);
    f("Configs", &WavesByType::Configs);
}

void RiftStageConfig::Describe(Fields<RiftStageConfig>& f) {
    // Ids 319 to 322 are taken in this file, one for each config class.
    f.With(ConfigTypeId{320});
    f("WaveMap", &RiftStageConfig::WaveMap);
    f("Waves", &RiftStageConfig::Waves);
}

void WavePoint::Describe(Fields<WavePoint>& f) {
    f("Presets", &WavePoint::Presets);
    f("Point", &WavePoint::Point);
}

void WaveConfig::Describe(Fields<WaveConfig>& f) {
    f.With(ConfigTypeId{322});
    f("Points", &WaveConfig::Points);
    f("EndPoint", &WaveConfig::EndPoint);
    f("ShipCount", &WaveConfig::ShipCount);
}

void RiftPresetConfig::Describe(Fields<RiftPresetConfig>& f) {
    f.With(ConfigTypeId{319});
    f("Groups", &RiftPresetConfig::Groups);
    f("GroupConfigs", &RiftPresetConfig::GroupConfigs);
    f("ShipPrefabs", &RiftPresetConfig::ShipPrefabs);
    f("ObjectPrefabs", &RiftPresetConfig::ObjectPrefabs);
    f("Ships", &RiftPresetConfig::Ships);
    f("Objects", &RiftPresetConfig::Objects);
    f("TriggersCustomEvent", &RiftPresetConfig::TriggersCustomEvent);
    f("TriggersBossVersus", &RiftPresetConfig::TriggersBossVersus);
    f("TriggersBossFight", &RiftPresetConfig::TriggersBossFight);
    f("TriggersCustomZone", &RiftPresetConfig::TriggersCustomZone);
    f("TriggersTutorialZone", &RiftPresetConfig::TriggersTutorialZone);
}

void ShipGroupConfig::Describe(Fields<ShipGroupConfig>& f) {
    f.With(ConfigTypeId{321});
    f("Links", &ShipGroupConfig::Links);
    f("Score", &ShipGroupConfig::Score);
}

// Lists the same classes whose Describe sets a type id, so a new config class needs both.
const Registered<RiftStageConfig, WaveConfig, RiftPresetConfig, ShipGroupConfig> registered;

} // namespace corvane
