#pragma once

#include "base/object.h"
#include "game/content/assets/asset_id.h"

#include <vector>

namespace corvane {

class SceneObject;

// The data of one entry of the rewards popup. Each kind of entry has its own.
class IRewardPopupData : public Object {};

// What the rewards popup will show, one entry at a time in the order added. The caller owns it.
class CommonRewardsContainer final : public Object {
public:
    struct ItemInfo {
        AssetId<SceneObject> Prefab; // The entry's view.
        Ptr<IRewardPopupData> PopupData;
    };

    void Add(AssetId<SceneObject> prefab, Ptr<IRewardPopupData> data) { _items.push_back({prefab, std::move(data)}); }
    const std::vector<ItemInfo>& Items() const { return _items; }

private:
    std::vector<ItemInfo> _items;
};

} // namespace corvane
