#pragma once

#include "engine/graphics/sprite.h"

#include <string>

namespace corvane {

// One line of a mission's statistics, with the best value before this mission.
struct MissionStatData {
    int Index = 0;
    std::string Name;
    int Value = 0;
    int LastBestValue = 0;
    Ptr<Sprite> Icon;
    std::string Postfix;
};

} // namespace corvane
