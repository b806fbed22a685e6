/*
 * Draws the event shop: a screen that holds one card per shop item, and the card itself, which
 * shows one purchase state at a time. The screen creates cards on request, keys them by item id
 * and passes their presses on as its own events, so a listener deals with the screen alone. It
 * also spawns the reward generator's card once and shows or hides that card's container on its
 * start and finish events. Handlers and item cards are released after closing, so cards have to be
 * created anew for the next opening.
 */
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<UniversalEventShopItemView, UniversalEventShopView> registered;

constexpr float LabelSize = BriefingKit::LabelSize;
constexpr float CurrencySize = BriefingKit::CurrencySize;

// Falls back to an empty set of keys while the localization config or its store part is absent, so
// callers can read a key without a check. The result refers to the config's own object and is used
// at once here, not stored.
const StoreKeys& Keys() {
    static const StoreKeys none;
    const Ptr<LocalizationKeysConfig>& keys = LocalizationKeysConfig::Instance();
    return keys && keys->Store ? *keys->Store : none;
}

} // namespace

// The item card.

void UniversalEventShopItemView::Describe(Fields<UniversalEventShopItemView>& f) {
    f.Base<Component>();
    f("_title", &UniversalEventShopItemView::_title);
    f("_icon", &UniversalEventShopItemView::_icon);
    f("_backImage", &UniversalEventShopItemView::_backImage);
    f("_backGlow", &UniversalEventShopItemView::_backGlow);
    f("_advButton", &UniversalEventShopItemView::_advButton);
    f("_availableTime", &UniversalEventShopItemView::_availableTime);
    f("_giftButton", &UniversalEventShopItemView::_giftButton);
    f("_buyButton", &UniversalEventShopItemView::_buyButton);
    f("_buyRealButton", &UniversalEventShopItemView::_buyRealButton);
    f("_altBuyButton", &UniversalEventShopItemView::_altBuyButton);
    f("_freePriceText", &UniversalEventShopItemView::_freePriceText);
    f("_adPriceText", &UniversalEventShopItemView::_adPriceText);
    f("_giftPriceText", &UniversalEventShopItemView::_giftPriceText);
    f("_timeFormat", &UniversalEventShopItemView::_timeFormat);
    // These handlers are registered by name, so a text search for direct calls will not show every
    // use of them.
    f.Method("ActionTake", &UniversalEventShopItemView::ActionTake);
    f.Method("ActionWatchVideo", &UniversalEventShopItemView::ActionWatchVideo);
    f.Method("ActionBuy", &UniversalEventShopItemView::ActionBuy);
    f.Method("ActionAltBuy", &UniversalEventShopItemView::ActionAltBuy);
    f.Method("ActionView", &UniversalEventShopItemView::ActionView);
}

void UniversalEventShopItemView::SetTitle(const std::string& text) {
    if (_title)
        _title->SetText(text);
}

void UniversalEventShopItemView::SetIcon(AssetId<Sprite> icon) {
    if (_icon)
        _icon->SetSprite(corvane::Load(icon));
}

// An invalid sprite leaves the current picture in place, while the glow colour is applied
// regardless. A card that had a custom back therefore keeps it until a valid sprite arrives.
void UniversalEventShopItemView::SetBack(AssetId<Sprite> backSprite, Color color) {
    if (_backImage && backSprite.Valid())
        _backImage->SetSprite(corvane::Load(backSprite));
    if (_backGlow)
        _backGlow->SetColor(color);
}

// Shows exactly the controls asked for and hides the rest, which is why the purchase states start
// with it: a card going from a price to a timer would otherwise keep its buy button. The five
// flags are easy to swap, as the compiler accepts any order. The alternative buy button is not
// covered and has to be handled through ShowAlt and HideAlt.
void UniversalEventShopItemView::Controls(bool ad, bool time, bool buy, bool real, bool gift) {
    if (_advButton)
        _advButton->Node().SetActive(ad);
    if (_availableTime)
        _availableTime->Node().SetActive(time);
    if (_buyButton)
        _buyButton->Node().SetActive(buy);
    if (_buyRealButton)
        _buyRealButton->Node().SetActive(real);
    if (_giftButton)
        _giftButton->Node().SetActive(gift);
}

// Writes to the plate of _buyButton only; the ad button has a plate of its own, which ShowAdv
// fills.
void UniversalEventShopItemView::SetPlate(const std::string& text, bool active) {
    if (!_buyButton)
        return;
    _buyButton->SetPlateText(text);
    _buyButton->SetPlateActive(active);
}

void UniversalEventShopItemView::ShowAdv(int32_t left, int32_t max) {
    Controls(true, false, false, false, false);
    if (_advButton) {
        // The remaining views go in before the maximum, so 2 left of 5 passes 2 and then 5 to the
        // localized text.
        _advButton->SetPlateText(Localized(_adPriceText, left, max));
        _advButton->SetPlateActive(true);
    }
}

