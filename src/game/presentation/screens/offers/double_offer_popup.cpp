/*
 * Pages through the packs of one offer and sells the one on show. Opening builds a sorted list of
 * packs, and one index into it picks both the pack and the layout that draws it. The arrows move
 * that index and redraw the name, slots, price and colour. A redraw leaves the slots transparent
 * for a routine to fade in, so a routine still running has to be stopped before the next one
 * starts. Buying holds a flag and a loading window until the shop answers or the popup is
 * disabled.
 */
#include "game/presentation/screens/offers/double_offer_popup.h"

#include "base/fields/fields.h"
#include "base/signal.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/offers/offer_prices.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<DoubleOfferPopup> registered;

// Returned for a pack that has no layout. The row getters hand out references, so this list has to
// outlive their calls.
const std::vector<Ref<UniSlot>> NoSlots;

// A pack without a config or a loadable reward counts as having no rewards, which sorts it to the
// front in BeforeOpen and leaves its slots off.
std::vector<Ptr<IRewardObject>> SimpleRewards(const OfferStoreItem& item) {
    const Ptr<IRewardObject> reward = item.ShopItemConfig ? item.ShopItemConfig->Reward.Load() : nullptr;
    return reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>{};
}

using Extensions::Show;

} // namespace

void DoubleOfferPopup::PackItem::Describe(Fields<PackItem>& f) {
    f("UniSlots1", &PackItem::UniSlots1);
    f("UniSlots2", &PackItem::UniSlots2);
    f("RootObject", &PackItem::RootObject);
}

void DoubleOfferPopup::Describe(Fields<DoubleOfferPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_packItems", &DoubleOfferPopup::_packItems);
    f("_offerItemName", &DoubleOfferPopup::_offerItemName);
    f("_price", &DoubleOfferPopup::_price);
    f("_oldPrice", &DoubleOfferPopup::_oldPrice);
    f("_showRewardsDelay", &DoubleOfferPopup::_showRewardsDelay);
    f("_colors", &DoubleOfferPopup::_colors);
    f("_minGlowRank", &DoubleOfferPopup::_minGlowRank);
    f("_tileSound", &DoubleOfferPopup::_tileSound);
    f("_buyCurrencyTitle", &DoubleOfferPopup::_buyCurrencyTitle);
    f.Method("ActionNext", &DoubleOfferPopup::ActionNext);
    f.Method("ActionPrev", &DoubleOfferPopup::ActionPrev);
    f.Method("ActionBuy", &DoubleOfferPopup::ActionBuy);
}

// Null when the index runs past the layouts: with two layouts, the pack at index 2 gets none. Its
// name and price are still updated, while both slot rows come back empty.
const DoubleOfferPopup::PackItem* DoubleOfferPopup::Layout() const {
    if (_selectedOfferItem < 0 || _selectedOfferItem >= static_cast<int>(_packItems.size()))
        return nullptr;
    return &_packItems[static_cast<size_t>(_selectedOfferItem)];
}

const std::vector<Ref<UniSlot>>& DoubleOfferPopup::UniSlots1() const {
    const PackItem* layout = Layout();
    return layout ? layout->UniSlots1 : NoSlots;
}

const std::vector<Ref<UniSlot>>& DoubleOfferPopup::UniSlots2() const {
    const PackItem* layout = Layout();
    return layout ? layout->UniSlots2 : NoSlots;
}

void DoubleOfferPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _buying = false;
    _data = GetData<OfferPopupData>();
    _items.clear();
    if (_data && _data->Offer && _data->Offer->Items())
        for (const Ptr<OfferStoreItem>& item : *_data->Offer->Items())
            if (item)
                _items.push_back(item);
    // The position in this order decides the layout, so the layouts have to suit growing reward
    // counts: packs of 5, 2 and 2 rewards become 2, 2, 5. The stable sort keeps packs of equal
    // size in the offer's order. Null items were dropped above because the sort and the later
    // steps dereference each item unchecked.
    std::ranges::stable_sort(_items, {}, [](const Ptr<OfferStoreItem>& item) { return SimpleRewards(*item).size(); });
    // A pooled popup keeps the pack that was shown last; an offer with fewer packs starts again at the first.
    if (_selectedOfferItem >= static_cast<int>(_items.size()))
        _selectedOfferItem = 0;
    UpdateOffer();
}

