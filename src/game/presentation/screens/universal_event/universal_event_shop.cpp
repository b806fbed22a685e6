#include "game/presentation/screens/universal_event/universal_event_shop.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/screen.h"
#include "engine/tweens/tweens.h"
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
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/shops/offers_panel.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<UniversalEventShopPresenterConfig> registeredConfig;
const Registered<ShopItemVisual> registeredVisual;
const Registered<UniversalEventShopItemView, DailyRewardGeneratorShopItem, UniversalEventShopView, CardDropRatesView>
    registeredViews;

constexpr float LabelSize = BriefingKit::LabelSize;
constexpr float CurrencySize = BriefingKit::CurrencySize;

bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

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

const StoreKeys& Keys() {
    static const StoreKeys none;
    const Ptr<LocalizationKeysConfig>& keys = LocalizationKeysConfig::Instance();
    return keys && keys->Store ? *keys->Store : none;
}

} // namespace

void ShopItemVisual::Describe(Fields<ShopItemVisual>& f) {
    f("ShopItemConfig", &ShopItemVisual::ShopItemConfig);
    f("ShopItemBack", &ShopItemVisual::ShopItemBack);
    f("ShopItemColor", &ShopItemVisual::ShopItemColor);
}

// The generator's block.

DailyRewardGeneratorPresenter::DailyRewardGeneratorPresenter(IDailyRewardGeneratorData* generator,
                                                             ConfigId<AbstractPresenterConfig> offer)
    : _generator(generator), _offerPresenter(offer) {}

bool DailyRewardGeneratorPresenter::ConditionHolds() const {
    return _generator && _generator->Config() && Holds(_generator->Config()->Condition);
}

void DailyRewardGeneratorPresenter::OnOpen(IDailyRewardGeneratorView& view) {
    _view = &view;
    _collect = view.CollectEvent.Subscribe(this, [this] { Collect(); });
    if (_generator)
        _changed = _generator->ChangeEvent.Subscribe(this, [this](IDailyRewardGeneratorData&) { UpdateView(); });
    UpdateView();
}

void DailyRewardGeneratorPresenter::OnClose() {
    _collect.Dispose();
    _changed.Dispose();
    _view = nullptr;
}

void DailyRewardGeneratorPresenter::UpdateView() {
    if (!_view || !_generator)
        return;
    const std::vector<Ptr<IRewardObject>> rewards = _generator->GetCurrentRewards();
    int32_t scores = 0;
    for (const Ptr<IRewardObject>& reward : rewards)
        for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
            if (const auto* pass = dynamic_cast<const RewardBattlePassScores*>(simple.Get()))
                scores += pass->Scores;
    _view->SetScores(scores);
    _view->SetCanComplete(!rewards.empty());
    _view->SetCallToAction(!rewards.empty() && ConditionHolds());
}

bool DailyRewardGeneratorPresenter::IsVisible() const {
    return _generator && (_generator->Active() || ConditionHolds()) && _generator->HasRewards();
}

void DailyRewardGeneratorPresenter::Collect() {
    // A press that reaches collect before the loading window covers it would ask a second time.
    if (!_generator || _collecting)
        return;
    if (!ConditionHolds()) {
        PresenterConfigExtensions::Open(_offerPresenter, false);
        return;
    }
    _collecting = true;
    ISystemWindows::Current->ShowSingleLoad(30, {});
    _generator->RequestRewards({this, [this](bool success, const RewardResultBase::List& rewards) {
                                    _collecting = false;
                                    ISystemWindows::Current->HideSingleLoad();
                                    if (success && _view)
                                        _view->StartCompleteAnimation(rewards);
                                }});
}

