#pragma once

#include "game/content/assets/asset_id.h"
#include "game/content/assets/asset_links.h"
#include "game/server/data/rank.h"

namespace corvane {

class Sprite;

// What a reward slot shows of an object, and what a tap on it opens. The builder fills it, the slot only reads it.
class UnislotData final : public Object {
public:
    corvane::Rank Rank = corvane::Rank::C;
    int32_t Count = 0; // Not shown below 1.
    bool IsGainedItem = false;
    std::string Title; // For the popup.
    std::string Description;
    SceneObjectLinkSafe InfoPrefab; // The content of the popup that a tap opens; none is the item-info popup.

    AssetId<Sprite> Icon() const { return _icon; }
    void SetIcon(AssetId<Sprite> icon) { _icon = icon; }
    int32_t Level() const { return _level; } // 0 is none.
    void SetLevel(int32_t level) { _level = level; }

private:
    AssetId<Sprite> _icon;
    int32_t _level = 0;
};

// Whatever can describe itself to a reward slot.
class IUnislotItem {
public:
    virtual ~IUnislotItem() = default;
    virtual Ptr<UnislotData> GetSlotData() const = 0;
};

} // namespace corvane
