#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/quests/i_counter_data.h"

namespace corvane {

// The server's totals for the player, mirrored.
class ICounterManager : public IManager {
public:
    // Null for no config; otherwise made with 0 on first request.
    virtual Ptr<ICounterData> Counter(const Ptr<CounterConfig>& config) = 0;
};

} // namespace corvane
