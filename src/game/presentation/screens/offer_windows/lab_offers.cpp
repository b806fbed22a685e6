/*
 * Sells the items of one laboratory offer in a paged popup, where a page shows an item's price,
 * rewards and countdown and, in a main offer, the abilities its points bring within reach. The
 * config yields parameters, the factory builds the popup's presenter from them, and that presenter
 * picks the store and hands the container one page factory per item. Each page has its own
 * presenter and view; taps on buy, close or an ability travel from the view through the page
 * presenter to callbacks on the popup's presenter. Whether the offer is a main one is decided once
 * and applies to all its pages. Rewards have to be filled in before abilities, because the main
 * reward's count feeds the sum that decides what is reachable.
 */
#include "game/presentation/screens/offer_windows/lab_offers.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/price_point.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"
#include "game/presentation/screens/offer_windows/offer_store_pages.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>

namespace corvane {

void LabAbilityGroup::Describe(Fields<LabAbilityGroup>& f) {
    f("AbilitiesDescription", &LabAbilityGroup::AbilitiesDescription);
    f("Types", &LabAbilityGroup::Types);
}

void LabOfferParams::Describe(Fields<LabOfferParams>& f) {
    f("Prefab", &LabOfferParams::Prefab);
    f("AltPrefab", &LabOfferParams::AltPrefab);
    f("Title", &LabOfferParams::Title);
    f("AltTitle", &LabOfferParams::AltTitle);
    f("ProfitDescription", &LabOfferParams::ProfitDescription);
    f("AltProfitDescription", &LabOfferParams::AltProfitDescription);
    f("AbilityGroups", &LabOfferParams::AbilityGroups);
    f("TechnologyMaxAbilityCount", &LabOfferParams::TechnologyMaxAbilityCount);
}

void LabOffersPresenterConfig::Describe(Fields<LabOffersPresenterConfig>& f) {
    f.With(ConfigTypeId{442});
    f("OfferConfig", &LabOffersPresenterConfig::OfferConfig);
    f("LabOffers", &LabOffersPresenterConfig::LabOffers);
    f("RoundPageItem", &LabOffersPresenterConfig::RoundPageItem);
    DescribePrefab(f);
}

// The slots, the ability groups and the running tween are built at run time and so are not bound
// here.
void LabOfferView::Describe(Fields<LabOfferView>& f) {
    f("_titleText", &LabOfferView::_titleText);
    f("_discountPlateText", &LabOfferView::_discountPlateText);
    f("_timerText", &LabOfferView::_timerText);
    f("_abilitiesDescText", &LabOfferView::_abilitiesDescText);
    f("_discountPlate", &LabOfferView::_discountPlate);
    f("_abilitiesContainer", &LabOfferView::_abilitiesContainer);
    f("_abilitySlot", &LabOfferView::_abilitySlot);
    f("_mainRewardContainer", &LabOfferView::_mainRewardContainer);
    f("_extraRewardsContainer", &LabOfferView::_extraRewardsContainer);
    f("_mainRewardSlot", &LabOfferView::_mainRewardSlot);
    f("_extraRewardSlot", &LabOfferView::_extraRewardSlot);
    f("_newPriceText", &LabOfferView::_newPriceText);
    f("_oldPriceText", &LabOfferView::_oldPriceText);
    f("_timerFormat", &LabOfferView::_timerFormat);
    f("_abilitiesCanvas", &LabOfferView::_abilitiesCanvas);
    f("_visibleDuration", &LabOfferView::_visibleDuration);
    f("_showDuration", &LabOfferView::_showDuration);
    f("_hideDuration", &LabOfferView::_hideDuration);
    f("_showEase", &LabOfferView::_showEase);
    f("_hideEase", &LabOfferView::_hideEase);
    f.Method("ActionBuy", &LabOfferView::ActionBuy);
    f.Method("ActionClose", &LabOfferView::ActionClose);
}

// Nothing reads these two objects; constructing them is what registers the types, so they must
// stay.
const Registered<LabOffersPresenterConfig> registeredConfig;
const Registered<LabOfferView, LabOfferPopupScrollItem> registeredViews;

// Builds a fresh parameter object on each call. Unset lists become empty ones, so the presenter
// can loop without checks.
Ptr<LabOffersPresenterParameters> LabOffersPresenterConfig::Parameters() const {
    const Ptr<LabOffersPresenterParameters> parameters = Make<LabOffersPresenterParameters>();
    // Just the ids are taken and nothing is loaded; the presenter compares them with the ids of
    // the stores it finds.
    for (const ConfigLinkSafe<OfferStoreConfig>& link : OrEmpty(OfferConfig))
        parameters->OfferConfig.emplace_back(link.ConfigId());
    // The order matters: the entry at an index describes the page of the sale item at the same
    // index.
    parameters->LabOfferParams = OrEmpty(LabOffers);
    parameters->RoundPageItem = RoundPageItem.Id();
    return parameters;
}

namespace {

// The tech-point currency that the laboratory spends, if the player has it.
Ptr<CurrencyConfig> TechPointsConfig(const Ref<ICurrencyManager>& currencies) {
    const Ptr<ICurrencyData> points = currencies ? currencies->TechPointsSafe() : nullptr;
    return points ? points->Config() : nullptr;
}

// An item without a shop config or a loadable reward yields an empty list, so callers need no null
// checks.
std::vector<Ptr<IRewardObject>> SimpleRewards(const OfferStoreItem& item) {
    const Ptr<IRewardObject> reward = item.ShopItemConfig ? item.ShopItemConfig->Reward.Load() : nullptr;
    return reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>();
}

// True when one of the item's rewards is a percentage of the tech-point currency. A fixed amount
// of that currency does not count.
bool GrantsTechPointsShare(const OfferStoreItem& item, const CurrencyConfig& techPoints) {
    return std::ranges::any_of(SimpleRewards(item), [&](const Ptr<IRewardObject>& reward) {
        const Ptr<RewardCurrencyPercent> percent = reward.As<RewardCurrencyPercent>();
        // An id of 0 means that no currency is linked, so it must not match even if the other id
        // is 0 as well.
        return percent && percent->Config.ConfigId() != 0 && percent->Config.ConfigId() == techPoints.ConfigId();
    });
}

} // namespace

// The factory

void LabOffersPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_technologyManager, "_technologyManager");
    needs.Inject(_currencyManager, "_currencyManager");
}

