#pragma once

#include "base/fields/enum_info.h"
#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

enum class ModePointType : int32_t { Common, MiniBoss, Boss, Reward, Labyrinth, Carrier, Escort };
CORVANE_ENUM(ModePointType, Common, MiniBoss, Boss, Reward, Labyrinth, Carrier, Escort)

// The kind of play of a mode. 0 is none of them.
enum class ModeGameplayType : int32_t {
    Arcade = 100,
    Story = 300,
    Offline = 400,
    TestDrive = 600,
    Challenge = 800,
    Sweep = 900,
    Carrier = 1000,
    SelfAttack = 1200,
    Revenge = 1400,
    TeamUp = 1500,
    Tournament = 1600,
    Universal = 1700,
    Patrol = 1800,
    UniversalTutorial = 1900,
};
CORVANE_ENUM(ModeGameplayType, Arcade, Story, Offline, TestDrive, Challenge, Sweep, Carrier, SelfAttack, Revenge,
             TeamUp, Tournament, Universal, Patrol, UniversalTutorial)

// One place of a mode that a mission can be flown at.
class ModePointConfig : public Object {
public:
    int32_t Number = 0;
    ModePointType PointType = ModePointType::Common;
    // The progress that the reward for helping at this point is measured from; below 1 the number is.
    int32_t HelpCompareIndex = 0;
};

// A way of playing: its points and their missions.
class ModeConfig : public ConfigBase {
public:
    std::vector<Ptr<ModePointConfig>> Points; // Not stored yet: the mode's fields come with the modes.
    // Given to the player's ship at a normal spawn and at every other one, unless the mechanic config has its own for
    // the point's type. Not stored yet either.
    std::optional<std::vector<BonusConfigLink>> PlayerBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerEffects;
    std::optional<std::vector<BonusConfigLink>> PlayerResurectBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerResurectEffects;

    static void Describe(Fields<ModeConfig>& f);

    // Null if the mode has no point of that number.
    Ptr<ModePointConfig> GetPoint(int32_t number) const {
        for (const Ptr<ModePointConfig>& point : Points) {
            if (point && point->Number == number)
                return point;
        }
        return nullptr;
    }
};

} // namespace corvane
