#include "game/economy/technologies/technology_data.h"

#include "game/economy/technologies/technology_config.h"

namespace corvane {

void TechnologyData::UpdateValue(int32_t value) {
    Value = value;
    ChangeEvent(Ptr<TechnologyData>(this));
}

} // namespace corvane