// Looks at the prefab alone. The store is searched for later, in the presenter's constructor, and
// when none fits the popup opens without pages.
bool LabOffersPresenterFactory::CanOpen(PrefabId prefab, const Ptr<LabOffersPresenterParameters>&) {
    return prefab.Valid();
}

// The last argument is ignored, and false is passed on in its place.
bool LabOffersPresenterFactory::Open(PrefabId prefab, const Ptr<LabOffersPresenterParameters>& parameters, bool) {
    if (!_viewManager || !parameters)
        return false;
    const Ptr<LabOffersPresenter> presenter = Make<LabOffersPresenter>(
        _technologyManager, _offerManager, _timeManager, _shopManager, _currencyManager, _windowManager, parameters);
    return _viewManager->OpenWindow<ICommonPopupContainerView>(
        prefab, Ptr<IWindowPresenter<ICommonPopupContainerView>>(presenter), false);
}

// The popup

LabOffersPresenter::LabOffersPresenter(Ref<ITechnologyManager> technologyManager, Ref<IOfferManager> offerManager,
                                       Ref<ITimeManager> timeManager, Ref<IShopManager> shopManager,
                                       Ref<ICurrencyManager> currencyManager, Ref<IWindowManager> windowManager,
                                       Ptr<LabOffersPresenterParameters> parameters)
    : _windowManager(std::move(windowManager)), _parameters(std::move(parameters)) {
    // Leaving early here or below keeps the page list empty; OnOpen then shows no pages, and OnBuy
    // finds no item.
    if (!offerManager || !_parameters)
        return;
    Ptr<IOfferStoreData> store;
    // The first available store in the offer manager's order wins; the order of the configured ids
    // plays no part.
    for (const Ptr<IOfferStoreData>& candidate : offerManager->Offers())
        if (candidate && candidate->Config() && candidate->Available() &&
            std::ranges::find(_parameters->OfferConfig, ConfigId<OfferStoreConfig>(candidate->Config()->ConfigId())) !=
                _parameters->OfferConfig.end()) {
            store = candidate;
            break;
        }
    if (!store)
        return;
    const std::vector<Ptr<OfferStoreItem>> items = ItemsOnSale(*store);
    const Ptr<CurrencyConfig> techPoints = TechPointsConfig(currencyManager);
    // One item granting a share of tech points makes the whole offer a main one. Without the
    // tech-point currency it never is, so the pages use the alternative prefab and texts and show
    // no abilities.
    _isMainOffer = techPoints && std::ranges::any_of(items, [&](const Ptr<OfferStoreItem>& item) {
                       return GrantsTechPointsShare(*item, *techPoints);
                   });
    for (size_t index = 0; index < items.size(); ++index) {
        // An item without its page's parameters has no page.
        if (index >= _parameters->LabOfferParams.size() || !_parameters->LabOfferParams[index])
            continue;
        LabOfferData data;
        data.OfferItem = items[index];
        data.LabOfferParams = *_parameters->LabOfferParams[index];
        // The page calls this factory later, when the constructor's arguments are gone, so the
        // managers, the item and the parameters are captured by value. The callbacks lead back to
        // this presenter.
        data.PresenterFactory = [this, isMain = _isMainOffer, item = items[index], technologyManager, timeManager,
                                 shopManager, currencyManager, params = data.LabOfferParams] {
            return Make<LabOfferPresenter>(
                isMain, item, technologyManager, timeManager, shopManager, currencyManager, params,
                Action{this, &LabOffersPresenter::OnBuy}, Action{this, [this] { OnClose(); }},
                Callback<void(const Ptr<Object>&)>{this, &LabOffersPresenter::OnAbilityInfo});
        };
        // Just the items that get a page are stored, so an index here is also the page's index.
        // With items 0, 1 and 2 and no parameters for 1, page 1 is item 2.
        _offersData.push_back(std::move(data));
    }
    _offerIndex = 0;
}

