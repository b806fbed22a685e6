/*
 * Binds the fields of three config types to their names and registers the types when the program
 * starts. The two mission rewards add no fields of their own: each gives its own type id and takes
 * the rest from the shared reward base.
 */
#include "game/model/carrier/battle_log_manager_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/resource_system.h"

namespace corvane {

void BattleLogManagerConfig::Describe(Fields<BattleLogManagerConfig>& f) {
    f.With(ConfigTypeId{111});
    f.With(LinksMayBeEmpty{});
    f("BattleLogOpenRule", &BattleLogManagerConfig::BattleLogOpenRule);
    f("AttackRobbedSpritePath", &BattleLogManagerConfig::AttackRobbedSpritePath);
    f("AttackGainedSpritePath", &BattleLogManagerConfig::AttackGainedSpritePath);
    f("DefenceRobbedSpritePath", &BattleLogManagerConfig::DefenceRobbedSpritePath);
    f("DefenceGainedSpritePath", &BattleLogManagerConfig::DefenceGainedSpritePath);
    f("InactivePlatformPath", &BattleLogManagerConfig::InactivePlatformPath);
    f("RobbedString", &BattleLogManagerConfig::RobbedString);
    f("GainedString", &BattleLogManagerConfig::GainedString);
    f("GainedColor", &BattleLogManagerConfig::GainedColor);
    f("DestroyedColor", &BattleLogManagerConfig::DestroyedColor);
}

void RevengeMissionRewardConfig::Describe(Fields<RevengeMissionRewardConfig>& f) {
    f.With(ConfigTypeId{123});
    // Without this the fields of the base would not be described for this type, which has none
    // itself.
    f.Base<IMissionRewardObject>();
}

void RobberyMissionRewardConfig::Describe(Fields<RobberyMissionRewardConfig>& f) {
    f.With(ConfigTypeId{124});
    f.Base<IMissionRewardObject>();
}

namespace {
// Nothing refers to this constant; constructing it does the work, so a config type added here must
// join the list.
const Registered<BattleLogManagerConfig, RevengeMissionRewardConfig, RobberyMissionRewardConfig> registered;
}

} // namespace corvane
