#pragma once

#include "game/app/container/manager.h"
#include "game/content/configs/config_links.h"

namespace corvane {

class ModeConfig;

// What the player has reached in one mode.
class IModeData {
public:
    virtual ~IModeData() = default;

    // The stars earned on the mode's points, only those of the chapter when it is not 0.
    virtual int32_t GetStars(int32_t chapter) const = 0;
};

class IModeManager : public IManager {
public:
    // How far the player has come in the story.
    virtual int Progress() const = 0;
    // Null for a mode that the manager does not hold.
    virtual Ref<IModeData> Mode(ConfigId<ModeConfig> config) const = 0;
};

} // namespace corvane
