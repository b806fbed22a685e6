/*
 * Runs the event shop screen: the presenter lists the items of one store, keeps their prices,
 * counters and countdowns current, and carries the player's taps through to purchases and the
 * popups that follow. The factory opens it only with an active pass, an active store and an active
 * shop rule. A store refresh or a condition change rebuilds the list, while the second tick and an
 * answered purchase redraw entries in place. Entries are keyed by shop item id, and the
 * presenter's own list of configs records where its condition callbacks are attached, so the two
 * must change together.
 */
#include "game/presentation/screens/universal_event/universal_event_shop.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/rewards_helper.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/offer_windows/battle_pass_purchase.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/shops/offers_panel.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<UniversalEventShopPresenterConfig> registeredConfig;
const Registered<ShopItemVisual> registeredVisual;

// No condition means no restriction, so null counts as met. Store items and loot entries are both
// judged by this.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

// Compares ids, so the price's currency need not be loaded. A missing currency on either side
// gives false, which lets callers pass the result of the two lookups below without testing it for
// null.
bool IsCurrency(const ShopItemConfigPrice& price, const Ptr<CurrencyConfig>& currency) {
    return currency && price.CurrencyConfig && price.CurrencyConfig.Id().Id == currency->ConfigId();
}

Ptr<CurrencyConfig> PurchaseCurrency() {
    const Ptr<CurrencyManagerConfig>& config = CurrencyManagerConfig::Instance();
    return config ? config->PurchaseCurrency.Load() : nullptr;
}

Ptr<CurrencyConfig> FreeCurrency() {
    const Ptr<CurrencyManagerConfig>& config = CurrencyManagerConfig::Instance();
    return config ? config->FreeCurrency.Load() : nullptr;
}

} // namespace

void ShopItemVisual::Describe(Fields<ShopItemVisual>& f) {
    f("ShopItemConfig", &ShopItemVisual::ShopItemConfig);
    f("ShopItemBack", &ShopItemVisual::ShopItemBack);
    f("ShopItemColor", &ShopItemVisual::ShopItemColor);
}

// The presenter.

UniversalEventShopPresenter::UniversalEventShopPresenter(Services services, Ptr<IStore> store,
                                                         Ptr<UniversalEventShopPresenterParameters> parameters,
                                                         Ref<IRuleData> rule, IDailyRewardGeneratorData* generator)
    : _services(std::move(services)),
      _store(std::move(store)),
      _parameters(std::move(parameters)),
      _rule(std::move(rule)),
      _generator(Make<DailyRewardGeneratorPresenter>(generator, _parameters->DailyRewardOfferPresenter.Id())) {}

// Attaches to the view, the store, the offers, the rule and the clock, then fills the offers and
// the items once by hand so that the first content does not wait for an event.
void UniversalEventShopPresenter::DoOpen(IUniversalEventShopView& view) {
    view.TakeEvent.Add(this, &UniversalEventShopPresenter::OnTake);
    view.WatchVideoEvent.Add(this, &UniversalEventShopPresenter::OnWatchVideo);
    view.BuyEvent.Add(this, &UniversalEventShopPresenter::OnBuy);
    view.AltBuyEvent.Add(this, &UniversalEventShopPresenter::OnAltBuy);
    view.ViewEvent.Add(this, &UniversalEventShopPresenter::OnView);
    _refresh = _store->RefreshListEvent.Subscribe(this, [this](const Ptr<IStore>&) { UpdateItems(); });
    // The offer manager may be absent; the screen then works without offers, and UpdateOffers
    // makes the same test.
    if (_services.Offers) {
        _activated = _services.Offers->ActivateEvent.Subscribe(this, [this](auto) { UpdateOffers(); });
        _deactivated = _services.Offers->DeactivateEvent.Subscribe(this, [this](auto) { UpdateOffers(); });
    }
    if (_rule)
        _ruleChanged = _rule->ChangeEvent.Subscribe(this, [this](const IRuleData&) { OnRuleChanged(); });
    _second = _services.Time->SecondEvent.Subscribe(this, [this] { OnSecond(); });
    UpdateOffers();
    UpdateItems();
    if (IDailyRewardGeneratorView* generator = view.GeneratorView()) {
        // The generator's presenter is opened before it is asked whether it is visible. A template
        // without a generator view takes the hiding branch below.
        _generator->OnOpen(*generator);
        if (_generator->IsVisible())
            view.ShowGenerator();
        else
            view.HideGenerator();
    } else {
        view.HideGenerator();
    }
}

