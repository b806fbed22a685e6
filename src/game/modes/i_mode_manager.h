#pragma once

#include "game/app/container/manager.h"
#include "game/content/configs/config_link.h"

namespace corvane {

class ModeConfig;
class ModePointConfig;

// A point of a mode as the player stands at it.
class ModePointData : public Object {
public:
    virtual Ptr<ModePointConfig> Config() const = 0;
};

// The runtime state of one mode.
class IModeData {
public:
    virtual ~IModeData() = default;

    virtual bool Available() const = 0;
    // The point after the last one with a result, or the first; null when there is none.
    virtual Ptr<ModePointData> NextPoint() const = 0;
    // The stars earned on the mode's points, only those of the chapter when it is not 0.
    virtual int32_t GetStars(int32_t chapter) const = 0;
};

class IModeManager : public IManager {
public:
    // How far the player has come in the story.
    virtual int Progress() const = 0;
    // Null for a mode that the manager does not hold.
    virtual Ref<IModeData> Mode(ConfigId<ModeConfig> configId) = 0;
};

} // namespace corvane
