#include "game/economy/technologies/technology_data.h"

#include "game/content/configs/resource_system.h"
#include "game/economy/technologies/technology_config.h"

namespace corvane {

Ptr<TechnologyData> TechnologyData::FromServer(const ServerData::Technology& record) {
    Ptr<TechnologyConfig> config = ResourceSystem::Load<TechnologyConfig>(record.config);
    if (!config)
        return nullptr;
    return Make<TechnologyData>(std::move(config), record.value);
}

void TechnologyData::UpdateValue(int32_t value) {
    Value = value;
    ChangeEvent(Ptr<TechnologyData>(this));
}

} // namespace corvane
