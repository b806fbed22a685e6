#include "figure.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_manager.h"

namespace corvane {
namespace {

constexpr int LateGameItems = 2000;

// Kinds with ids of their own: a few with many pieces each, which is the case that a scan of the config would make
// quadratic, and the rest with one.
std::vector<Ptr<ItemConfig>> Kinds(int count) {
    std::vector<Ptr<ItemConfig>> kinds;
    for (int i = 0; i < count; ++i)
        kinds.push_back(
            ConfigBase::Create(ClassOf<BoosterConfig>(), 1'000'000 + i, Args("Items/Bench{0}", i)).As<ItemConfig>());
    return kinds;
}

void Load(int items) {
    static const std::vector<Ptr<ItemConfig>> kinds = Kinds(LateGameItems);
    const auto manager = Make<ItemManager>();
    for (int i = 0; i < items; ++i) {
        // Half of them are pieces of four kinds.
        const Ptr<ItemConfig>& kind = kinds[i % 2 == 0 ? i % 4 : i % kinds.size()];
        manager->AddItem(Make<ItemData>(ItemId(i + 1), kind, Rank::C, 1, 1, 0.0f, 0), false);
    }
    if (manager->Item(ItemId(items)) == nullptr || manager->Count(ConfigId<ItemConfig>(kinds[0]->ConfigId())) < 1)
        throw StateError("The items were not all kept");
}

const Figure itemsFigure("items_load_scaling", "ratio",
                         [] { return TimeRatio([] { Load(2 * LateGameItems); }, [] { Load(LateGameItems); }); });

} // namespace
} // namespace corvane
