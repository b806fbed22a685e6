#pragma once

#include "base/object.h"
#include "base/signal.h"

#include <cstdint>
#include <vector>

namespace corvane {

class AbilityConfig;
class TechnologyConfig;

// One technology of the player, at the level that the server last reported.
class TechnologyData final : public Object {
public:
    TechnologyData() = default;
    TechnologyData(Ptr<TechnologyConfig> config, int32_t value) : Config(std::move(config)), Value(value) {}

    const Ptr<TechnologyConfig> Config; // Null only in a record made empty.
    int32_t Value = 0;
    Signal<const Ptr<TechnologyData>&> ChangeEvent;

    // Raises ChangeEvent.
    void UpdateValue(int32_t value);
    // The abilities of the progress points that the level has reached, in point order.
    std::vector<Ptr<AbilityConfig>> GetAvailableAbilities() const;
};

} // namespace corvane