void UniversalEventShopPresenter::DoClose(IUniversalEventShopView& view) {
    // The conditions belong to the item configs and not to the view, so the callbacks have to be
    // taken off them separately. Left attached, a later condition change would still call
    // UpdateItems for a closed screen.
    ClearItems();
    view.TakeEvent.RemoveAll(this);
    view.WatchVideoEvent.RemoveAll(this);
    view.BuyEvent.RemoveAll(this);
    view.AltBuyEvent.RemoveAll(this);
    view.ViewEvent.RemoveAll(this);
    _refresh.Dispose();
    _activated.Dispose();
    _deactivated.Dispose();
    _ruleChanged.Dispose();
    _second.Dispose();
    _generator->OnClose();
}

void UniversalEventShopPresenter::UpdateOffers() {
    if (IUniversalEventShopView* view = View(); view && _services.Offers)
        view->SetOffers(_services.Offers->GetUIOffers(_parameters->OfferTags, false));
}

void UniversalEventShopPresenter::ClearItems() {
    // Has to run before the list is emptied, since the list is the one record of which conditions
    // carry the callback. The handle is still unset when no list has been built yet.
    for (const Ptr<ShopItemConfig>& item : _items)
        if (item->Condition && _conditionChanged)
            item->Condition->RemoveChangeCallback(_conditionChanged);
    _items.clear();
}

void UniversalEventShopPresenter::UpdateItems() {
    IUniversalEventShopView* view = View();
    if (!view)
        return;
    // The old views and callbacks go first, so a rebuild neither doubles the entries nor attaches
    // the callback a second time to the same condition.
    view->ClearItemViews();
    ClearItems();
    // Made once and then reused, so that the handle passed to RemoveChangeCallback is the one that
    // was passed to AddChangeCallback.
    if (!_conditionChanged)
        _conditionChanged = Action(this, [this] { UpdateItems(); });
    // Choosing is finished before drawing starts. Items without a config or with an unmet
    // condition are left out, and the rest keep the order of the store.
    for (const Ptr<IStoreItem>& storeItem : _store->StoreItems()) {
        const Ptr<ShopItemConfig>& config = storeItem->ShopItemConfig();
        if (config && Holds(config->Condition))
            _items.push_back(config);
    }
    for (const Ptr<ShopItemConfig>& item : _items) {
        if (item->Condition)
            item->Condition->AddChangeCallback(_conditionChanged);
        const ConfigId<ShopItemConfig> id(item);
        UpdateItem(id, view->CreateItemView(id));
    }
}

// Redraws the entries in place and leaves the list alone. This is what makes the countdown to the
// next free item move, and what turns it into a free or video entry once the limit allows it,
// without waiting for the store to refresh.
void UniversalEventShopPresenter::OnSecond() {
    IUniversalEventShopView* view = View();
    if (!view)
        return;
    for (const Ptr<ShopItemConfig>& item : _items) {
        const ConfigId<ShopItemConfig> id(item);
        UpdateItem(id, view->GetItemView(id));
    }
}