void DoubleOfferPopup::UpdateOffer() {
    for (size_t i = 0; i < _packItems.size(); ++i)
        Show(_packItems[i].RootObject, static_cast<int>(i) == _selectedOfferItem);
    if (_selectedOfferItem >= static_cast<int>(_items.size()))
        return;
    const OfferStoreItem& item = *_items[static_cast<size_t>(_selectedOfferItem)];
    // This has to come before the routine starts, since it switches on and blanks the slots that
    // ShowRewards then looks for.
    UpdateRewards(item);
    UpdatePrice(item);
    UpdateColors(item);
    // A routine left running for the previous pack would end by clearing _showing, which by then
    // holds the handle of the new one.
    if (_showing)
        StopRoutine(_showing);
    _showing = StartRoutine(ShowRewards());
}

void DoubleOfferPopup::UpdateRewards(const OfferStoreItem& item) {
    if (_offerItemName)
        _offerItemName->SetText(item.ShopItemConfig ? item.ShopItemConfig->Title() : std::string());
    const PackItem* layout = Layout();
    if (!layout)
        return;
    // All slots of the layout go off first, because a reward without slot data, or a pack with
    // fewer rewards than slots, leaves some of them unused.
    for (const std::vector<Ref<UniSlot>>* row : {&layout->UniSlots1, &layout->UniSlots2})
        for (const Ref<UniSlot>& slot : *row)
            if (slot)
                slot->Node().SetActive(false);
    const std::vector<Ptr<IRewardObject>> rewards = SimpleRewards(item);
    for (size_t j = 0; j < rewards.size(); ++j) {
        // Reward j needs slot j in both rows, so the shorter row sets the limit: with rows of 4
        // and 3 slots, a fourth reward is not shown.
        if (j >= layout->UniSlots1.size() || j >= layout->UniSlots2.size())
            break;
        const Ptr<UnislotData> slotData = rewards[j]->GetSlotData();
        if (!slotData)
            continue;
        slotData->NeedGlow = slotData->Rank >= _minGlowRank;
        // Both slots of a reward share this one object, so it is halved once, ahead of the inner
        // loop: a count of 10 shows as 5 and 5. Inside the loop it would be halved again for the
        // second row.
        slotData->Count /= 2;
        slotData->Time /= 2;
        for (const Ref<UniSlot>& slot : {layout->UniSlots1[j], layout->UniSlots2[j]}) {
            if (!slot)
                continue;
            slot->Node().SetActive(true);
            slot->SetData(Ptr<Object>(rewards[j]), slotData, {});
            if (slot->View)
                slot->View->SetCanvasGroupAlpha(0);
        }
    }
}

void DoubleOfferPopup::UpdatePrice(const OfferStoreItem& item) {
    const Ref<IShopManager> shop = AppController::Shop();
    const Ptr<ShopItemConfig>& config = item.ShopItemConfig;
    if (!shop || !config || !config->Price || !config->Price->CurrencyConfig)
        return;
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*config->Price);
    if (!real)
        return;
    if (OfferPrices::IsRealMoney(*config)) {
        const OfferStoreUIInfo* info = _data && _data->Offer ? _data->Offer->GetUiInfo() : nullptr;
        // The discount belongs to the offer, not to the pack, so it is the same on each page.
        // Zero, or an offer without UI info, hides the old price.
        const int32_t discount = info ? info->DiscountValue : 0;
        if (_oldPrice) {
            _oldPrice->Node().SetActive(discount != 0);
            if (discount != 0)
                _oldPrice->SetText(shop->GetFormattedDiscountPrice(config, static_cast<float>(discount)));
        }
        if (_price)
            _price->SetText(shop->GetFormattedPrice(config));
        return;
    }
    // Both labels use the currency of the real price. A configured 100 with a real price of 80
    // shows 100 as the old price and 80 as the current one; equal values hide the old price.
    const uint32_t currency = real->CurrencyConfig.ConfigId();
    if (_oldPrice) {
        _oldPrice->Node().SetActive(config->Price->Value != real->Value);
        _oldPrice->SetText(OfferPrices::InCurrency(currency, config->Price->Value));
    }
    if (_price)
        _price->SetText(OfferPrices::InCurrency(currency, real->Value));
}