void DailyRewardGeneratorShopItem::Describe(Fields<DailyRewardGeneratorShopItem>& f) {
    f.Base<Component>();
    f("_content", &DailyRewardGeneratorShopItem::_content);
    f("_scoresIcon", &DailyRewardGeneratorShopItem::_scoresIcon);
    f("_scoresCountText", &DailyRewardGeneratorShopItem::_scoresCountText);
    f("_completed", &DailyRewardGeneratorShopItem::_completed);
    f("_rewardButton", &DailyRewardGeneratorShopItem::_rewardButton);
    f("_openLabel", &DailyRewardGeneratorShopItem::_openLabel);
    f("_collectLabel", &DailyRewardGeneratorShopItem::_collectLabel);
    f("_battlePassConfig", &DailyRewardGeneratorShopItem::_battlePassConfig);
    f.Method("ActionClick", &DailyRewardGeneratorShopItem::ActionClick);
}

void DailyRewardGeneratorShopItem::OnEnable() {
    if (const Ptr<BattlePassConfig> pass = _battlePassConfig.Load(); pass && _scoresIcon)
        _scoresIcon->SetSprite(corvane::Load(pass->BattleScoresIcon.Id()));
}

void DailyRewardGeneratorShopItem::SetScores(int32_t scores) {
    if (_scoresCountText)
        _scoresCountText->SetText(std::to_string(scores));
}

void DailyRewardGeneratorShopItem::SetCallToAction(bool value) {
    if (_rewardButton)
        _rewardButton->SetState(value ? ButtonState::CallToAction : ButtonState::Normal);
}

void DailyRewardGeneratorShopItem::SetCanComplete(bool value) {
    if (_rewardButton)
        _rewardButton->SetText(LocalizedOrKey(value ? _collectLabel : _openLabel), LabelSize);
    BriefingKit::Show(_completed, value);
}

void DailyRewardGeneratorShopItem::StartCompleteAnimation(const RewardResultBase::List& rewards) {
    if (const Ref<FlyIconManager> flies = AppContainerHolder::GetOptional<FlyIconManager>(); flies && _scoresIcon)
        for (const Ptr<RewardResultBase>& reward : rewards)
            flies->FlyReward(reward, _scoresIcon->Node().Position());
    if (!_content) {
        FinishEvent();
        return;
    }
    Vector3 to = _content->Node().LocalPosition();
    to.x = 2.5f * static_cast<float>(Screen::Width());
    Tweens::LocalMove(Ref<SceneObject>(&_content->Node()), to, 0.4f)
        ->SetDelay(0.6f)
        ->SetEase(Ease::InBack)
        ->OnComplete({this, [this] { FinishEvent(); }});
}

