#pragma once

#include "base/fields/enum_info.h"
#include "game/content/configs/config_base.h"

namespace corvane {

enum class ModePointType : int32_t { Common, MiniBoss, Boss, Reward, Labyrinth, Carrier, Escort };
CORVANE_ENUM(ModePointType, Common, MiniBoss, Boss, Reward, Labyrinth, Carrier, Escort)

// One place of a mode that a mission can be flown at.
class ModePointConfig : public Object {
public:
    int32_t Number = 0;
    ModePointType PointType = ModePointType::Common;
};

// A way of playing: its points and their missions.
class ModeConfig : public ConfigBase {
public:
    std::vector<Ptr<ModePointConfig>> Points; // Not stored yet: the mode's fields come with the modes.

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
