/*
 * Shows a popup that sells the battle pass, one page per available offer, and carries a purchase
 * through to the reward display. The factory resolves the active pass and builds the popup
 * presenter, whose constructor reduces the configured offers to those that can be bought now. That
 * reduced list supplies the pages and is also what the current page index looks up on purchase, so
 * both must keep the same order. Each page has its own presenter, which fills the page view and
 * passes buy and close back to the popup. The page view reuses its reward slots between fills
 * until it is cleared.
 */
#include "game/presentation/screens/offer_windows/battle_pass_offers.h"

#include "base/fields/fields.h"
#include "base/token.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/upgrade/item_popup_interactor.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/rewards/rewards_helper.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/offer_reward_views.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/offer_windows/battle_pass_purchase.h"
#include "game/presentation/screens/shop/offer_feature_view.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>

namespace corvane {

void OfferParams::Describe(Fields<OfferParams>& f) {
    f("Prefab", &OfferParams::Prefab);
    f("OfferConfig", &OfferParams::OfferConfig);
    // Plus tells which of the pass's two items the offer stands for. It thereby decides which item
    // counts as the previous purchase and which one is shown as won.
    f("Plus", &OfferParams::Plus);
    // MinLevel and TotalDailyBonus are only displayed by the page; nothing here computes with
    // them.
    f("MinLevel", &OfferParams::MinLevel);
    f("TotalDailyBonus", &OfferParams::TotalDailyBonus);
}

void BattlePassOffersPresenterConfig::Describe(Fields<BattlePassOffersPresenterConfig>& f) {
    f.With(ConfigTypeId{440});
    f("Offers", &BattlePassOffersPresenterConfig::Offers);
    f("RoundPageItem", &BattlePassOffersPresenterConfig::RoundPageItem);
    DescribePrefab(f);
}

void BattlePassOfferView::Describe(Fields<BattlePassOfferView>& f) {
    f("_price", &BattlePassOfferView::_price);
    f("_featureViews", &BattlePassOfferView::_featureViews);
    f("_offerRewardsContainer", &BattlePassOfferView::_offerRewardsContainer);
    f("_battlePassRewardsContainer", &BattlePassOfferView::_battlePassRewardsContainer);
    // Caps the slots of the pass rewards alone; the offer's own rewards are laid out in full.
    f("_maxBattlePassRewards", &BattlePassOfferView::_maxBattlePassRewards);
    f("_unislotPrefab", &BattlePassOfferView::_unislotPrefab);
    f("_shipHolder", &BattlePassOfferView::_shipHolder);
    f("_plusItems", &BattlePassOfferView::_plusItems);
    f("_previousOfferBuyItems", &BattlePassOfferView::_previousOfferBuyItems);
    f("_previousOfferNotBuyItems", &BattlePassOfferView::_previousOfferNotBuyItems);
    f("_minLevel", &BattlePassOfferView::_minLevel);
    f("_allDailyBonus", &BattlePassOfferView::_allDailyBonus);
    f("_altCrystals", &BattlePassOfferView::_altCrystals);
    f("_altCrystalsFormat", &BattlePassOfferView::_altCrystalsFormat);
    f("_minLevelFormat", &BattlePassOfferView::_minLevelFormat);
    f("_allDailyBonusFormat", &BattlePassOfferView::_allDailyBonusFormat);
    f.Method("ActionBuy", &BattlePassOfferView::ActionBuy);
    f.Method("ActionClose", &BattlePassOfferView::ActionClose);
    f.Method("ActionOpenDetailed", &BattlePassOfferView::ActionOpenDetailed);
}

const Registered<BattlePassOffersPresenterConfig> registeredConfig;
const Registered<BattlePassOfferView, BattlePassOfferPopupScrollItem> registeredViews;

// Entries without a value are left out, and the order of the rest becomes the order of the pages.
Ptr<BattlePassOffersPresenterParameters> BattlePassOffersPresenterConfig::Parameters() const {
    const Ptr<BattlePassOffersPresenterParameters> parameters = Make<BattlePassOffersPresenterParameters>();
    for (const std::optional<OfferParams>& offer : OrEmpty(Offers))
        if (offer)
            parameters->Offers.push_back(*offer);
    parameters->RoundPageItem = RoundPageItem.Id();
    return parameters;
}

// The factory

void BattlePassOffersPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_dailyBonusManager, "_dailyBonusManager");
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
}

