#pragma once

#include "base/math/color.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/model/economy/rewards/reward_object.h"

namespace corvane {

// How the raid logs look, and when the history of raids on the player's carrier opens by itself.
class BattleLogManagerConfig final : public ManagerConfig<BattleLogManagerConfig> {
public:
    std::optional<OpenRuleData> BattleLogOpenRule;
    SpriteLink AttackRobbedSpritePath;  // A stage whose platform the player destroyed.
    SpriteLink AttackGainedSpritePath;  // A stage whose platform stood.
    SpriteLink DefenceRobbedSpritePath; // A stage of the player's that lost its platform.
    SpriteLink DefenceGainedSpritePath;
    SpriteLink InactivePlatformPath;
    std::string RobbedString; // Localisation keys of the captions.
    std::string GainedString;
    Color GainedColor;
    Color DestroyedColor;

    static void Describe(Fields<BattleLogManagerConfig>& f);
};

// The reward of a revenge on a raider.
class RevengeMissionRewardConfig final : public IMissionRewardObject {
public:
    static void Describe(Fields<RevengeMissionRewardConfig>& f);
};

// The reward of a raid on another carrier.
class RobberyMissionRewardConfig final : public IMissionRewardObject {
public:
    static void Describe(Fields<RobberyMissionRewardConfig>& f);
};

} // namespace corvane