void DoubleOfferPopup::UpdateColors(const OfferStoreItem& item) {
    if (!_offerItemName)
        return;
    // A list of colours goes by page, and pages past its end reuse the last colour: with 3
    // colours, index 4 is clamped to 2. Only an empty list lets the reward's rank decide, with
    // rank C for a pack without a reward.
    if (!_colors.empty()) {
        const int last = static_cast<int>(_colors.size()) - 1;
        _offerItemName->SetColor(_colors[static_cast<size_t>(std::clamp(_selectedOfferItem, 0, last))]);
        return;
    }
    const Ptr<IRewardObject> reward = item.ShopItemConfig ? item.ShopItemConfig->Reward.Load() : nullptr;
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(reward ? reward->Rank : Rank::C);
    _offerItemName->SetColor(info ? info->RankColor : Color::White);
}

// The slots of the first row fade in one after another, then those of the second.
Routine DoubleOfferPopup::ShowRewards() {
    if (_selectedOfferItem >= static_cast<int>(_items.size()))
        co_return;
    const size_t count = SimpleRewards(*_items[static_cast<size_t>(_selectedOfferItem)]).size();
    for (const std::vector<Ref<UniSlot>>* row : {&UniSlots1(), &UniSlots2()}) {
        for (size_t i = 0; i < count; ++i) {
            // A missing or inactive slot is passed over before the wait, so gaps add no delay.
            // Three rewards in two full rows at 0.1 seconds start the last fade about 0.5 seconds
            // after the first.
            if (i >= row->size() || !(*row)[i] || !(*row)[i]->Node().IsActiveInHierarchy())
                continue;
            if ((*row)[i]->View)
                (*row)[i]->View->DoCanvasGroupAnimation();
            if (_tileSound)
                if (const Ref<ISoundManager> sounds = AppController::Sound())
                    sounds->Execute(_tileSound.Config().Get(), Ref<Object>(this));
            co_yield WaitSeconds(_showRewardsDelay);
        }
    }
    // Drops the handle of the finished routine, so that UpdateOffer and OnDisable do not try to
    // stop it.
    _showing = nullptr;
}

void DoubleOfferPopup::ActionNext() {
    if (_items.empty())
        return;
    _selectedOfferItem = (_selectedOfferItem + 1) % static_cast<int>(_items.size());
    UpdateOffer();
}

void DoubleOfferPopup::ActionPrev() {
    if (_items.empty())
        return;
    // Stepping back from index 0 gives -1, which wraps to the last pack: with 3 packs, to index 2.
    --_selectedOfferItem;
    if (_selectedOfferItem < 0)
        _selectedOfferItem = static_cast<int>(_items.size()) - 1;
    UpdateOffer();
}

void DoubleOfferPopup::ActionBuy() {
    // The flag keeps a second press from starting another purchase while one is pending. The
    // bounds check covers an empty offer, whose index is 0.
    if (_buying || _selectedOfferItem >= static_cast<int>(_items.size()))
        return;
    const Ptr<OfferStoreItem> item = _items[static_cast<size_t>(_selectedOfferItem)];
    const Ref<IShopManager> shop = AppController::Shop();
    if (!item->ShopItemConfig || !shop)
        return;
    // When this call reports that it has stepped in over the currency, the purchase ends here,
    // before the flag and the loading window are set and would need undoing.
    if (item->ShopItemConfig->Price)
        if (const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*item->ShopItemConfig->Price);
            real && ShopUtility::ShowCurrencyBuyIfNeed(*real, _buyCurrencyTitle))
            return;
    // The flag is set ahead of Buy: if the answer came within the call, setting it afterwards
    // would leave the popup marked as buying.
    _buying = true;
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    item->Buy({this, &DoubleOfferPopup::OnBuy});
}

void DoubleOfferPopup::OnBuy(bool success, const IShopManager::Results& results) {
    // Cleared before the popup closes, so that an OnDisable caused by closing does not hide the
    // loading window a second time. The popup closes after a failed purchase as well; only the
    // rewards are skipped.
    _buying = false;
    LoadWindow::HideSingle();
    ActionClose();
    if (!success || !results)
        return;
    auto data = Make<DoubleRewardPopupItemData>();
    for (const Ptr<RewardResultBase>& result : *results)
        data->Rewards.push_back(result);
    const auto container = Make<CommonRewardsContainer>();
    container->Add(UIPrefabConfig::Instance()->DoubleRewardsItem.Id(), data);
    container->ShowRewards({}, false);
}

void DoubleOfferPopup::OnDisable() {
    if (_showing)
        StopRoutine(_showing);
    // The loading window is shared, so it is hidden only if this popup's own purchase put it up.
    // The purchase itself is not cancelled here.
    if (_buying) {
        _buying = false;
        LoadWindow::HideSingle();
    }
}

} // namespace corvane
