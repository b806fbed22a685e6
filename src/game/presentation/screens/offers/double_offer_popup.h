#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/stats/stat_param.h"

#include <string>
#include <vector>

namespace corvane {

class Label;
class OfferPopupData;
class OfferStoreItem;
class UniSlot;

// An offer of packs, one at a time with arrows between them. The pack's rewards show twice, each slot with half of
// the count, so that the two rows together make up the pack; the slots fade in one by one.
class DoubleOfferPopup final : public WindowBehaviour {
public:
    // One layout of the template; layout i serves the i-th pack as the popup orders them.
    struct PackItem {
        std::vector<Ref<UniSlot>> UniSlots1;
        std::vector<Ref<UniSlot>> UniSlots2;
        Ref<SceneObject> RootObject;

        static void Describe(Fields<PackItem>& f);
    };

    static void Describe(Fields<DoubleOfferPopup>& f);

    void ActionNext();
    void ActionPrev();
    void ActionBuy();

    int SelectedOfferItem() const { return _selectedOfferItem; }
    // The offer's items in the popup's order: fewest rewards first.
    const std::vector<Ptr<OfferStoreItem>>& Items() const { return _items; }
    const std::vector<Ref<UniSlot>>& UniSlots1() const;
    const std::vector<Ref<UniSlot>>& UniSlots2() const;
    bool Showing() const { return _showing && _showing->IsRunning(); }

protected:
    void BeforeOpen() override;
    void OnDisable() override;

private:
    void UpdateOffer();
    void UpdateRewards(const OfferStoreItem& item);
    void UpdatePrice(const OfferStoreItem& item);
    void UpdateColors(const OfferStoreItem& item);
    Routine ShowRewards();
    void OnBuy(bool success, const IShopManager::Results& results);
    const PackItem* Layout() const;

    std::vector<PackItem> _packItems;
    Ref<Label> _offerItemName;
    Ref<Label> _price;
    Ref<Label> _oldPrice;
    float _showRewardsDelay = 0.1f;
    std::vector<Color> _colors;
    Rank _minGlowRank = Rank::S;
    SoundEventsChainLink _tileSound;
    std::string _buyCurrencyTitle;

    Ptr<OfferPopupData> _data;
    int _selectedOfferItem = 0;
    RoutineHandle _showing;
    std::vector<Ptr<OfferStoreItem>> _items;
    bool _buying = false;
};

} // namespace corvane