// Sets one entry from the current state of the store and the limits, so it can be called at any
// time and repeatedly. The look comes first, then the main button by a fixed order of cases, then
// the alternative purchase. A null view is accepted because callers pass on whatever their lookup
// returned.
void UniversalEventShopPresenter::UpdateItem(ConfigId<ShopItemConfig> id, IUniversalEventShopItemView* itemView) {
    if (!itemView)
        return;
    SpriteLink back = _parameters->ShopItemDefaultBack;
    Color color = _parameters->ShopItemDefaultColor;
    // The first visual with this id wins. Null entries are passed over, and the defaults stay when
    // nothing matches.
    for (const Ptr<ShopItemVisual>& visual : _parameters->ShopItemsVisual)
        if (visual && visual->ShopItemConfig.Id() == id) {
            back = visual->ShopItemBack;
            color = visual->ShopItemColor;
            break;
        }
    itemView->SetBack(back.Id(), color);

    if (const Ptr<IStoreItem> storeItem = _store->StoreItem(id)) {
        const Ptr<ShopItemConfig>& config = storeItem->ShopItemConfig();
        itemView->SetTitle(LocalizedOrKey(config->Title()));
        itemView->SetIcon(config->Icon().Id());
        // An unavailable item shows its maximum number of uses and skips the price cases
        // altogether.
        if (!storeItem->Available()) {
            itemView->ShowLocked(storeItem->MaxUsageCount());
        } else {
            // The price that the shop returns decides the case, not the one written in the store
            // item. Without a price, real stays null, the limit and currency cases all fail, and
            // the entry ends up as a gift.
            const Ptr<ShopItemConfigPrice> price = storeItem->Price();
            const Ptr<ShopItemConfigPrice> real = price ? _services.Shop->GetRealPrice(*price) : nullptr;
            const Ptr<LimitCondition> free = real ? real->FreeLimitCondition : nullptr;
            // With a maximum of 5 uses and 2 of them spent, left is 3 and the counter is given 3
            // and 5.
            const int32_t left = storeItem->MaxUsageCount() - storeItem->UsageCount();
            // A free limit is looked at before the currency. While its check passes, the entry is
            // free if the video requirement is met and otherwise asks for the video with its
            // progress. When the check fails, the entry counts down to the limit's expiry: at
            // 14:20 with an expiry of 15:00 it shows 40 minutes.
            if (free && free->LimitConfig) {
                const Ptr<ILimitData> limit = _services.Limits->Limit(free->LimitConfig.Id());
                if (_services.Limits->Check(free.Get())) {
                    const WatchVideoHelper video{Ref<ILimitData>(limit)};
                    if (video.VideoWatched())
                        itemView->ShowFree();
                    else
                        itemView->ShowAdv(video.Left(), video.Max());
                } else if (limit) {
                    itemView->ShowNextAvailableTime(limit->ExpireDate() - _services.Time->SystemTimeUTC());
                }
            } else if (real && IsCurrency(*real, PurchaseCurrency())) {
                // For the purchase currency the shop supplies ready text, while the next case
                // hands over the currency and the amount. In both, BuyWithoutStore selects the
                // form without the usage counter.
                const std::string text = _services.Shop->GetFormattedPrice(config);
                if (config->BuyWithoutStore)
                    itemView->ShowPrice(text);
                else
                    itemView->ShowPrice(text, left, storeItem->MaxUsageCount());
            } else if (real && real->CurrencyConfig && !IsCurrency(*real, FreeCurrency())) {
                if (config->BuyWithoutStore)
                    itemView->ShowPrice(real->CurrencyConfig.Load(), real->Value);
                else
                    itemView->ShowPrice(real->CurrencyConfig.Load(), real->Value, left, storeItem->MaxUsageCount());
            } else {
                // Reached with no price, with a price that names no currency, or with one in the
                // free currency, which the case above leaves out on purpose.
                itemView->ShowGift();
            }
        }
    }

    // The alternative is settled apart from the main button, so it can be shown on a locked entry
    // as well. It is hidden when the store has no pack for this id, or when the pack's alternative
    // is missing or has no price.
    const StorePackInfo* pack = _store->GetPack(id);
    const Ptr<ShopItemConfig> alternative = pack ? pack->AlternativeItem.Load() : nullptr;
    if (!alternative || !alternative->Price) {
        itemView->HideAlt();
        return;
    }
    const Ptr<ShopItemConfigPrice> alt = _services.Shop->GetRealPrice(*alternative->Price);
    if (IsCurrency(*alt, PurchaseCurrency()))
        itemView->ShowAlt(_services.Shop->GetFormattedPrice(alternative));
    else
        itemView->ShowAlt(alt->CurrencyConfig.Load(), alt->Value);
}