bool BattlePassOffersPresenterFactory::CanOpen(PrefabId prefab, const Ptr<BattlePassOffersPresenterParameters>&) {
    return prefab.Valid();
}

// The push flag is ignored: the popup is a window and is always opened with false. It fails
// without a battle pass manager, view manager or parameters, or when the active pass does not
// load. The other managers may be missing and only reduce what the popup can show.
bool BattlePassOffersPresenterFactory::Open(PrefabId prefab, const Ptr<BattlePassOffersPresenterParameters>& parameters,
                                            bool) {
    if (!_battlePassManager || !_viewManager || !parameters)
        return false;
    const ConfigId<BattlePassConfig> passId = _battlePassManager->ActiveBattlePassConfig();
    const Ptr<BattlePassConfig> pass = passId.Load();
    if (!pass)
        return false;
    const Ref<IGameEventData> gameEvent =
        _gameEventManager ? _gameEventManager->GameEvent(pass->GameEvent.Id()) : nullptr;
    const Ptr<BattlePassOffersPresenter> presenter =
        Make<BattlePassOffersPresenter>(_offerManager, _dailyBonusManager, _itemManager, _shopManager, passId,
                                        parameters->Offers, parameters->RoundPageItem, gameEvent);
    return _viewManager->OpenWindow<ICommonPopupContainerView>(
        prefab, Ptr<IWindowPresenter<ICommonPopupContainerView>>(presenter), false);
}

// The popup

BattlePassOffersPresenter::BattlePassOffersPresenter(Ref<IOfferManager> offerManager,
                                                     Ref<IDailyBonusManager> dailyBonusManager,
                                                     Ref<IItemManager> itemManager, Ref<IShopManager> shopManager,
                                                     ConfigId<BattlePassConfig> battlePassConfig,
                                                     const std::vector<OfferParams>& offers,
                                                     AssetId<SceneObject> roundPageItem, Ref<IGameEventData> gameEvent)
    : _roundPageItem(roundPageItem), _gameEvent(std::move(gameEvent)), _battlePassConfig(battlePassConfig.Load()) {
    // Without an offer manager the popup stays without pages.
    if (!offerManager)
        return;
    // Looked up once and shared by all pages as a plain pointer, which they do not own. It is null
    // without a daily bonus manager or a pass, and a page then reports a daily sum of 0.
    IDailyRewardGeneratorData* generator =
        dailyBonusManager && _battlePassConfig
            ? dailyBonusManager->Generator(_battlePassConfig->DailyRewardGeneratorConfig.Id())
            : nullptr;
    for (const OfferParams& params : offers) {
        Ptr<IOfferStoreData> offer;
        for (const Ptr<IOfferStoreData>& candidate : offerManager->Offers())
            if (candidate && candidate->Config() && candidate->Config()->ConfigId() == params.OfferConfig.ConfigId()) {
                offer = candidate;
                break;
            }
        // An offer that the store does not list or cannot sell now gets no page, so positions in
        // _offersData can differ from those in the config: with A, B and C configured and B
        // unavailable, A is 0 and C is 1.
        if (!offer || !offer->Available())
            continue;
        bool previous = false;
        if (_battlePassConfig && itemManager) {
            // Looks for the opposite variant: a Plus offer asks whether the player owns the plain
            // pass item, a plain offer whether they own the Plus one. An id of 0 counts as no item
            // and is not looked up.
            const ItemConfigLinkSafe& other =
                params.Plus ? _battlePassConfig->BattlePassItem : _battlePassConfig->BattlePassPlusItem;
            previous = other.ConfigId() != 0 && itemManager->Count(ConfigId<ItemConfig>(other.ConfigId())) > 0;
        }
        OfferData data;
        data.Offer = offer;
        data.HasPreviousOffer = previous;
        data.Params = params;
        // The loop's values are captured by copy, because the page presenter is made later, when
        // the loop is long over. The popup itself is captured as a plain pointer, so the factory
        // must not be called after this presenter is gone.
        data.PresenterFactory = [this, battlePassConfig, offer, shopManager, generator, params, previous] {
            return Make<BattlePassOfferPresenter>(battlePassConfig, offer, shopManager, generator, params, previous,
                                                  Action{this, &BattlePassOffersPresenter::Buy},
                                                  Action{this, &BattlePassOffersPresenter::Close});
        };
        _offersData.push_back(std::move(data));
    }
    // An index into the reduced list, not into the configured offers.
    _offerIndex = 0;
}

