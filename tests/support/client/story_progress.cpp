/*
 * Shapes an account's server data for tests that need the story at a given point. The two
 * functions that clear points find the story's record through `ModeProgress::Record` and append to
 * it, while the booster one removes slots from the account. What counts as the story or as a
 * booster slot is read from the loaded configs, so those must be in place first.
 */
#include "support/client/story_progress.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "local_server/modes/mode_progress.h"

#include <algorithm>
#include <set>

namespace corvane {

ResourceId StoryId() {
    return ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}

ResourceId Energy() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == "Energy")
            return ResourceId(currency->Config()->ConfigId());
    return {};
}

// Points are appended without looking for ones already there, so calling this twice records them
// twice. With `last` at 3 it adds points 1, 2 and 3; with 0 it adds none.
void CompletedUpTo(ServerData& model, int32_t last, DateTime now) {
    ServerData::Mode& story = ModeProgress::Record(model, StoryId(), now);
    for (int32_t number = 1; number <= last; ++number) {
        auto point = Make<ServerData::MapModePoint>();
        point->number = number;
        point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
        point->count = 1;
        story.points->push_back(point);
    }
}

void EveryStoryPointCleared(ServerData& model, DateTime now) {
    const Ptr<ModeConfig> config = MechanicConfig::Instance()->StoryModeConfig.Load();
    // A config of another kind, or none at all, leaves the account untouched.
    const auto* story = dynamic_cast<const MultiplyPointMode*>(config.Get());
    if (!story)
        return;
    ServerData::Mode& progress = ModeProgress::Record(model, ResourceId(config->ConfigId()), now);
    for (const Ptr<ModePointConfig>& point : OrEmpty(story->Points)) {
        if (!point)
            continue;
        auto cleared = Make<ServerData::MapModePoint>();
        cleared->number = point->Number;
        cleared->complexity = static_cast<int32_t>(MissionComplexity::Hard);
        cleared->count = 1;
        progress.points->push_back(cleared);
    }
}

void WithoutBoosters(ServerData& model) {
    std::set<int32_t> boosters;
    for (const std::optional<SlotConfig>& slot : ShipManagerConfig::Instance()->Slots)
        if (slot && slot->Type == ItemSlotType::Booster)
            boosters.insert(slot->Id);
    // Account slots are matched to the config by id, because the type is read from the config's
    // slots.
    std::erase_if(*model.slots, [&](const ServerData::Slot& slot) { return boosters.contains(slot.id); });
}

} // namespace corvane