// Takes an item that is free or a gift. Where a free limit applies, the tap does nothing until the
// video has been watched; without such a limit the purchase goes straight out.
void UniversalEventShopPresenter::OnTake(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    if (!storeItem)
        return;
    const Ptr<ShopItemConfigPrice> price = storeItem->Price();
    const Ptr<ShopItemConfigPrice> real = price ? _services.Shop->GetRealPrice(*price) : nullptr;
    const Ptr<LimitCondition> free = real ? real->FreeLimitCondition : nullptr;
    // Stays empty for items without a free limit, so the answer below knows whether there is a
    // watched video to spend. The lambda keeps its own copy, as this one is gone when the answer
    // comes later.
    std::optional<WatchVideoHelper> video;
    if (free && free->LimitConfig) {
        video.emplace(Ref<ILimitData>(_services.Limits->Limit(free->LimitConfig.Id())));
        if (!video->VideoWatched())
            return;
    }
    // Shown before the request is sent, since an answer that came back at once would otherwise try
    // to hide a loading window that is not up yet.
    ISystemWindows::Current->ShowSingleLoad(30, {});
    storeItem->Buy({this, [this, id, video](bool success, const std::optional<RewardResultBase::List>& rewards) {
                        ISystemWindows::Current->HideSingleLoad();
                        // The watched video is spent only on a purchase that reports its results.
                        if (video && success && rewards)
                            video->SetVideoWatched(false);
                        // Called after a failure too: the entry is redrawn in either case, and
                        // missing rewards end the matter there.
                        AfterBuy(id, rewards);
                    }});
}

// Marks the video as watched and redraws the entry, but buys nothing. The player takes the item
// with a second tap, which arrives in OnTake and finds the mark set.
void UniversalEventShopPresenter::OnWatchVideo(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    const Ptr<ShopItemConfigPrice> price = storeItem ? storeItem->Price() : nullptr;
    const Ptr<LimitCondition> free = price ? price->FreeLimitCondition : nullptr;
    if (!free || !free->LimitConfig || !_services.Ads)
        return;
    const WatchVideoHelper video{Ref<ILimitData>(_services.Limits->Limit(free->LimitConfig.Id()))};
    // A video already watched and not yet spent is enough, so another one is not shown.
    if (video.VideoWatched())
        return;
    _services.Ads->ShowVideo(VideoPlacement::UniversalEventShop, {this, [this, id, video](bool success) {
                                                                      if (!success)
                                                                          return;
                                                                      // The mark is set before the view is looked up, so
                                                                      // it does not depend on the screen still being open
                                                                      // when the video ends.
                                                                      video.SetVideoWatched(true);
                                                                      if (IUniversalEventShopView* view = View())
                                                                          UpdateItem(id, view->GetItemView(id));
                                                                  }});
}

void UniversalEventShopPresenter::OnBuy(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    if (!storeItem || !storeItem->Available())
        return;
    const Ptr<ShopItemConfigPrice> price = storeItem->Price();
    // A true answer stops the purchase here, before the loading window is shown. An item without a
    // price skips this test.
    if (price && ShopUtility::ShowCurrencyBuyIfNeed(*_services.Shop->GetRealPrice(*price), ShopUtility::DefaultWarning))
        return;
    ISystemWindows::Current->ShowSingleLoad(30, {});
    // The success flag is ignored because AfterBuy goes by the rewards alone: none or an empty
    // list means there is nothing to show.
    storeItem->Buy({this, [this, id](bool, const std::optional<RewardResultBase::List>& rewards) {
                        ISystemWindows::Current->HideSingleLoad();
                        AfterBuy(id, rewards);
                    }});
}