void BattlePassOffersPresenter::OnOpen(ICommonPopupContainerView& view) {
    _view = &view;
    view.SetItemPrefab(PrefabId(_roundPageItem.Id));
    std::vector<Ptr<Object>> pages;
    pages.reserve(_offersData.size());
    // One page per entry, with none skipped: this keeps a page's number equal to its place in
    // _offersData, on which BuyShown relies. The page carries the factory rather than a finished
    // presenter.
    for (const OfferData& data : _offersData) {
        const auto page = Make<RoundPageView<BattlePassOfferPresenter, IBattlePassOfferView>::Data>();
        page->Prefab = data.Params.Prefab.Id();
        page->PresenterFactory = data.PresenterFactory;
        pages.push_back(page);
    }
    view.SetData(std::move(pages));
    view.PageChangedEvent.Add(this, &BattlePassOffersPresenter::OnPageChanged);
}

void BattlePassOffersPresenter::OnClose(ICommonPopupContainerView& view) {
    view.PageChangedEvent.RemoveAll(this);
    _view = nullptr;
}

// Does nothing once OnClose has cleared _view. OnBought depends on that, since the store may
// answer after the player has closed the popup.
void BattlePassOffersPresenter::Close() {
    if (_view)
        _view->ActionClose();
}

// The pass's game event goes along to the purchase helper, and BuyShown continues from its
// callback. The offer is picked only there, by the page index at that moment.
void BattlePassOffersPresenter::Buy() {
    BattlePassPurchase::BuyWhenActive(_gameEvent, {this, &BattlePassOffersPresenter::BuyShown});
}

void BattlePassOffersPresenter::BuyShown() {
    // Covers an empty list as well as an index out of range. The load window has to be hidden here
    // because OnBought, which otherwise hides it, will not run.
    if (_offerIndex < 0 || _offerIndex >= static_cast<int>(_offersData.size()) || !_offersData[_offerIndex].Offer) {
        LoadWindow::HideSingle();
        Close();
        return;
    }
    // A copy, so that the answer is handled for the offer that was bought, even if the player has
    // turned to another page by then.
    const OfferData data = _offersData[static_cast<size_t>(_offerIndex)];
    // Captured by the callback to keep this presenter alive until the store answers, even if the
    // popup closes in the meantime.
    const Ptr<BattlePassOffersPresenter> self(this);
    data.Offer->Buy(data.Offer->Item(), {this, [self, data](bool success, const IShopManager::Results& results) {
                                             self->OnBought(data, success, results);
                                         }});
}

// The success flag is not consulted; the results decide. Null or empty results only close the
// popup and hide the load window. Otherwise the popup closes first and the rewards are shown after
// it.
void BattlePassOffersPresenter::OnBought(const OfferData& data, bool, const IShopManager::Results& results) {
    Close();
    if (results && !results->empty()) {
        CommonRewardsContainer container;
        const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
        // The pass itself is added before the other rewards, in a view of its own. Without the
        // pass config or the prefab config this view is left out and the remaining rewards still
        // appear.
        if (_battlePassConfig && prefabs) {
            const Ptr<ItemConfig> item = data.Params.Plus ? _battlePassConfig->BattlePassPlusItem.Load()
                                                          : _battlePassConfig->BattlePassItem.Load();
            // HasPreviousOffer was determined when the popup was built, so it describes what the
            // player owned before this purchase.
            container.AddRewardView<IBattlePassOfferRewardView>(
                prefabs->BattlePassRewardItem.Id(),
                Make<BattlePassOfferRewardPresenter>(item, data.Params.Plus, data.HasPreviousOffer));
        }
        BattlePassPurchase::AddCardsThenRest(container, *results);
        container.ShowRewards();
    }
    // Outside the condition, so that a purchase without results does not leave the load window up.
    LoadWindow::HideSingle();
}

// A page

BattlePassOfferPresenter::BattlePassOfferPresenter(ConfigId<BattlePassConfig> battlePassConfig,
                                                   Ptr<IOfferStoreData> offer, Ref<IShopManager> shopManager,
                                                   IDailyRewardGeneratorData* generator, OfferParams parameters,
                                                   bool hasPreviousOffer, Action buy, Action close)
    : _battlePassConfig(battlePassConfig),
      _offer(std::move(offer)),
      _shopManager(std::move(shopManager)),
      _generator(generator),
      _parameters(std::move(parameters)),
      _hasPreviousOffer(hasPreviousOffer),
      _buy(std::move(buy)),
      _close(std::move(close)) {}

