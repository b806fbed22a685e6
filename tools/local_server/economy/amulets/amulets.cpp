/*
 * Creates amulets and draws their random parts. The reward grant registered here calls
 * Amulets::Grant, which chooses an id, draws the ship and modifiers, then stores and pushes the
 * record. DrawShip and DrawModifier change only the record they are handed, so whoever calls them
 * must push it afterwards. A draw with nothing to choose from refuses the turn.
 */
#include "local_server/economy/amulets/amulets.h"

#include "base/math/random.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/rewards/reward_amulet.h"
#include "local_server/core/grant.h"

#include <algorithm>

namespace corvane {
namespace {

// Null for a list without an entry that can be drawn.
ResourceId DrawFrom(const ModifierList& list) {
    float total = 0;
    for (const std::optional<ModifierListEntry>& entry : OrEmpty(list.Items))
        if (entry && entry->Weight > 0)
            total += entry->Weight;
    if (total <= 0)
        return {};
    // The roll is used up entry by entry. With weights 1 and 3 the total is 4: a roll of 2.5 is
    // not below 1, becomes 1.5, and is below 3, so the second entry is drawn.
    float roll = Random::Current().Range(0.0f, total);
    const ModifierListEntry* last = nullptr;
    for (const std::optional<ModifierListEntry>& entry : OrEmpty(list.Items)) {
        if (!entry || entry->Weight <= 0)
            continue;
        last = &*entry;
        if (roll < entry->Weight)
            return ResourceId(entry->Modifier);
        roll -= entry->Weight;
    }
    // Reached when the roll equals the total or rounding leaves a remainder. A positive total
    // means that some entry was passed, so `last` is set.
    return ResourceId(last->Modifier);
}

const std::vector<std::optional<ModifierList>>& ListsOf(const AmuletConfig& config) {
    return OrEmpty(config.Modifiers);
}

const Grant::Kind<RewardAmulet> amulets([](Grant::Context& context, const RewardAmulet& reward) {
    const Ptr<AmuletConfig> config = reward.Config.Load();
    corvane::Require(config != nullptr, "There is no such amulet");
    const auto record = Make<AmuletRewardResponse>();
    record->Config = config->ToResourceId();
    record->Id = Amulets::Grant(context.Turn, *config);
    record->CountDelta = 1;
    context.Add(record);
});

} // namespace

void Amulets::Push(Turn& turn, const ServerData::Amulet& amulet) {
    AmuletChangedEventResponse event;
    event.Data = amulet;
    turn.Me().Push(event);
}

void Amulets::DrawShip(const AmuletConfig& config, ServerData::Amulet& amulet) {
    // Qualified because inside these functions a bare Require would find Amulets::Require, which
    // looks up a record.
    corvane::Require(!config.Ships.empty(), "The amulet names no ships");
    const int index = Random::Current().Range(0, static_cast<int>(config.Ships.size()));
    amulet.shipResId = ResourceId(config.Ships[static_cast<size_t>(index)]);
}

void Amulets::DrawModifier(const AmuletConfig& config, ServerData::Amulet& amulet, size_t index) {
    // The index must lie within both the config's lists and the record's modifiers, which Grant
    // makes equally long.
    const std::optional<ModifierList>& list = ListsOf(config)[index];
    const ResourceId drawn = list ? DrawFrom(*list) : ResourceId();
    // A missing list and one without a positive weight both end here, as a null id.
    corvane::Require(drawn.Valid(), "A modifier list of the amulet has nothing to draw");
    (*amulet.modifiers)[index] = drawn;
}

uint32_t Amulets::Grant(Turn& turn, const AmuletConfig& config) {
    std::vector<ServerData::Amulet>& records = turn.Me().Model().amulets.value();
    // One above the highest id in the list, so gaps are not filled: 1, 2 and 5 give 6, and an
    // empty list gives 1.
    uint32_t id = 1;
    for (const ServerData::Amulet& record : records)
        id = std::max(id, record.id + 1);
    ServerData::Amulet amulet{.amuletResId = config.ToResourceId(), .inprogress = true, .id = id};
    DrawShip(config, amulet);
    // Sized first, because DrawModifier assigns to an existing slot.
    amulet.modifiers.emplace(ListsOf(config).size());
    for (size_t index = 0; index < ListsOf(config).size(); ++index)
        DrawModifier(config, amulet, index);
    // Adding may move the other records, so a reference from Require must not be kept across a
    // grant.
    records.push_back(amulet);
    Push(turn, amulet);
    return id;
}

ServerData::Amulet& Amulets::Require(Turn& turn, uint32_t id) {
    for (ServerData::Amulet& record : turn.Me().Model().amulets.value())
        if (record.id == id)
            return record;
    throw Refusal("The player has no such amulet");
}

} // namespace corvane