// The alternative is a shop item of its own and is bought through the shop, not through the store
// item, so the store item's availability is not asked. The id remains that of the main item,
// because it is the key of the entry to redraw.
void UniversalEventShopPresenter::OnAltBuy(ConfigId<ShopItemConfig> id) {
    const StorePackInfo* pack = _store->GetPack(id);
    const Ptr<ShopItemConfig> alternative = pack ? pack->AlternativeItem.Load() : nullptr;
    if (!alternative || !alternative->Price)
        return;
    if (ShopUtility::ShowCurrencyBuyIfNeed(*_services.Shop->GetRealPrice(*alternative->Price),
                                           ShopUtility::DefaultWarning))
        return;
    ISystemWindows::Current->ShowSingleLoad(30, {});
    _services.Shop->Buy(alternative, {this, [this, id](const std::optional<RewardResultBase::List>& rewards) {
                                          ISystemWindows::Current->HideSingleLoad();
                                          AfterBuy(id, rewards);
                                      }});
}

// The common end of the three purchase paths. The entry is redrawn before the rewards are looked
// at, so a purchase without rewards also leaves it up to date. With the screen closed, neither the
// entry nor the rewards are shown.
void UniversalEventShopPresenter::AfterBuy(ConfigId<ShopItemConfig> id,
                                           const std::optional<RewardResultBase::List>& rewards) {
    IUniversalEventShopView* view = View();
    if (!view)
        return;
    UpdateItem(id, view->GetItemView(id));
    if (!rewards || rewards->empty())
        return;
    Ptr<RewardLoot> cardLoot;
    // Looks through the sources of the results for a loot with a queue box among its entries whose
    // condition is met. The break leaves just the innermost loop, so if several loots qualify, the
    // last one found is used.
    for (const Ptr<RewardResultBase>& result : *rewards)
        for (const ConfigId<IRewardObject>& source : result->Sources)
            if (const Ptr<RewardLoot> loot = source.Load().As<RewardLoot>())
                for (const LootItem& item : loot->Items)
                    if (Holds(item.Condition) && item.RewardObject.Id().Load().As<RewardQueueBox>()) {
                        cardLoot = loot;
                        break;
                    }
    CommonRewardsContainer container;
    // The cards turn over in their own entry; coins, energy and the rest show as themselves, not as blank cards.
    if (cardLoot)
        RewardsHelper::AddCardCarousel(*cardLoot, *rewards, container);
    else
        BattlePassPurchase::AddCardsThenRest(container, *rewards);
    container.ShowRewards();
}