// Gives an empty text when the offer, its item or the shop manager is missing, and OnOpen passes
// that on to the label.
std::string BattlePassOfferPresenter::GetPrice() const {
    const Ptr<OfferStoreItem> item = _offer ? _offer->Item() : nullptr;
    return item && _shopManager ? _shopManager->GetFormattedPrice(item->ShopItemConfig) : std::string();
}

void BattlePassOfferPresenter::OnOpen(IBattlePassOfferView& view) {
    _view = &view;
    view.SetPrice(GetPrice());
    view.BuyEvent.Add(this, &BattlePassOfferPresenter::OnBuy);
    view.CloseEvent.Add(this, &BattlePassOfferPresenter::OnCloseClick);
    view.OpenDetailedEvent.Add(this, &BattlePassOfferPresenter::OnOpenDetailed);
    view.SetPlus(_parameters.Plus);
    view.SetPreviousOffer(_hasPreviousOffer);

    // Adds up the pass scores among the generator's current rewards, opening compound rewards into
    // simple ones first. A bundle of 100 scores and some currency plus a reward of 50 scores gives
    // 150; other kinds add nothing. With a TotalDailyBonus of 3000 the view gets 150 and 3000.
    int32_t daily = 0;
    if (_generator)
        for (const Ptr<IRewardObject>& reward : _generator->GetCurrentRewards())
            if (reward)
                for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
                    if (const Ptr<RewardBattlePassScores> scores = simple.As<RewardBattlePassScores>())
                        daily += scores->Scores;
    view.SetDailyBonus(daily, _parameters.TotalDailyBonus);
    view.SetMinLevel(_parameters.MinLevel);

    const Ptr<BattlePassConfig> pass = _battlePassConfig.Load();
    const Ptr<ShipConfig> ship = pass ? pass->MainShip.Load() : nullptr;
    // Without a ship the view still gets the call, with an empty id.
    view.SetShipPrefab(ship ? ship->GetUIPrefab().Id() : AssetId<SceneObject>());
    const OfferStoreUIInfo* ui = _offer ? _offer->GetUiInfo() : nullptr;
    // A lasting empty list, so that features can be a reference in both cases without copying the
    // offer's list.
    static const std::vector<std::optional<OfferFeature>> none;
    const std::vector<std::optional<OfferFeature>>& features = ui ? OrEmpty(ui->Features) : none;
    // The count comes first because it switches the lines on or off. Features beyond the lines
    // that the prefab has get null from GetFeatureView and are not shown.
    view.SetFeatureCount(static_cast<int>(features.size()));
    for (size_t index = 0; index < features.size(); ++index)
        if (IOfferFeatureView* line = view.GetFeatureView(static_cast<int>(index)); line && features[index]) {
            line->SetIcon(features[index]->Icon.Config());
            line->SetTitle(features[index]->TitleFormatted());
        }
    FillOfferRewards(view);
    if (pass)
        FillBattlePassRewards(view, *pass);
}

void BattlePassOfferPresenter::FillOfferRewards(IBattlePassOfferView& view) const {
    const Ptr<OfferStoreItem> item = _offer ? _offer->Item() : nullptr;
    const Ptr<IRewardObject> reward = item && item->ShopItemConfig ? item->ShopItemConfig->Reward.Load() : nullptr;
    const Ptr<RewardContainer> container = reward.As<RewardContainer>();
    // Only a container can be split into slots. For any other reward the method leaves the slots
    // and the crystals label untouched.
    if (!container)
        return;
    std::vector<Ptr<IRewardObject>> shown;
    std::vector<Ptr<IRewardObject>> hidden;
    // Hidden rewards get no slot. They are kept aside because their alternative may still be worth
    // showing as crystals.
    for (const IRewardObjectLink& link : OrEmpty(container->Rewards))
        if (const Ptr<IRewardObject> resolved = link.Load())
            (resolved->Type == RewardType::Hidden ? hidden : shown).push_back(resolved);
    // Has to precede the loop: it creates the slots that GetOfferRewardView then returns.
    view.SetOfferRewardCount(static_cast<int>(shown.size()));
    for (size_t index = 0; index < shown.size(); ++index)
        if (const Ref<UniSlot> slot = view.GetOfferRewardView(static_cast<int>(index)))
            slot->SetData(shown[index], shown[index]->GetSlotData(), {});
    int32_t crystals = 0;
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    // Takes the first hidden reward whose alternative applies now and is paid in crystals; amounts
    // are not summed. With 200 crystals whose condition fails, then 300 and 500 whose conditions
    // hold, the result is 300. An alternative in another currency does not end the search, and 0
    // is passed when nothing fits.
    for (const Ptr<IRewardObject>& reward : hidden) {
        if (!reward->AlternativeRewardCondition || !reward->AlternativeRewardCondition->Check())
            continue;
        const Ptr<RewardCurrency> currency = reward->AlternativeReward.Load().As<RewardCurrency>();
        if (currency && currencies && currency->Config.ConfigId() == currencies->CrystalCurrency.ConfigId()) {
            crystals = currency->Count;
            break;
        }
    }
    view.SetAltCrystals(crystals);
}