void LabOffersPresenter::OnOpen(ICommonPopupContainerView& view) {
    _view = &view;
    // Given to the container before the pages, which are shown with it.
    view.SetItemPrefab(PrefabId(_parameters ? _parameters->RoundPageItem.Id : 0));
    std::vector<Ptr<Object>> pages;
    for (const LabOfferData& data : _offersData) {
        const auto page = Make<RoundPageView<LabOfferPresenter, ILabOfferView>::Data>();
        // Chosen by the same flag as the texts, so the layout and the wording of a page match.
        page->Prefab = _isMainOffer ? data.LabOfferParams.Prefab.Id() : data.LabOfferParams.AltPrefab.Id();
        page->PresenterFactory = data.PresenterFactory;
        pages.push_back(page);
    }
    view.SetData(std::move(pages));
    // Hooked after SetData, so a page change raised while the pages are being set is not heard;
    // the index already points at the first page.
    view.PageChangedEvent.Add(this, &LabOffersPresenter::OnPageChanged);
}

// The container calls this one when it closes. Clearing the pointer turns later requests to close
// into no-ops.
void LabOffersPresenter::OnClose(ICommonPopupContainerView& view) {
    view.PageChangedEvent.RemoveAll(this);
    _view = nullptr;
}

// Asks the container to close, which then leads to the overload above. Once the container has gone
// it does nothing, so a purchase that answers late cannot close it twice.
void LabOffersPresenter::OnClose() {
    if (_view)
        _view->ActionClose();
}