void DailyRewardGeneratorShopItem::StartMoveToTopAnimation() {
    if (_content) {
        Vector3 position = _content->Node().Position();
        position.x = 0;
        _content->Node().SetPosition(position);
    }
    StartEvent();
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

void UniversalEventShopPresenter::DoOpen(IUniversalEventShopView& view) {
    view.TakeEvent.Add(this, &UniversalEventShopPresenter::OnTake);
    view.WatchVideoEvent.Add(this, &UniversalEventShopPresenter::OnWatchVideo);
    view.BuyEvent.Add(this, &UniversalEventShopPresenter::OnBuy);
    view.AltBuyEvent.Add(this, &UniversalEventShopPresenter::OnAltBuy);
    view.ViewEvent.Add(this, &UniversalEventShopPresenter::OnView);
    _refresh = _store->RefreshListEvent.Subscribe(this, [this](const Ptr<IStore>&) { UpdateItems(); });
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
    for (const Ptr<ShopItemConfig>& item : _items)
        if (item->Condition && _conditionChanged)
            item->Condition->RemoveChangeCallback(_conditionChanged);
    _items.clear();
}

void UniversalEventShopPresenter::UpdateItems() {
    IUniversalEventShopView* view = View();
    if (!view)
        return;
    view->ClearItemViews();
    ClearItems();
    if (!_conditionChanged)
        _conditionChanged = Action(this, [this] { UpdateItems(); });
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

void UniversalEventShopPresenter::OnSecond() {
    IUniversalEventShopView* view = View();
    if (!view)
        return;
    for (const Ptr<ShopItemConfig>& item : _items) {
        const ConfigId<ShopItemConfig> id(item);
        UpdateItem(id, view->GetItemView(id));
    }
}

void UniversalEventShopPresenter::UpdateItem(ConfigId<ShopItemConfig> id, IUniversalEventShopItemView* itemView) {
    if (!itemView)
        return;
    SpriteLink back = _parameters->ShopItemDefaultBack;
    Color color = _parameters->ShopItemDefaultColor;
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
        if (!storeItem->Available()) {
            itemView->ShowLocked(storeItem->MaxUsageCount());
        } else {
            const Ptr<ShopItemConfigPrice> price = storeItem->Price();
            const Ptr<ShopItemConfigPrice> real = price ? _services.Shop->GetRealPrice(*price) : nullptr;
            const Ptr<LimitCondition> free = real ? real->FreeLimitCondition : nullptr;
            const int32_t left = storeItem->MaxUsageCount() - storeItem->UsageCount();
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
                itemView->ShowGift();
            }
        }
    }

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

void UniversalEventShopPresenter::OnTake(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    if (!storeItem)
        return;
    const Ptr<ShopItemConfigPrice> price = storeItem->Price();
    const Ptr<ShopItemConfigPrice> real = price ? _services.Shop->GetRealPrice(*price) : nullptr;
    const Ptr<LimitCondition> free = real ? real->FreeLimitCondition : nullptr;
    std::optional<WatchVideoHelper> video;
    if (free && free->LimitConfig) {
        video.emplace(Ref<ILimitData>(_services.Limits->Limit(free->LimitConfig.Id())));
        if (!video->VideoWatched())
            return;
    }
    ISystemWindows::Current->ShowSingleLoad(30, {});
    storeItem->Buy({this, [this, id, video](bool success, const std::optional<RewardResultBase::List>& rewards) {
                        ISystemWindows::Current->HideSingleLoad();
                        // The watched video is spent only on a purchase that reports its results.
                        if (video && success && rewards)
                            video->SetVideoWatched(false);
                        AfterBuy(id, rewards);
                    }});
}

void UniversalEventShopPresenter::OnWatchVideo(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    const Ptr<ShopItemConfigPrice> price = storeItem ? storeItem->Price() : nullptr;
    const Ptr<LimitCondition> free = price ? price->FreeLimitCondition : nullptr;
    if (!free || !free->LimitConfig || !_services.Ads)
        return;
    const WatchVideoHelper video{Ref<ILimitData>(_services.Limits->Limit(free->LimitConfig.Id()))};
    if (video.VideoWatched())
        return;
    _services.Ads->ShowVideo(VideoPlacement::UniversalEventShop, {this, [this, id, video](bool success) {
                                                                      if (!success)
                                                                          return;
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
    if (price && ShopUtility::ShowCurrencyBuyIfNeed(*_services.Shop->GetRealPrice(*price), ShopUtility::DefaultWarning))
        return;
    ISystemWindows::Current->ShowSingleLoad(30, {});
    storeItem->Buy({this, [this, id](bool, const std::optional<RewardResultBase::List>& rewards) {
                        ISystemWindows::Current->HideSingleLoad();
                        AfterBuy(id, rewards);
                    }});
}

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

void UniversalEventShopPresenter::AfterBuy(ConfigId<ShopItemConfig> id,
                                           const std::optional<RewardResultBase::List>& rewards) {
    IUniversalEventShopView* view = View();
    if (!view)
        return;
    UpdateItem(id, view->GetItemView(id));
    if (!rewards || rewards->empty())
        return;
    Ptr<RewardLoot> cardLoot;
    for (const Ptr<RewardResultBase>& result : *rewards)
        for (const ConfigId<IRewardObject>& source : result->Sources)
            if (const Ptr<RewardLoot> loot = source.Load().As<RewardLoot>())
                for (const LootItem& item : loot->Items)
                    if (Holds(item.Condition) && item.RewardObject.Id().Load().As<RewardQueueBox>()) {
                        cardLoot = loot;
                        break;
                    }
    CommonRewardsContainer container;
    if (cardLoot)
        RewardsHelper::AddCardCarousel(*cardLoot, *rewards, container);
    else if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        container.AddRewardView<ICardRewardView>(prefabs->CardRewardsItem.Id(), Make<CardRewardPresenter>(*rewards));
    container.ShowRewards();
}

void UniversalEventShopPresenter::OnView(ConfigId<ShopItemConfig> id) {
    const Ptr<IStoreItem> storeItem = _store->StoreItem(id);
    if (!storeItem)
        return;
    const Ptr<IRewardObject> reward = storeItem->ShopItemConfig()->Reward.Load();
    if (const Ptr<RewardLoot> loot = reward.As<RewardLoot>()) {
        const auto first =
            std::ranges::find_if(loot->Items, [](const LootItem& item) { return Holds(item.Condition); });
        const Ptr<RewardContainer> box =
            first == loot->Items.end() ? nullptr : first->RewardObject.Id().Load().As<RewardContainer>();
        if (box) {
            std::vector<Ptr<RewardLoot>> loots;
            std::vector<Ptr<RewardQueueBox>> boxes;
            for (const IRewardObjectLink& link : OrEmpty(box->Rewards)) {
                const Ptr<IRewardObject> inner = link.Id().Load();
                if (const Ptr<RewardLoot> innerLoot = inner.As<RewardLoot>())
                    loots.push_back(innerLoot);
                if (const Ptr<RewardQueueBox> queue = inner.As<RewardQueueBox>())
                    boxes.push_back(queue);
            }
            std::vector<PlanePackRatesData> rows;
            Ptr<IRewardObject> shown;
            if (loots.size() == 1) {
                float sum = 0;
                for (const LootItem& item : loots.front()->Items)
                    sum += item.ChanceOrWeight;
                for (const LootItem& item : loots.front()->Items) {
                    const Ptr<IRewardObject> each = item.RewardObject.Id().Load();
                    if (!each)
                        continue;
                    const Ptr<UnislotData> data = each->GetSlotData();
                    data->ShirtActive = true;
                    data->HideRankBackground = true;
                    data->Shirt = data->Icon();
                    // A loot whose weights sum to nothing shows nothing for every rate.
                    rows.push_back({each, data, sum > 0 ? item.ChanceOrWeight / sum : 0.0f});
                }
                shown = loots.front();
            } else if (!boxes.empty()) {
                std::vector<Ptr<CardItemConfig>> cards;
                for (const Ptr<RewardQueueBox>& queue : boxes)
                    if (const Ptr<QueueBoxConfig> config = queue->QueueBox.Load())
                        for (const auto& item : OrEmpty(config->Items))
                            if (const Ptr<RewardItem> rewardItem =
                                    item ? item->Reward.Id().Load().As<RewardItem>() : nullptr)
                                if (const Ptr<CardItemConfig> card = rewardItem->Config.Load().As<CardItemConfig>();
                                    card && std::ranges::find(cards, card) == cards.end())
                                    cards.push_back(card);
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
    const Ptr<BattlePassConfig> pass = _battlePassManager->ActiveBattlePassConfig().Load();
    if (!pass || !parameters)
        return false;
    const Ptr<IStore> store = _offerManager->Store<IStore>(parameters->Shop);
    if (!store || !store->IsActive())
        return false;
    const Ref<IRuleData> rule = pass->ShopRuleConfig ? _ruleManager->Rule(pass->ShopRuleConfig.Id()) : nullptr;
    if (!rule || rule->State() != RuleState::Active)
        return false;
    IDailyRewardGeneratorData* generator =
        _dailyBonusManager ? _dailyBonusManager->Generator(parameters->DailyRewardGenerator.Id()) : nullptr;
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
    f.With(ConfigTypeId{4764});
    f("Shop", &UniversalEventShopPresenterConfig::Shop);
    f("OfferTags", &UniversalEventShopPresenterConfig::OfferTags);
    f("ShopItemDefaultBack", &UniversalEventShopPresenterConfig::ShopItemDefaultBack);
    f("ShopItemDefaultColor", &UniversalEventShopPresenterConfig::ShopItemDefaultColor);
    f("ShopItemsVisual", &UniversalEventShopPresenterConfig::ShopItemsVisual);
    f("DailyRewardGenerator", &UniversalEventShopPresenterConfig::DailyRewardGenerator);
    f("DailyRewardOfferPresenter", &UniversalEventShopPresenterConfig::DailyRewardOfferPresenter);
    DescribePrefab(f);
}

Ptr<UniversalEventShopPresenterParameters> UniversalEventShopPresenterConfig::Parameters() const {
    auto parameters = Make<UniversalEventShopPresenterParameters>();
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

void UniversalEventShopItemView::SetBack(AssetId<Sprite> backSprite, Color color) {
    if (_backImage && backSprite.Valid())
        _backImage->SetSprite(corvane::Load(backSprite));
    if (_backGlow)
        _backGlow->SetColor(color);
}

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

void UniversalEventShopItemView::SetPlate(const std::string& text, bool active) {
    if (!_buyButton)
        return;
    _buyButton->SetPlateText(text);
    _buyButton->SetPlateActive(active);
}

void UniversalEventShopItemView::ShowAdv(int32_t left, int32_t max) {
    Controls(true, false, false, false, false);
    if (_advButton) {
        _advButton->SetPlateText(Localized(_adPriceText, left, max));
        _advButton->SetPlateActive(true);
    }
}

void UniversalEventShopItemView::ShowNextAvailableTime(TimeSpan remaining) {
    Controls(false, true, false, false, false);
    if (_availableTime)
        _availableTime->SetText(Localized(_timeFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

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
    SetPlate(Localized(Keys().LimitLocalization, left, max), true);
}

void UniversalEventShopItemView::ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value) {
    Controls(false, false, true, false, false);
    if (_buyButton)
        if (const Ref<ButtonController>& button = _buyButton->ButtonController()) {
            button->SetText(ConfigId<CurrencyConfig>(currency), value, LabelSize, CurrencySize);
            button->SetEnabled(true);
            button->SetState(ButtonState::Normal);
        }
    SetPlate(LocalizedOrKey(Keys().Unlimited), true);
}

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
    Controls(false, false, false, true, false);
    if (_buyRealButton) {
        _buyRealButton->SetText(price, LabelSize);
        _buyRealButton->SetEnabled(true);
        _buyRealButton->SetState(ButtonState::CallToAction);
    }
    SetPlate(LocalizedOrKey(Keys().Unlimited), true);
}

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
    f("_itemsContainer", &UniversalEventShopView::_itemsContainer).Required();
    f("_shopItemPrefab", &UniversalEventShopView::_shopItemPrefab);
    f("_questItemContainer", &UniversalEventShopView::_questItemContainer);
    f("_questItemPrefab", &UniversalEventShopView::_questItemPrefab);
}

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
        _generatorStart = _dailyRewardGeneratorItem->StartEvent.Subscribe(this, [this] { ShowGenerator(); });
        _generatorFinish = _dailyRewardGeneratorItem->FinishEvent.Subscribe(this, [this] { HideGenerator(); });
    }
    ScreenView<IUniversalEventShopView>::BeforeOpen();
}

void UniversalEventShopView::AfterClose() {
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
            item->TakeEvent.RemoveAll(this);
            item->WatchVideoEvent.RemoveAll(this);
            item->BuyEvent.RemoveAll(this);
            item->AltBuyEvent.RemoveAll(this);
            item->ViewEvent.RemoveAll(this);
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
        }
    _items.clear();
}

IUniversalEventShopItemView* UniversalEventShopView::CreateItemView(ConfigId<ShopItemConfig> item) {
    const Ref<SceneObject> spawned = BriefingKit::SpawnUnder(_shopItemPrefab, _itemsContainer->Node());
    const Ref<UniversalEventShopItemView> view =
        spawned ? spawned->GetComponent<UniversalEventShopItemView>() : nullptr;
    if (!view) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return nullptr;
    }
    view->SetItem(item);
    view->TakeEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { TakeEvent(id); });
    view->WatchVideoEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { WatchVideoEvent(id); });
    view->BuyEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { BuyEvent(id); });
    view->AltBuyEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { AltBuyEvent(id); });
    view->ViewEvent.Add(this, [this](ConfigId<ShopItemConfig> id) { ViewEvent(id); });
    _items[item.Id] = view;
    return view.Get();
}