// Gathers the premium rewards of the pass's normal points, groups them and shows the best first.
// As the view caps the number of slots, the sorting decides which groups are seen at all.
void BattlePassOfferPresenter::FillBattlePassRewards(IBattlePassOfferView& view, const BattlePassConfig& pass) const {
    std::vector<Ptr<IRewardObject>> premium;
    for (const Ptr<BattlePassPoint>& point : OrEmpty(pass.NormalSet))
        if (point)
            for (const IRewardObjectLink& link : point->PremiumRewards)
                if (const Ptr<IRewardObject> reward = link.Load())
                    premium.push_back(reward);
    std::vector<RewardsHelper::RewardsGroupData> groups = RewardsHelper::GroupRewards(premium);
    // Higher rank first, then larger count: a single item of a higher rank precedes 500 of a lower
    // one. Groups without slot data count as Rank::None with 0 pieces. The stable sort leaves
    // equal groups in the order in which GroupRewards returned them.
    std::ranges::stable_sort(groups, [](const RewardsHelper::RewardsGroupData& x,
                                        const RewardsHelper::RewardsGroupData& y) {
        const auto rank = [](const RewardsHelper::RewardsGroupData& g) {
            return g.SlotData ? g.SlotData->Rank : Rank::None;
        };
        const auto count = [](const RewardsHelper::RewardsGroupData& g) { return g.SlotData ? g.SlotData->Count : 0; };
        if (rank(x) != rank(y))
            return rank(x) > rank(y);
        return count(x) > count(y);
    });
    // The view may lay fewer slots than asked: with 12 groups and a cap of 8, indices 8 to 11
    // yield null below and are skipped.
    view.SetBattlePassRewardCount(static_cast<int>(groups.size()));
    for (size_t index = 0; index < groups.size(); ++index)
        if (const Ref<UniSlot> slot = view.GetBattlePassRewardView(static_cast<int>(index)))
            slot->SetData(groups[index].Reward, groups[index].SlotData, {});
}

void BattlePassOfferPresenter::OnOpenDetailed() {
    const Ptr<BattlePassConfig> pass = _battlePassConfig.Load();
    const Ref<IContainer> container = AppContainerHolder::Container();
    const Ref<ItemPopupInteractor> interactor = container ? container->GetOptional<ItemPopupInteractor>() : nullptr;
    // The loaded ship is a temporary that lives until the call ends, so the popup receives a
    // pointer that is valid at least that long.
    if (interactor && pass)
        interactor->OpenPopup(pass->MainShip.Load().Get());
}

// Removes what OnOpen subscribed, so that the view no longer calls into this presenter.
void BattlePassOfferPresenter::OnClose(IBattlePassOfferView& view) {
    view.BuyEvent.RemoveAll(this);
    view.CloseEvent.RemoveAll(this);
    view.OpenDetailedEvent.RemoveAll(this);
    _view = nullptr;
}

// The page view

void BattlePassOfferView::SetFeatureCount(int count) {
    // The lines belong to the prefab and are only switched, never created: with four lines and a
    // count of 2, the first two show and the others hide. A count above the number of lines shows
    // them all.
    for (size_t index = 0; index < _featureViews.size(); ++index)
        if (_featureViews[index])
            _featureViews[index]->Node().SetActive(static_cast<int>(index) < count);
}

