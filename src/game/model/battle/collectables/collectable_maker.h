#pragma once

#include "base/fields/enum_info.h"
#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/tag_config.h"

#include <optional>
#include <vector>

namespace corvane {

// Chance: each item drops by its own chance. Weight: exactly one item, chosen by weight.
enum class CollectableMakerRule : int32_t { Chance = 0, Weight = 1 };
CORVANE_ENUM(CollectableMakerRule, Chance, Weight)

// One line of a loot table: what drops, how many, and when it may.
struct CollectableMakerItem {
    // None for a line that only chains another table.
    SceneObjectLink Prefab;
    // Rolled as well when this line is picked.
    CollectableMakerLink CollectableMaker;
    IRewardObjectLink Reward;
    // Stage levels and greed at which the line is available, both ends included.
    int32_t LevelMin = 1;
    int32_t LevelMax = 100;
    float NeedGreed = 0;
    float NeedGreedMax = 1000;
    // Copies spawned when picked: from MinCount up to, not including, MaxCount; equal bounds give exactly that.
    int32_t MinCount = 1;
    int32_t MaxCount = 1;
    // A probability under Chance, a relative weight under Weight.
    float ChanceOrWeight = 1;

    static void Describe(Fields<CollectableMakerItem>& f);
};

// A tag that puts loot tables under a per-battle limit of the mode.
class CollectableTagConfig final : public ClientTagConfig {
public:
    static void Describe(Fields<CollectableTagConfig>& f);
};

// The lines of a table that the running battle's stage level and greed allow, rebuilt only when either changes.
class CollectableCache {
public:
    explicit CollectableCache(const std::vector<std::optional<CollectableMakerItem>>* items) : _initialItems(items) {}

    // True when the list was built anew.
    bool Refresh();
    // Outside a battle, as the list was last built.
    bool Refresh(int32_t realStageLevel, float playerGreed);
    const std::vector<const CollectableMakerItem*>& AvailableItems() const { return _availableItems; }

private:
    bool _built = false;
    int32_t _realStageLevel = 0;
    float _playerGreed = 0;
    std::vector<const CollectableMakerItem*> _availableItems;
    const std::vector<std::optional<CollectableMakerItem>>* _initialItems;
};

// A loot table.
class CollectableMaker final : public ConfigBase {
public:
    CollectableTagConfigLink Tag;
    CollectableMakerRule Rule = CollectableMakerRule::Chance;
    std::optional<std::vector<std::optional<CollectableMakerItem>>> Items;
    // Launch speeds of what it drops.
    float HSpeed = 3;
    float VSpeed = 3;

    static void Describe(Fields<CollectableMaker>& f);

    // The lines available in the running battle.
    const std::vector<const CollectableMakerItem*>& ItemsCached() const;
    float TotalWeight() const;
    // The picked lines; empty when nothing is picked.
    std::vector<const CollectableMakerItem*> RandomItems() const;
    // The same roll, appended to `picked`.
    void RandomItems(std::vector<const CollectableMakerItem*>& picked) const;
    float GetItemChance(const CollectableMakerItem& item) const;
    // Makes pooled copies of every template that the table can drop, sized by each line's chance and mean count.
    // Nested tables are followed as deep as a roll follows them.
    Routine PreloadEnumerator(int count) const;

    // The most tables that one drop rolls along a chain of nested tables.
    static constexpr int MaxDepth = 3;

private:
    Routine PreloadEnumerator(int count, int depth) const;
    CollectableCache& Cache() const;

    mutable std::optional<CollectableCache> _cache;
    mutable float _totalWeight = 0;
};

// A component that supplies a loot table of its own, such as the carrier's.
class ICollectableProvider {
public:
    virtual ~ICollectableProvider() = default;

    virtual CollectableMakerLink Collectables() const = 0;
    virtual Routine PreloadEnumerator(int count) = 0;
};

} // namespace corvane