// Formats the time once and starts no countdown, so the caller has to call again with a smaller
// value to make it run.
void UniversalEventShopItemView::ShowNextAvailableTime(TimeSpan remaining) {
    Controls(false, true, false, false, false);
    if (_availableTime)
        _availableTime->SetText(Localized(_timeFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

// Shares _giftButton with ShowGift. Both set the text and the state every time, because the button
// may still carry what the other one left: highlighted for free, normal for a gift.
void UniversalEventShopItemView::ShowFree() {
    Controls(false, false, false, false, true);
    if (_giftButton) {
        _giftButton->SetText(LocalizedOrKey(_freePriceText), LabelSize);
        _giftButton->SetState(ButtonState::CallToAction);
    }
}

void UniversalEventShopItemView::ShowGift() {
    Controls(false, false, false, false, true);
    if (_giftButton) {
        _giftButton->SetText(LocalizedOrKey(_giftPriceText), LabelSize);
        _giftButton->SetState(ButtonState::Normal);
    }
}

void UniversalEventShopItemView::ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value, int32_t left,
                                           int32_t max) {
    ShowPrice(currency, value);
    // Must follow the shorter overload, which writes the unlimited text on the same plate. With 3
    // left of 5 the plate first gets the unlimited text and then the limit text with 3 and 5; in
    // the reverse order the limit would be lost.
    SetPlate(Localized(Keys().LimitLocalization, left, max), true);
}

void UniversalEventShopItemView::ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value) {
    Controls(false, false, true, false, false);
    if (_buyButton)
        if (const Ref<ButtonController>& button = _buyButton->ButtonController()) {
            button->SetText(ConfigId<CurrencyConfig>(currency), value, LabelSize, CurrencySize);
            // ShowLocked disables this same button, so showing a price has to enable it again and
            // reset its state.
            button->SetEnabled(true);
            button->SetState(ButtonState::Normal);
        }
    SetPlate(LocalizedOrKey(Keys().Unlimited), true);
}

// A text price with a limit goes on _buyButton, whose plate can carry the limit. The overload
// without a limit uses _buyRealButton instead.
void UniversalEventShopItemView::ShowPrice(const std::string& price, int32_t left, int32_t max) {
    Controls(false, false, true, false, false);
    if (_buyButton)
        if (const Ref<ButtonController>& button = _buyButton->ButtonController()) {
            button->SetText(price, LabelSize);
            button->SetEnabled(true);
            button->SetState(ButtonState::Normal);
        }
    SetPlate(Localized(Keys().LimitLocalization, left, max), true);
}

void UniversalEventShopItemView::ShowPrice(const std::string& price) {
    // Here the fourth flag is set, not the third, so _buyButton is hidden and _buyRealButton takes
    // its place.
    Controls(false, false, false, true, false);
    if (_buyRealButton) {
        _buyRealButton->SetText(price, LabelSize);
        _buyRealButton->SetEnabled(true);
        _buyRealButton->SetState(ButtonState::CallToAction);
    }
    SetPlate(LocalizedOrKey(Keys().Unlimited), true);
}

// Keeps the buy button in sight but disabled, with the purchased label instead of a price. For a
// maximum of 5 the limit text gets 0 and 5, and the plate is set inactive.
void UniversalEventShopItemView::ShowLocked(int32_t max) {
    Controls(false, false, true, false, false);
    if (_buyButton)
        if (const Ref<ButtonController>& button = _buyButton->ButtonController()) {
            button->SetText(LocalizedOrKey(Keys().PurchasedLabel), LabelSize);
            button->SetEnabled(false);
            button->SetState(ButtonState::Disabled);
        }
    SetPlate(Localized(Keys().LimitLocalization, 0, max), false);
}

// Adds a second way to pay next to the main state and leaves the other controls alone. It stays
// visible through later state changes until HideAlt is called, so a card that loses its second
// price needs that call.
void UniversalEventShopItemView::ShowAlt(const Ptr<CurrencyConfig>& currency, int32_t value) {
    if (!_altBuyButton)
        return;
    _altBuyButton->Node().SetActive(true);
    _altBuyButton->SetText(ConfigId<CurrencyConfig>(currency), value, LabelSize, CurrencySize);
    _altBuyButton->SetState(ButtonState::CallToAction);
}

void UniversalEventShopItemView::ShowAlt(const std::string& price) {
    if (!_altBuyButton)
        return;
    _altBuyButton->Node().SetActive(true);
    _altBuyButton->SetText(price, LabelSize);
    _altBuyButton->SetState(ButtonState::CallToAction);
}

void UniversalEventShopItemView::HideAlt() {
    if (_altBuyButton)
        _altBuyButton->Node().SetActive(false);
}

// The screen.

void UniversalEventShopView::Describe(Fields<UniversalEventShopView>& f) {
    f.Base<ScreenBehaviour>();
    f("_offersPanel", &UniversalEventShopView::_offersPanel);
    // CreateItemView uses this container without a null check, unlike the other fields here, which
    // are tested before use.
    f("_itemsContainer", &UniversalEventShopView::_itemsContainer).Required();
    f("_shopItemPrefab", &UniversalEventShopView::_shopItemPrefab);
    f("_questItemContainer", &UniversalEventShopView::_questItemContainer);
    f("_questItemPrefab", &UniversalEventShopView::_questItemPrefab);
}

// The generator's card is spawned once for the life of the screen, not per opening. Without a
// container, a prefab or the expected component _dailyRewardGeneratorItem stays empty, and
// BeforeOpen then skips its events.
void UniversalEventShopView::OnCreate() {
    ScreenView<IUniversalEventShopView>::OnCreate();
    if (_questItemContainer && _questItemPrefab)
        if (const Ref<SceneObject> spawned = BriefingKit::SpawnUnder(_questItemPrefab, _questItemContainer->Node()))
            _dailyRewardGeneratorItem = spawned->GetComponent<DailyRewardGeneratorShopItem>();
}

void UniversalEventShopView::BeforeOpen() {
    if (_offersPanel)
        _offersPanel->OnOpen();
    if (_dailyRewardGeneratorItem) {
        // Subscribed ahead of the base step, so an event the card raises during that step is
        // already heard.
        _generatorStart = _dailyRewardGeneratorItem->StartEvent.Subscribe(this, [this] { ShowGenerator(); });
        _generatorFinish = _dailyRewardGeneratorItem->FinishEvent.Subscribe(this, [this] { HideGenerator(); });
    }
    ScreenView<IUniversalEventShopView>::BeforeOpen();
}

void UniversalEventShopView::AfterClose() {
    // The base step runs first, so whatever it does on closing still finds the item cards and
    // subscriptions in place.
    ScreenView<IUniversalEventShopView>::AfterClose();
    _generatorStart.Dispose();
    _generatorFinish.Dispose();
    if (_offersPanel)
        _offersPanel->OnClose();
    ClearItemViews();
}

void UniversalEventShopView::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    if (_offersPanel)
        _offersPanel->SetOffers(offers);
}