IUniversalEventShopItemView* UniversalEventShopView::GetItemView(ConfigId<ShopItemConfig> item) {
    const auto found = _items.find(item.Id);
    return found == _items.end() ? nullptr : found->second.Get();
}

Ref<UniversalEventShopItemView> UniversalEventShopView::ItemView(ConfigId<ShopItemConfig> item) const {
    const auto found = _items.find(item.Id);
    return found == _items.end() ? nullptr : found->second;
}

void UniversalEventShopView::ShowGenerator() {
    if (_questItemContainer)
        _questItemContainer->Node().SetActive(true);
}

void UniversalEventShopView::HideGenerator() {
    if (_questItemContainer)
        _questItemContainer->Node().SetActive(false);
}

// The drop rates.

std::string CardDropRatesPresenter::RateText(float dropRate) {
    return std::to_string(static_cast<int64_t>(std::floor(dropRate * 100.0f + 1e-4f)));
}

void CardDropRatesPresenter::OnOpen(ICardDropRatesView& view) {
    view.SetDescription(_reward ? LocalizedOrKey(_reward->Description) : std::string());
    view.SetTitle(_reward ? _reward->TitleFormattedLocalized() : std::string());
    view.SetIcon(_reward ? _reward->Icon : SpriteLink());
    view.SetCardCount(static_cast<int32_t>(_rows.size()));
    for (size_t i = 0; i < _rows.size(); ++i)
        if (DropRatesItem* row = view.GetCardView(static_cast<int32_t>(i)))
            row->SetData(_rows[i].CurrentObject, _rows[i].Data, RateText(_rows[i].DropRate));
}

