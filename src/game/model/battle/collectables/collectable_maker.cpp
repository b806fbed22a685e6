/*
 * Narrows a loot table to the lines that the battle's stage level and greed allow, rolls them, and
 * fills the pools before play. Rolls, weight totals and preloading reach the lines through
 * ItemsCached, which refreshes the cache and re-sums the weights in one step, so that the list and
 * its total agree. The cached lines are pointers into Items, so Items must stay unchanged while
 * they are in use.
 */
#include "game/model/battle/collectables/collectable_maker.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/gameplay_manager.h"

#include <cmath>
#include <limits>

namespace corvane {

namespace {

// The smallest positive float, so a difference below it is exactly zero: any change of greed,
// however small, rebuilds the list.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

} // namespace

void CollectableMakerItem::Describe(Fields<CollectableMakerItem>& f) {
    f("Prefab", &CollectableMakerItem::Prefab);
    f("CollectableMaker", &CollectableMakerItem::CollectableMaker);
    f("Reward", &CollectableMakerItem::Reward);
    f("LevelMin", &CollectableMakerItem::LevelMin);
    f("LevelMax", &CollectableMakerItem::LevelMax);
    f("NeedGreed", &CollectableMakerItem::NeedGreed);
    f("NeedGreedMax", &CollectableMakerItem::NeedGreedMax);
    f("MinCount", &CollectableMakerItem::MinCount);
    f("MaxCount", &CollectableMakerItem::MaxCount);
    f("ChanceOrWeight", &CollectableMakerItem::ChanceOrWeight);
}

void CollectableTagConfig::Describe(Fields<CollectableTagConfig>& f) {
    f.With(ConfigTypeId{4170});
    f.Base<ClientTagConfig>();
}

void CollectableMaker::Describe(Fields<CollectableMaker>& f) {
    f.With(ConfigTypeId{4171});
    f("Tag", &CollectableMaker::Tag);
    f("Rule", &CollectableMaker::Rule);
    f("Items", &CollectableMaker::Items);
    f("HSpeed", &CollectableMaker::HSpeed);
    f("VSpeed", &CollectableMaker::VSpeed);
}

const Registered<CollectableMakerItem, CollectableTagConfig, CollectableMaker> registered;

// The cache

bool CollectableCache::Refresh() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    if (!context)
        return false;
    // Without player data greed counts as 0, which leaves out lines whose NeedGreed is above that.
    const float greed = gameplay->Data() ? gameplay->Data()->CollectableGreed.Value() : 0.0f;
    return Refresh(context->Options().MissionStageLevel(), greed);
}

bool CollectableCache::Refresh(int32_t realStageLevel, float playerGreed) {
    // The first build always happens, or lines available at level 0 and greed 0 would never be listed.
    if (_built && realStageLevel == _realStageLevel && std::abs(playerGreed - _playerGreed) < Epsilon)
        return false;
    _built = true;
    _realStageLevel = realStageLevel;
    _playerGreed = playerGreed;
    _availableItems.clear();
    // A table without Items still reports a rebuild, with an empty list. At level 5 and greed 0, a
    // line for levels 1 to 5 stays, while one that needs greed 10 is left out.
    if (_initialItems)
        for (const std::optional<CollectableMakerItem>& item : *_initialItems)
            if (item && item->LevelMin <= realStageLevel && realStageLevel <= item->LevelMax &&
                item->NeedGreed <= playerGreed && playerGreed <= item->NeedGreedMax)
                _availableItems.push_back(&*item);
    return true;
}

// The table

CollectableCache& CollectableMaker::Cache() const {
    if (!_cache)
        _cache.emplace(Items ? &*Items : nullptr);
    return *_cache;
}

const std::vector<const CollectableMakerItem*>& CollectableMaker::ItemsCached() const {
    CollectableCache& cache = Cache();
    if (cache.Refresh()) {
        _totalWeight = 0;
        for (const CollectableMakerItem* item : cache.AvailableItems())
            _totalWeight += item->ChanceOrWeight;
    }
    return cache.AvailableItems();
}