void UniversalEventShopView::ClearItemViews() {
    for (auto& [id, item] : _items)
        if (item) {
            // The handlers come off before the card is given up, because a pooled card can return.
            // CreateItemView would then add a second set, and one press would be reported twice.
            // An event added there needs its removal here.
            item->TakeEvent.RemoveAll(this);
            item->WatchVideoEvent.RemoveAll(this);
            item->BuyEvent.RemoveAll(this);
            item->AltBuyEvent.RemoveAll(this);
            item->ViewEvent.RemoveAll(this);
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
        }
    _items.clear();
}

// Returns null when the prefab cannot be spawned or lacks the view component, so callers must
// check. The pointer does not own the card and is good only until ClearItemViews, which closing
// the screen also runs.
IUniversalEventShopItemView* UniversalEventShopView::CreateItemView(ConfigId<ShopItemConfig> item) {
    const Ref<SceneObject> spawned = BriefingKit::SpawnUnder(_shopItemPrefab, _itemsContainer->Node());
    const Ref<UniversalEventShopItemView> view =
        spawned ? spawned->GetComponent<UniversalEventShopItemView>() : nullptr;
    if (!view) {
        // An object without the right component is given back, or it would stay in the container
        // with no entry in _items to clear it by.
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return nullptr;
    }
    view->SetItem(item);
    // Each handler passes on the id it receives, which lets one listener on the screen tell the
    // cards apart.
    view->TakeEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { TakeEvent(id); });
    view->WatchVideoEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { WatchVideoEvent(id); });
    view->BuyEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { BuyEvent(id); });
    view->AltBuyEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { AltBuyEvent(id); });
    view->ViewEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { ViewEvent(id); });
    // The map holds one card per id, so an item should be created once between two clears.
    _items[item.Id] = view;
    return view.Get();
}

IUniversalEventShopItemView* UniversalEventShopView::GetItemView(ConfigId<ShopItemConfig> item) {
    // Uses find, not the index operator, so asking for an unknown item returns null and adds no
    // empty entry.
    const auto found = _items.find(item.Id);
    return found == _items.end() ? nullptr : found->second.Get();
}

// The same lookup for callers that need the concrete card and a Ref instead of a bare interface
// pointer.
Ref<UniversalEventShopItemView> UniversalEventShopView::ItemView(ConfigId<ShopItemConfig> item) const {
    const auto found = _items.find(item.Id);
    return found == _items.end() ? nullptr : found->second;
}

// Switches the container, not the card inside it, so the card's own position and state are left as
// they are.
void UniversalEventShopView::ShowGenerator() {
    if (_questItemContainer)
        _questItemContainer->Node().SetActive(true);
}

void UniversalEventShopView::HideGenerator() {
    if (_questItemContainer)
        _questItemContainer->Node().SetActive(false);
}

} // namespace corvane
