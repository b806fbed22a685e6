#pragma once

#include "base/signal.h"
#include "game/app/container/manager.h"
#include "game/economy/technologies/technology_data.h"

#include <vector>

namespace corvane {

// The player's technologies and laboratory, as the server keeps them.
class ITechnologyManager : public IManager {
public:
    // After a technology's level has changed, with it.
    Signal<const Ptr<TechnologyData>&> TechnologyChangeEvent;
    Signal<> LabLevelChangeEvent;

    // In the order in which the laboratory lists them.
    virtual const std::vector<Ptr<TechnologyData>>& Technologies() const = 0;
    virtual int32_t LabLevel() const = 0;
};

} // namespace corvane