float CollectableMaker::TotalWeight() const {
    // Called for its effect: the refresh may change the total read next.
    ItemsCached();
    return _totalWeight;
}

std::vector<const CollectableMakerItem*> CollectableMaker::RandomItems() const {
    std::vector<const CollectableMakerItem*> picked;
    RandomItems(picked);
    return picked;
}

void CollectableMaker::RandomItems(std::vector<const CollectableMakerItem*>& picked) const {
    const std::vector<const CollectableMakerItem*>& items = ItemsCached();
    Random& random = Random::Current();
    switch (Rule) {
    case CollectableMakerRule::Weight: {
        // Walks the weights until the roll is used up. With weights 1 and 3 and a draw of 0.5, r
        // starts at 2, is 1 after the first line and -1 after the second, which is picked. An
        // empty list picks nothing.
        float r = random.Value() * _totalWeight;
        for (const CollectableMakerItem* item : items) {
            r -= item->ChanceOrWeight;
            if (r <= Epsilon) {
                picked.push_back(item);
                break;
            }
        }
        break;
    }
    case CollectableMakerRule::Chance:
        for (const CollectableMakerItem* item : items)
            if (random.Value() <= item->ChanceOrWeight)
                picked.push_back(item);
        break;
    }
}

float CollectableMaker::GetItemChance(const CollectableMakerItem& item) const {
    switch (Rule) {
    case CollectableMakerRule::Weight: {
        const float total = TotalWeight();
        // Weight 1 of a total of 4 gives 0.25; a total of 0 gives 0 instead of a division by zero.
        return total != 0 ? item.ChanceOrWeight / total : 0.0f;
    }
    case CollectableMakerRule::Chance: return item.ChanceOrWeight;
    }
    return 0;
}

Routine CollectableMaker::PreloadEnumerator(int count) const {
    return PreloadEnumerator(count, 1);
}

Routine CollectableMaker::PreloadEnumerator(int count, int depth) const {
    if (!Items)
        co_return;
    // The routine is suspended between frames and reads the table's lines again afterwards, so it
    // holds a reference of its own until it ends.
    const Ptr<CollectableMaker> held(const_cast<CollectableMaker*>(this));
    // A copy: a nested table's preload may rebuild this list when the battle's greed changes meanwhile.
    const std::vector<const CollectableMakerItem*> items = ItemsCached();
    for (const CollectableMakerItem* item : items) {
        const double mean = (item->MinCount + item->MaxCount) * 0.5;
        // Expected copies with half as many again to spare, and at least one for a rare line.
        // Chance 0.25, counts 2 and 4 and a count of 10 give 0.25 * 3 * 10 * 1.5 = 11.25, so 11.
        // The result is also the count for a table nested in this line, so the margin compounds
        // with depth.
        const int preload = std::max(
            1, static_cast<int>(std::nearbyint(GetItemChance(*item) * mean * static_cast<double>(count) * 1.5)));
        const Ref<SceneObject> prefab = item->Prefab.Config();
        const Ref<Collectable> collectable = prefab ? prefab->GetComponent<Collectable>() : nullptr;
        // A line without a collectable template fills no pool, but its nested table is still
        // followed below.
        if (collectable) {
            const Ref<IPoolManager> pools = AppController::Pool();
            if (const Ref<SpawnPool> pool = pools ? pools->CollictablesPool() : nullptr)
                pool->EnsurePrefabPool(prefab, preload);
            co_yield NextFrame();
            co_yield PreloadHelper::PreloadBonuses(collectable->Bonuses);
            co_yield PreloadHelper::PreloadEffects(collectable->Effects);
        }
        // Two tables may name each other: a roll stops after three tables, and so does this.
        if (depth < MaxDepth)
            if (const Ptr<CollectableMaker> nested = item->CollectableMaker.Load(); nested && nested.Get() != this)
                co_yield nested->PreloadEnumerator(preload, depth + 1);
    }
}

} // namespace corvane