void LabOffersPresenter::OnBuy() {
    // A second tap while the purchase waits would pay twice.
    if (_buying || _offerIndex < 0 || _offerIndex >= static_cast<int>(_offersData.size()))
        return;
    // The bought item follows the current page, not the page whose presenter made the call.
    const Ptr<OfferStoreItem> item = _offersData[static_cast<size_t>(_offerIndex)].OfferItem;
    if (!item)
        return;
    // Set before Buy, because a callback that ran inside Buy would clear the flag, and setting it
    // afterwards would leave buying blocked.
    _buying = true;
    LoadWindow::ShowSingle(999999, {});
    // Keeps the presenter alive until the purchase answers, even if the popup has been closed in
    // the meantime.
    const Ptr<LabOffersPresenter> self(this);
    item->Buy({this, [self](bool success, const IShopManager::Results& results) { self->OnBought(success, results); }});
}

// Unblocks buying, hides the load window and closes the popup whatever the outcome; the rewards
// come last, so they do not open under a closing popup.
void LabOffersPresenter::OnBought(bool success, const IShopManager::Results& results) {
    _buying = false;
    LoadWindow::HideSingle();
    OnClose();
    if (success)
        ShowBoughtRewards(results);
}

void LabOffersPresenter::OnAbilityInfo(const Ptr<Object>& clicked) {
    // The slot hands over whatever object it shows; anything but an ability is ignored.
    const Ptr<AbilityConfig> ability = clicked.As<AbilityConfig>();
    if (!ability || !_windowManager)
        return;
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    // Content without an info popup is logged, and the tap then has no effect.
    if (!prefabs || !prefabs->PopupAbilityInfo.Id().Valid())
        return Log::Error("[LabOffers] The content links no ability info popup");
    const Ptr<UnislotData> data = AbilitySlotData(ability);
    // The info window describes the ability, so the mark for a new item is switched off for it.
    if (data)
        data->IsNewItem = false;
    const auto content = Make<PopupInfoWindowData>(ability, data, data ? data->SkipAlternative : false, false, 0);
    _windowManager->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(prefabs->PopupAbilityInfo.Id(), content), false,
                               false);
}

// A page

LabOfferPresenter::LabOfferPresenter(bool isMainOffer, Ptr<OfferStoreItem> offerItem,
                                     Ref<ITechnologyManager> technologyManager, Ref<ITimeManager> timeManager,
                                     Ref<IShopManager> shopManager, Ref<ICurrencyManager> currencyManager,
                                     LabOfferParams labOfferParams, Action buyCallback, Action closeCallback,
                                     Callback<void(const Ptr<Object>&)> abilityInfoCallback)
    : _isMainOffer(isMainOffer),
      _offerItem(std::move(offerItem)),
      _technologyManager(std::move(technologyManager)),
      _timeManager(std::move(timeManager)),
      _shopManager(std::move(shopManager)),
      _currencyManager(std::move(currencyManager)),
      _labOfferParams(std::move(labOfferParams)),
      _buyCallback(std::move(buyCallback)),
      _closeCallback(std::move(closeCallback)),
      _abilityInfoCallback(std::move(abilityInfoCallback)) {}

