#pragma once

#include "base/object.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class IModeData;
class ModeConfig;
class ModePointData;

// What a screen asks to fly: it fills this and hands it to the mode manager's start.
struct StartMissionInfo {
    ConfigId<ModeConfig> Mode;
    int32_t Point = 0;
    MissionComplexity Complexity = MissionComplexity::None;
    bool IsCoop = false;
};

// A mission as invitations and screens pass it around: a point of a mode at a complexity.
class MissionData final : public Object {
public:
    MissionData(Ref<IModeData> mode, Ptr<ModePointData> point, MissionComplexity complexity);
    // From the wire: the mode's data from the mode manager, its point of that number, and a complexity that names
    // none becoming None.
    MissionData(ConfigId<ModeConfig> mode, int32_t point, int32_t complexity);

    Ref<IModeData> Mode;
    Ptr<ModePointData> Point; // Null when the mode is unknown or has no such point.
    MissionComplexity Complexity = MissionComplexity::None;
};

} // namespace corvane
