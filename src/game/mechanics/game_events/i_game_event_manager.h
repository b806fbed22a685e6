#pragma once

#include "base/date_time.h"
#include "game/app/container/manager.h"
#include "game/content/configs/config_links.h"

namespace corvane {

class AbstractGameEventConfig;

// One game event as it stands for the player now. Only what the items read is here yet.
class IGameEventData {
public:
    virtual ~IGameEventData() = default;

    // Of the current run; the minimum date-time without a rule.
    virtual DateTime StartTime() const = 0;
};

// The limited-time features of the lobby.
class IGameEventManager : public IManager {
public:
    // Null for the invalid id and for an event that it does not hold.
    virtual Ref<IGameEventData> GameEvent(ConfigId<AbstractGameEventConfig> id) const = 0;
};

} // namespace corvane