void LabOfferPresenter::OnOpen(ILabOfferView& view) {
    _view = &view;
    // The events are hooked before anything is drawn, so the close triggered by an expired offer
    // below finds them in place and OnClose can remove them.
    if (_timeManager)
        _timeManager->SecondEvent.Add(this, &LabOfferPresenter::OnSecond);
    view.BuyEvent.Add(this, &LabOfferPresenter::OnBuy);
    view.CloseEvent.Add(this, &LabOfferPresenter::OnCloseClick);
    view.AbilityInfoEvent.Add(this, &LabOfferPresenter::OnAbilityInfo);

    view.SetTitle(LocalizedOrKey(_isMainOffer ? _labOfferParams.Title : _labOfferParams.AltTitle));
    view.SetProfitPlate(
        LocalizedOrKey(_isMainOffer ? _labOfferParams.ProfitDescription : _labOfferParams.AltProfitDescription));
    // A tick after the expiry closes the popup and drops this presenter with its page.
    const Ptr<LabOfferPresenter> self(this);
    // Called directly so that the countdown is filled at once rather than at the next second.
    OnSecond();
    // The tick may have closed the popup, and with it this page.
    if (_view != &view)
        return;
    if (_offerItem && _offerItem->ShopItemConfig && _shopManager) {
        // The old price is worked out by the shop from the offer's discount value; without an
        // offer or UI info 100 is passed.
        const OfferStoreUIInfo* ui = _offerItem->Offer ? _offerItem->Offer->GetUiInfo() : nullptr;
        view.SetPrices(_shopManager->GetFormattedPrice(_offerItem->ShopItemConfig),
                       _shopManager->GetFormattedDiscountPrice(_offerItem->ShopItemConfig,
                                                               static_cast<float>(ui ? ui->DiscountValue : 100)));
    }
    // FillRewards uses the item unchecked, so it must not run without one.
    if (_offerItem)
        FillRewards(view);
    if (_isMainOffer)
        FillAbilities(view);
}

// Undoes the hooks of OnOpen. The cleared view pointer makes a late tick harmless and is also how
// OnOpen notices that its first tick closed the page.
void LabOfferPresenter::OnClose(ILabOfferView& view) {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    view.BuyEvent.RemoveAll(this);
    view.CloseEvent.RemoveAll(this);
    view.AbilityInfoEvent.RemoveAll(this);
    _view = nullptr;
}

void LabOfferPresenter::OnSecond() {
    // Without an offer or a clock there is no countdown, and the page does not close by itself.
    if (!_view || !_offerItem || !_offerItem->Offer || !_timeManager)
        return;
    const TimeSpan remaining = _offerItem->Offer->ExpireTime() - _timeManager->SystemTimeUTC();
    // Exactly zero counts as expired. The close callback can end this page and release its
    // presenter, so it has to stay the last thing done here.
    if (remaining > TimeSpan::Zero)
        _view->SetRemaining(remaining);
    else
        _closeCallback();
}

// The reward at index 0 is the main one and the rest are extras. The main reward's count is
// remembered for ReachableAbilities.
void LabOfferPresenter::FillRewards(ILabOfferView& view) {
    const std::vector<Ptr<IRewardObject>> rewards = SimpleRewards(*_offerItem);
    for (size_t index = 0; index < rewards.size(); ++index) {
        const Ptr<IRewardObject>& reward = rewards[index];
        // A hidden reward keeps its place: hidden first, there is no main reward.
        if (!reward || reward->Type == RewardType::Hidden)
            continue;
        // Decided by the position in the full list, so skipping a hidden first reward does not
        // promote the second to main.
        if (index > 0) {
            view.AddExtraReward({reward, reward->GetSlotData()});
            continue;
        }
        Ptr<UnislotData> slot;
        const Ptr<RewardCurrencyPercent> percent = reward.As<RewardCurrencyPercent>();
        const Ptr<CurrencyConfig> currency = percent ? percent->Config.Load() : nullptr;
        // A percentage is first turned into a real number of units, which is both what the slot
        // shows and what the abilities are worked out from. If the currency cannot be loaded, the
        // reward's own slot data is shown and the count still holds.
        if (percent) {
            _mainRewardCount = percent->GetRealCount();
            slot = currency ? currency->GetSlotDataAdd(_mainRewardCount, false) : reward->GetSlotData();
        } else {
            slot = reward->GetSlotData();
            // Other rewards have no count of their own here, so it is read from the slot data, and
            // is 0 without any.
            _mainRewardCount = slot ? slot->Count : 0;
        }
        view.AddMainReward({reward, slot});
    }
}

