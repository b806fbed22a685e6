#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/i_gameplay_systems.h"

#include <map>
#include <vector>

namespace corvane {

class CollectableMaker;
struct CollectableMakerItem;
class ModeConfig;

// One planned spawn of a drop.
struct CollectableItem {
    SceneObjectLink Prefab;
    Vector3 Position;
    IRewardObjectLink Reward;
    float HSpeed = 0;
    float VSpeed = 0;
};

// Turns drop requests into loot on the stage: rolls the table, follows nested tables three deep, adds the mode's global
// tables of the request's reason, and keeps tagged tables within the mode's per-tag limits.
class GameplayCollectableSystem final : public Object, public IGameplayCollectableSystem {
public:
    struct LimitData {
        // Drops left for the tag.
        int32_t Count = 0;
        // Seconds after the start before the tag may drop.
        int32_t Delay = 0;
    };

    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override { _disposed = true; }

    void GenerateAndSpawn(Vector3 position, const CollectableMaker& maker, CollectableReason reason) override;
    void AddGlobalSettings(const CollectableSettings& settings) override;
    void RemoveGlobalSettings(const CollectableSettings& settings) override;

    // What one roll of a table plans, starting at depth 1.
    std::vector<CollectableItem> GeneratedItems(Vector3 position, int depth, const CollectableMaker& maker);
    // The same, appended to `items`. `picked` is room for the lines that the rolls pick, given back as it came.
    void GenerateItems(std::vector<CollectableItem>& items, std::vector<const CollectableMakerItem*>& picked,
                       Vector3 position, int depth, const CollectableMaker& maker);
    // Reads the mode's global tables and tag limits whose conditions hold.
    void ApplyMode(const ModeConfig& mode);
    static void Spawn(const CollectableItem& item);

    const std::map<uint32_t, LimitData>& Limits() const { return _limits; }
    std::map<uint32_t, LimitData>& MutableLimits() { return _limits; }
    const std::map<CollectableReason, std::vector<CollectableMakerLink>>& GlobalCollectables() const {
        return _globalCollectables;
    }

private:
    DateTime _startTime = DateTime::UtcNow();
    // By tag id.
    std::map<uint32_t, LimitData> _limits;
    std::map<CollectableReason, std::vector<CollectableMakerLink>> _globalCollectables;
    bool _disposed = false;
    // Room for the loot of one drop, kept from drop to drop so that a death asks nothing of the heap once warm. A drop
    // takes it for its time, so one that a spawn sets off makes its own.
    std::vector<CollectableItem> _spareItems;
    std::vector<const CollectableMakerItem*> _sparePicked;
};

} // namespace corvane
