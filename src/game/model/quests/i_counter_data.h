#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/ground/connection/data/server_data.h"

namespace corvane {

class CounterConfig;

// A total that the server keeps for the player, which quests and statistics read.
class ICounterData {
public:
    virtual ~ICounterData() = default;

    // Without arguments, on every record applied, even one that leaves the value as it was.
    Signal<> ChangeEvent;

    virtual Ptr<CounterConfig> Config() const = 0;
    virtual int32_t Value() const = 0;
    virtual void SetData(const ServerData::Counter& record) = 0;
};

} // namespace corvane