// Lists, group by group, the abilities the player could research with the present tech points plus
// the main reward. Each candidate is tested against the full total: points are not used up from
// one ability or technology to the next, so the list shows what is possible one at a time, not all
// together.
std::vector<std::pair<std::string, std::vector<Ptr<AbilityConfig>>>> LabOfferPresenter::ReachableAbilities() const {
    std::vector<std::pair<std::string, std::vector<Ptr<AbilityConfig>>>> groups;
    // Without points from the main reward the pack opens up nothing, so there is nothing to list.
    if (_mainRewardCount < 1 || !_technologyManager)
        return groups;
    const Ptr<ICurrencyData> pointsData = _currencyManager ? _currencyManager->TechPointsSafe() : nullptr;
    // Added in 64 bits so that a large balance plus the reward cannot wrap. Missing currency data
    // counts as a balance of 0.
    const int64_t points = int64_t{pointsData ? pointsData->Value() : 0} + _mainRewardCount;
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    // The lab config linked from the mechanics goes first, and the global one is the fallback.
    // With neither, the price sums below are 0 and just the level limits apply.
    Ptr<LabConfig> lab = mechanics ? mechanics->LabConfig.Load() : nullptr;
    if (!lab)
        lab = LabConfig::Instance();
    // The highest technology level that the present lab level permits; the reward raises the
    // points, not this limit.
    const int32_t max = _technologyManager->GetMaxAvailableTechLevel(_technologyManager->LabLevel());
    // Adds the prices of the levels in the range, both ends included. With prices 10, 20 and 30 at
    // levels 3, 4 and 5, the range 3 to 5 gives 60. A range whose start lies above its end gives
    // 0.
    const auto priceBetween = [&](int32_t from, int32_t to) {
        int64_t sum = 0;
        if (lab)
            for (const Ptr<PricePoint>& price : lab->TechnologyPricePoints)
                if (price && price->Level >= from && price->Level <= to)
                    sum += price->Value;
        return sum;
    };
    for (const std::optional<LabAbilityGroup>& group : OrEmpty(_labOfferParams.AbilityGroups)) {
        if (!group || OrEmpty(group->Types).empty())
            continue;
        std::vector<Ptr<AbilityConfig>> abilities;
        for (const TechnologyType type : *group->Types) {
            // The group names a technology type, so the list is searched for its config first, and
            // the player's progress is then asked for by that config. Types without a technology
            // or progress data are skipped.
            const auto technology =
                std::ranges::find_if(_technologyManager->Technologies(), [type](const Ptr<TechnologyData>& data) {
                    return data && data->Config && data->Config->TechType == type;
                });
            if (technology == _technologyManager->Technologies().end())
                continue;
            const Ptr<TechnologyConfig>& config = (*technology)->Config;
            const Ptr<TechnologyData> data = _technologyManager->GetData(*config);
            if (!data)
                continue;
            const int32_t current = data->Value;
            // Counted per technology: with a limit of 2, a group of two types can show up to 4
            // abilities.
            int32_t taken = 0;
            for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(config->ProgressPoints)) {
                if (taken >= _labOfferParams.TechnologyMaxAbilityCount)
                    break;
                // Leaves out points already reached, points above the lab's limit and points that
                // grant no ability, for which the id is 0.
                if (!point || point->ProgressValue <= current || point->ProgressValue > max ||
                    point->Ability.ConfigId() == 0)
                    continue;
                // A level's price pays for the step up from it, so the target level's own price is
                // left out. From level 3 to a point at 6, levels 3, 4 and 5 are paid: at 10, 20
                // and 30 that is 60, so 59 points fail and 60 pass. The loop goes on after a
                // failure, so the points need not be sorted.
                if (points < priceBetween(current, point->ProgressValue - 1))
                    continue;
                // An ability that fails to load is not counted towards the limit, so a later one
                // can take its place.
                if (const Ptr<AbilityConfig> ability = point->Ability.Load()) {
                    abilities.push_back(ability);
                    ++taken;
                }
            }
        }
        // Groups with nothing in reach are dropped, so the view is not given a heading without
        // abilities. The configured order of the rest is kept.
        if (!abilities.empty())
            groups.emplace_back(group->AbilitiesDescription, std::move(abilities));
    }
    return groups;
}

