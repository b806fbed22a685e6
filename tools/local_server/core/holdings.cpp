/*
 * Counts what a model holds into a map of totals, and compares two such maps to list what changed
 * between them.
 */
#include "local_server/core/holdings.h"

#include "game/ground/connection/data/server_data.h"

namespace corvane {

Holdings ItemsAndPlatformsOf(const ServerData& model) {
    using Of = StoredTurn::Holding;
    Holdings held;
    for (const ServerData::Item& item : OrEmpty(model.items)) {
        // Records that share a config add up under one key: two with Count 1 and Levels 3 and 5
        // give Item 2 and ItemLevels 8.
        held[{Of::Item, item.Config.Id}] += item.Count;
        held[{Of::ItemLevels, item.Config.Id}] += item.Level;
        held[{Of::ItemRanks, item.Config.Id}] += static_cast<int32_t>(item.Rank);
    }
    if (model.carrier)
        for (const ServerData::PlatformItem& platform : OrEmpty(model.carrier->inventory)) {
            held[{Of::Platforms, platform.statId.Id}] += 1;
            held[{Of::PlatformEnergy, platform.statId.Id}] += platform.energyLevel;
        }
    return held;
}

void AddDifferences(int32_t uid, const Holdings& before, const Holdings& after, std::vector<StoredTurn::Change>& to) {
    const auto at = [](const Holdings& of, const Holdings::key_type& key) {
        const auto found = of.find(key);
        return found == of.end() ? int64_t{0} : found->second;
    };
    // A key found in both maps is reported only on the pass over `after`, so it is not listed
    // twice. With before {A: 2, B: 1} and after {A: 5}, the first pass gives B -1 and the second A
    // +3.
    for (const Holdings* side : {&before, &after})
        for (const auto& [key, ignored] : *side)
            if (const int64_t delta = at(after, key) - at(before, key);
                delta != 0 && (side == &after || !after.contains(key)))
                to.push_back({.Uid = uid, .Id = key.second, .Delta = delta, .Of = key.first});
}

} // namespace corvane