// Shows what is inside an item. A loot that leads to a container gets the popup with drop rates,
// provided the container's contents allow rates to be worked out; other rewards fall through to
// the small info popup at the end.
void UniversalEventShopPresenter::OnView(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    if (!storeItem)
        return;
    const Ptr<IRewardObject> reward = storeItem->ShopItemConfig()->Reward.Load();
    if (const Ptr<RewardLoot> loot = reward.As<RewardLoot>()) {
        // The first entry whose condition is met stands for the whole loot. If there is none, or
        // its reward is not a container, box stays null and the info popup is used.
        const auto first =
            std::ranges::find_if(loot->Items, [](const LootItem& item) { return Holds(item.Condition); });
        const Ptr<RewardContainer> box =
            first == loot->Items.end() ? nullptr : first->RewardObject.Id().Load().As<RewardContainer>();
        if (box) {
            std::vector<Ptr<RewardLoot>> loots;
            std::vector<Ptr<RewardQueueBox>> boxes;
            // Loots and queue boxes are gathered apart, since the first give rates by weight and
            // the second give equal shares.
            for (const IRewardObjectLink& link : OrEmpty(box->Rewards)) {
                const Ptr<IRewardObject> inner = link.Id().Load();
                if (const Ptr<RewardLoot> innerLoot = inner.As<RewardLoot>())
                    loots.push_back(innerLoot);
                if (const Ptr<RewardQueueBox> queue = inner.As<RewardQueueBox>())
                    boxes.push_back(queue);
            }
            std::vector<PlanePackRatesData> rows;
            Ptr<IRewardObject> shown;
            // Weights can be turned into rates only against a single total, so this needs exactly
            // one loot. Several loots go on to the queue boxes, and with no boxes either, shown
            // stays null and the info popup opens.
            if (loots.size() == 1) {
                float sum = 0;
                for (const LootItem& item : loots.front()->Items)
                    sum += item.ChanceOrWeight;
                // Weights of 1 and 3 give a sum of 4 and rates of 0.25 and 0.75. An entry whose
                // reward does not load gets no row, but its weight stays in the sum, so the other
                // rates are unchanged by its absence.
                for (const LootItem& item : loots.front()->Items) {
                    const Ptr<IRewardObject> each = item.RewardObject.Id().Load();
                    if (!each)
                        continue;
                    const Ptr<UnislotData> data = each->GetSlotData();
                    data->ShirtActive = true;
                    data->HideRankBackground = true;
                    // The slot is switched to its shirt above, so the icon is set as the shirt to
                    // keep the reward recognisable.
                    data->Shirt = data->Icon();
                    // A loot whose weights sum to nothing shows nothing for every rate.
                    rows.push_back({each, data, sum > 0 ? item.ChanceOrWeight / sum : 0.0f});
                }
                shown = loots.front();
            } else if (!boxes.empty()) {
                std::vector<Ptr<CardItemConfig>> cards;
                // Gathers the cards of all the queues in the order they are met. A card that turns
                // up again is skipped, so it has one row and counts once in the shares below.
                for (const Ptr<RewardQueueBox>& queue : boxes)
                    if (const Ptr<QueueBoxConfig> config = queue->QueueBox.Load())
                        for (const auto& item : OrEmpty(config->Items))
                            if (const Ptr<RewardItem> rewardItem =
                                    item ? item->Reward.Id().Load().As<RewardItem>() : nullptr)
                                if (const Ptr<CardItemConfig> card = rewardItem->Config.Load().As<CardItemConfig>();
                                    card && std::ranges::find(cards, card) == cards.end())
                                    cards.push_back(card);
                // Four different cards get 0.25 each. With no cards the loop body does not run, so
                // there is no division by zero, and the popup gets an empty list of rows.
                for (const Ptr<CardItemConfig>& card : cards)
                    rows.push_back({card, card->GetSlotDataForCardSlot(), 1.0f / static_cast<float>(cards.size())});
                shown = box;
            }
            if (shown && _services.Views) {
                if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
                    _services.Views->OpenPopup(
                        prefabs->CardDropRatesPopup.Id(),
                        Ptr<IWindowPresenter<ICardDropRatesView>>(Make<CardDropRatesPresenter>(shown, std::move(rows))),
                        false);
                // The drop rates replace the info popup, so the method ends here and does not open
                // both.
                return;
            }
        }
    }
    if (!reward || !_services.Windows)
        return;
    _services.Windows->OpenWindow(
        Popup::Prefab().Id(),
        Make<Popup::Data>(PopupSmallInfo::Prefab().Id(), Make<PopupInfoWindowData>(reward, reward->GetSlotData())),
        false, false);
}

// Opening requires an active rule, and this holds the screen to the same requirement afterwards: a
// change to another state closes it. Changes that leave the rule active do nothing.
void UniversalEventShopPresenter::OnRuleChanged() {
    if (IUniversalEventShopView* view = View(); view && _rule && _rule->State() != RuleState::Active)
        view->ActionClose();
}

// The factory and the config.

void UniversalEventShopPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_adManager, "_adManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
    needs.Inject(_ruleManager, "_ruleManager");
    needs.Inject(_dailyBonusManager, "_dailyBonusManager");
}

// Covers the prefab, the pass and the store. The shop rule is not asked here, so Open can still
// return false after this has returned true.
bool UniversalEventShopPresenterFactory::CanOpen(PrefabId prefab,
                                                 const Ptr<UniversalEventShopPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters || !_battlePassManager->ActiveBattlePassConfig().Load())
        return false;
    const Ptr<IStore> store = _offerManager->Store<IStore>(parameters->Shop);
    return store && store->IsActive();
}