// The groups are all added before the visual is set, since their number decides between a still
// display and a cycle.
void LabOfferPresenter::FillAbilities(ILabOfferView& view) const {
    for (const auto& [description, abilities] : ReachableAbilities())
        view.AddAbilities(abilities, LocalizedOrKey(description));
    view.SetAbilitiesVisual();
}

// The page view

bool LabOfferView::Cycling() const {
    return static_cast<bool>(_sequence);
}

// Gives null when the prefab cannot be loaded or the container is absent; callers then leave that
// slot out.
Ref<UniSlot> LabOfferView::SpawnSlot(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> original = prefab.Config();
    if (!original || !parent)
        return nullptr;
    return SpawnPagePart<UniSlot>(original, parent);
}

void LabOfferView::SetTitle(const std::string& text) {
    if (_titleText)
        _titleText->SetText(text);
}

void LabOfferView::SetProfitPlate(const std::string& text) {
    // An empty text hides the whole plate, not just its label.
    if (_discountPlate)
        _discountPlate->SetActive(!text.empty());
    if (_discountPlateText)
        _discountPlateText->SetText(text);
}

void LabOfferView::SetRemaining(TimeSpan remaining) {
    if (_timerText)
        _timerText->SetText(Localized(_timerFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

void LabOfferView::AddAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, const std::string& description) {
    // Without a container no group is recorded, and SetAbilitiesVisual then has nothing to show.
    if (!_abilitiesContainer)
        return;
    std::vector<std::pair<Ptr<AbilityConfig>, Ref<SceneObject>>> group;
    for (const Ptr<AbilityConfig>& ability : abilities) {
        const Ref<UniSlot> slot = SpawnSlot(SceneObjectLinkSafe(_abilitySlot), _abilitiesContainer);
        if (!slot)
            continue;
        // A tap is passed on as an event; the page presenter forwards it to the popup's presenter,
        // which opens the info window.
        slot->SetData(ability, AbilitySlotData(ability),
                      {this, [this](const Ptr<Object>& clicked) { AbilityInfoEvent(clicked); }});
        // The groups share one container, so the slots start switched off and ShowGroup turns on
        // one group at a time.
        slot->Node().SetActive(false);
        group.emplace_back(ability, Ref<SceneObject>(&slot->Node()));
    }
    // Recorded even if no slot could be spawned, so the group's text still takes its turn.
    _abilities.emplace_back(description, std::move(group));
}

void LabOfferView::ShowGroup(size_t index, bool shown) {
    // Also covers a tween callback that arrives after Clear has emptied the list.
    if (index >= _abilities.size())
        return;
    for (const auto& [ability, slot] : _abilities[index].second)
        if (slot)
            slot->SetActive(shown);
    // Hiding leaves the text as it is; the next group to be shown overwrites it.
    if (shown && _abilitiesDescText)
        _abilitiesDescText->SetText(_abilities[index].first);
}

void LabOfferView::SetAbilityScale(float scale) {
    if (_abilitiesContainer)
        _abilitiesContainer->SetLocalScale({scale, scale, 1});
    if (_abilitiesDescText)
        _abilitiesDescText->Node().SetLocalScale({scale, scale, 1});
}

// One group is shown still, while two or more take turns in an endless cycle. Call it after the
// last AddAbilities, because the number of groups is fixed into the sequence here.
void LabOfferView::SetAbilitiesVisual() {
    if (_abilities.empty())
        return;
    if (_abilities.size() == 1) {
        ShowGroup(0, true);
        // Set outright, because a reused page may have been left half faded or shrunk by an
        // earlier cycle.
        if (_abilitiesCanvas)
            _abilitiesCanvas->Alpha = 1;
        SetAbilityScale(1);
        return;
    }
    // A cycle still running would fight the new one over the same alpha and scale.
    Tweens::Kill(_sequence);
    // Invisible and at scale 0 is both where a group's entry starts and where its exit ends, so
    // groups follow one another, and the loop restarts, without a jump.
    if (_abilitiesCanvas)
        _abilitiesCanvas->Alpha = 0;
    SetAbilityScale(0);
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    const Ref<SceneObject> descNode = _abilitiesDescText ? Ref<SceneObject>(&_abilitiesDescText->Node()) : nullptr;
    for (size_t index = 0; index < _abilities.size(); ++index) {
        // The slots are switched on before the entry tweens joined below. The index is captured by
        // value, as the callback runs long after this loop has ended.
        sequence->AppendCallback({this, [this, index] { ShowGroup(index, true); }});
        if (_abilitiesCanvas)
            sequence->Join(Tweens::Field(_abilitiesCanvas, &CanvasGroup::Alpha, 1.0f, _showDuration));
        if (_abilitiesContainer)
            sequence->Join(Tweens::Scale(_abilitiesContainer, 1.0f, _showDuration)->SetEase(_showEase));
        if (descNode)
            sequence->Join(Tweens::Scale(descNode, 1.0f, _showDuration)->SetEase(_showEase));
        // The full view lasts this long after the entry. With 0.5 to show, 2 to stay and 0.5 to
        // hide, a group takes 3 and two groups repeat after 6.
        sequence->AppendInterval(_visibleDuration);
        // Without a canvas an interval of the same length stands in for the fade, so the shrinking
        // joined below still starts after the visible time.
        if (_abilitiesCanvas)
            sequence->Append(Tweens::Field(_abilitiesCanvas, &CanvasGroup::Alpha, 0.0f, _hideDuration));
        else
            sequence->AppendInterval(_hideDuration);
        if (_abilitiesContainer)
            sequence->Join(Tweens::Scale(_abilitiesContainer, 0.0f, _hideDuration)->SetEase(_hideEase));
        if (descNode)
            sequence->Join(Tweens::Scale(descNode, 0.0f, _hideDuration)->SetEase(_hideEase));
        // Switched off once faded out, before the next group's callback switches its own slots on
        // in the shared container.
        sequence->AppendCallback({this, [this, index] { ShowGroup(index, false); }});
    }
    // The sequence never ends by itself, so the reference is kept for Clear to stop it.
    sequence->SetLoops(Tween::Forever, LoopType::Restart);
    _sequence = sequence;
}

void LabOfferView::AddMainReward(const RewardSlotData& reward) {
    if (const Ref<UniSlot> slot = SpawnSlot(_mainRewardSlot, _mainRewardContainer)) {
        slot->SetData(reward.Data, reward.SlotData, {});
        // Remembered so that Clear can hand the slot back to its pool.
        _slots.push_back(slot);
    }
}

void LabOfferView::AddExtraReward(const RewardSlotData& reward) {
    if (const Ref<UniSlot> slot = SpawnSlot(_extraRewardSlot, _extraRewardsContainer)) {
        slot->SetData(reward.Data, reward.SlotData, {});
        _slots.push_back(slot);
    }
}

void LabOfferView::SetPrices(const std::string& newPrice, const std::string& oldPrice) {
    if (_newPriceText)
        _newPriceText->SetText(newPrice);
    if (_oldPriceText)
        _oldPriceText->SetText(oldPrice);
}

// Empties the page for reuse by handing back all spawned slots and stopping the cycle. The lists
// are cleared as well, so a second call finds nothing to release twice.
void LabOfferView::Clear() {
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _slots.clear();
    // The ability slots go back to their pool too, or a reused page would keep them under its container.
    for (const auto& [description, group] : _abilities)
        for (const auto& [ability, slot] : group)
            if (slot)
                DestroyOrMoveToPool(slot);
    _abilities.clear();
    // The callbacks in the looping sequence point at this view and would go on running after the
    // page is emptied.
    Tweens::Kill(_sequence);
}

// Hands back the page's own node and nothing else; the slots spawned under it are returned by
// Clear.
void LabOfferView::Destroy() {
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

} // namespace corvane