IOfferFeatureView* BattlePassOfferView::GetFeatureView(int index) {
    // Callers may ask past the last line; they get null and have to check for it.
    if (index < 0 || index >= static_cast<int>(_featureViews.size()))
        return nullptr;
    return _featureViews[static_cast<size_t>(index)].Get();
}

// Makes the first count slots visible, reusing old ones before spawning more. The loop runs to the
// larger of count and the current size: 3 slots and a count of 5 switch on 0 to 2 and spawn 3 and
// 4; a later count of 2 hides 2 to 4 but keeps them for reuse.
void BattlePassOfferView::LaySlots(std::vector<Ref<UniSlot>>& slots, int count, const Ref<SceneObject>& parent) {
    for (int index = 0; index < count || index < static_cast<int>(slots.size()); ++index) {
        if (index < static_cast<int>(slots.size())) {
            if (const Ref<UniSlot>& slot = slots[static_cast<size_t>(index)])
                slot->Node().SetActive(index < count);
            continue;
        }
        const Ref<SceneObject> spawned = _unislotPrefab.Instantiate(parent);
        // A null is stored when spawning fails or the prefab has no UniSlot. Skipping it would
        // shift later slots, and the list would no longer match the index.
        slots.push_back(spawned ? spawned->GetComponent<UniSlot>() : nullptr);
    }
}

void BattlePassOfferView::SetOfferRewardCount(int count) {
    LaySlots(_offerSlots, count, _offerRewardsContainer);
}

void BattlePassOfferView::SetBattlePassRewardCount(int count) {
    // The cap is applied before laying, so slots beyond it are never spawned.
    LaySlots(_battlePassSlots, std::min(_maxBattlePassRewards, count), _battlePassRewardsContainer);
}

Ref<UniSlot> BattlePassOfferView::GetOfferRewardView(int index) {
    // The range is checked against the slots that exist, not the last count set, so a hidden slot
    // can be returned too. Callers should stay below the count they asked for.
    return index >= 0 && index < static_cast<int>(_offerSlots.size()) ? _offerSlots[static_cast<size_t>(index)]
                                                                      : nullptr;
}

Ref<UniSlot> BattlePassOfferView::GetBattlePassRewardView(int index) {
    return index >= 0 && index < static_cast<int>(_battlePassSlots.size())
               ? _battlePassSlots[static_cast<size_t>(index)]
               : nullptr;
}

namespace {

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(active);
}

} // namespace

void BattlePassOfferView::SetPlus(bool value) {
    SetActive(_plusItems, value);
}

void BattlePassOfferView::SetPreviousOffer(bool value) {
    // The two groups are opposites: exactly one is switched on, whether or not the player owns the
    // other variant.
    SetActive(_previousOfferBuyItems, value);
    SetActive(_previousOfferNotBuyItems, !value);
}

void BattlePassOfferView::SetMinLevel(int level) {
    // The label is optional in the prefab, as in the setters below; the format is resolved through
    // Localized with the value filled in.
    if (_minLevel)
        _minLevel->SetText(Localized(_minLevelFormat, level));
}

void BattlePassOfferView::SetDailyBonus(int currentCount, int allCount) {
    if (_allDailyBonus)
        _allDailyBonus->SetText(Localized(_allDailyBonusFormat, currentCount, allCount));
}

void BattlePassOfferView::SetAltCrystals(int count) {
    // The text is written for 0 as well; the label is not hidden here.
    if (_altCrystals)
        _altCrystals->SetText(Localized(_altCrystalsFormat, count));
}

void BattlePassOfferView::SetPrice(const std::string& price) {
    if (_price)
        _price->SetText(price);
}

void BattlePassOfferView::SetShipPrefab(AssetId<SceneObject> ship) {
    if (_shipHolder)
        _shipHolder->Spawn(ship);
}

// Gives back the spawned slots of both lists. The lists must be emptied too, or the next LaySlots
// would switch on objects that were already destroyed or pooled. Looping over pointers avoids
// copying the vectors, so the clearing reaches the members.
void BattlePassOfferView::Clear() {
    for (std::vector<Ref<UniSlot>>* slots : {&_offerSlots, &_battlePassSlots}) {
        for (const Ref<UniSlot>& slot : *slots)
            if (slot)
                DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
        slots->clear();
    }
}

// Gives back the page object itself; the slot lists are emptied by Clear, not here.
void BattlePassOfferView::Destroy() {
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

} // namespace corvane