void CardDropRatesView::Describe(Fields<CardDropRatesView>& f) {
    f.Base<PopupContentView<ICardDropRatesView>>();
    f("_description", &CardDropRatesView::_description);
    f("_icon", &CardDropRatesView::_icon);
    f("_container", &CardDropRatesView::_container);
    f("_prefab", &CardDropRatesView::_prefab);
}

void CardDropRatesView::SetCardCount(int32_t count) {
    const size_t wanted = static_cast<size_t>(std::max(0, count));
    for (size_t i = 0; i < wanted || i < _cardViews.size(); ++i) {
        if (i < _cardViews.size()) {
            if (_cardViews[i])
                _cardViews[i]->Node().SetActive(i < wanted);
            continue;
        }
        const Ref<SceneObject> spawned =
            _container ? BriefingKit::SpawnUnder(_prefab, _container->Node()) : Ref<SceneObject>();
        _cardViews.push_back(spawned ? spawned->GetComponent<DropRatesItem>() : nullptr);
        if (spawned)
            spawned->SetActive(true);
    }
}

DropRatesItem* CardDropRatesView::GetCardView(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _cardViews.size())
        return nullptr;
    return _cardViews[static_cast<size_t>(index)].Get();
}

void CardDropRatesView::SetDescription(const std::string& description) {
    if (_description)
        _description->SetText(description);
}

void CardDropRatesView::SetTitle(const std::string& title) {
    if (SetPopupHeader)
        SetPopupHeader(title);
}

void CardDropRatesView::SetIcon(const SpriteLink& icon) {
    if (_icon)
        _icon->SetSprite(corvane::Load(icon.Id()));
}

} // namespace corvane
