#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"
#include "game/model/economy/limits/i_limit_data.h"

namespace corvane {

class LimitCondition;

// The player's limits, made on first request from the login's records or, without one, from their configs' defaults,
// and kept up to date from the server's pushes.
class ILimitManager : public IManager {
public:
    // With every limit whose data is made or changes.
    Signal<const ILimitData&> ChangeEvent;

    // Those made so far, in the order they were made.
    virtual const std::vector<Ptr<ILimitData>>& Limits() const = 0;
    // Null for a config that does not load or is disabled, and before the login.
    virtual Ptr<ILimitData> Limit(ConfigId<LimitConfig> id) = 0;
    // True for the invalid id.
    virtual bool Available(ConfigId<LimitConfig> id) = 0;
    // True for no condition.
    virtual bool Check(const LimitCondition* condition) = 0;
};

} // namespace corvane