bool UniversalEventShopPresenterFactory::Open(PrefabId prefab,
                                              const Ptr<UniversalEventShopPresenterParameters>& parameters,
                                              bool pushCurrentToStack) {
    // The pass, the parameters and the store are tested again, because Open relies on them itself
    // and does not assume that CanOpen was called just before.
    const Ptr<BattlePassConfig> pass = _battlePassManager->ActiveBattlePassConfig().Load();
    if (!pass || !parameters)
        return false;
    const Ptr<IStore> store = _offerManager->Store<IStore>(parameters->Shop);
    if (!store || !store->IsActive())
        return false;
    // A pass that names no shop rule gives a null rule, which is treated like an inactive one: the
    // screen does not open.
    const Ref<IRuleData> rule = pass->ShopRuleConfig ? _ruleManager->Rule(pass->ShopRuleConfig.Id()) : nullptr;
    if (!rule || rule->State() != RuleState::Active)
        return false;
    // Null when there is no daily bonus manager. The presenter is built all the same, and its
    // generator part receives the null.
    IDailyRewardGeneratorData* generator =
        _dailyBonusManager ? _dailyBonusManager->Generator(parameters->DailyRewardGenerator.Id()) : nullptr;
    // The designated initialisers have to follow the order in which Services declares its members,
    // as C++ requires, so a new service goes in at its place in that order.
    const auto presenter =
        Make<UniversalEventShopPresenter>(UniversalEventShopPresenter::Services{.Offers = _offerManager,
                                                                                .Shop = _shopManager,
                                                                                .Limits = _limitManager,
                                                                                .Ads = _adManager,
                                                                                .Time = _timeManager,
                                                                                .Windows = _windowManager,
                                                                                .Views = _viewManager},
                                          store, parameters, rule, generator);
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IUniversalEventShopView>>(presenter),
                                    pushCurrentToStack);
}

void UniversalEventShopPresenterConfig::Describe(Fields<UniversalEventShopPresenterConfig>& f) {
    f.With(ConfigTypeId{469});
    f("Shop", &UniversalEventShopPresenterConfig::Shop);
    f("OfferTags", &UniversalEventShopPresenterConfig::OfferTags);
    f("ShopItemDefaultBack", &UniversalEventShopPresenterConfig::ShopItemDefaultBack);
    f("ShopItemDefaultColor", &UniversalEventShopPresenterConfig::ShopItemDefaultColor);
    f("ShopItemsVisual", &UniversalEventShopPresenterConfig::ShopItemsVisual);
    f("DailyRewardGenerator", &UniversalEventShopPresenterConfig::DailyRewardGenerator);
    f("DailyRewardOfferPresenter", &UniversalEventShopPresenterConfig::DailyRewardOfferPresenter);
    DescribePrefab(f);
}

// Builds a fresh parameters object on each call, so an opened screen works on its own copy of
// these settings.
Ptr<UniversalEventShopPresenterParameters> UniversalEventShopPresenterConfig::Parameters() const {
    auto parameters = Make<UniversalEventShopPresenterParameters>();
    // Keeps the id and changes the type it is bound to, as the parameters refer to the shop by the
    // abstract store type.
    parameters->Shop = corvane::ConfigId<AbstractStoreConfig>(Shop.Id().Id);
    for (const ClientTagConfigLinkSafe& tag : OrEmpty(OfferTags))
        parameters->OfferTags.push_back(tag.Id());
    parameters->ShopItemDefaultBack = ShopItemDefaultBack;
    parameters->ShopItemDefaultColor = ShopItemDefaultColor;
    parameters->ShopItemsVisual = OrEmpty(ShopItemsVisual);
    parameters->DailyRewardGenerator = DailyRewardGenerator;
    parameters->DailyRewardOfferPresenter = DailyRewardOfferPresenter;
    return parameters;
}

} // namespace corvane
