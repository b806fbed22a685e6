/*
 * Runs two popups that sell a starter offer. The first is split up: the factory checks that the
 * offer is available and creates a presenter, which listens to the clock and to the view's buttons
 * and pushes rewards, model, abilities and prices into a view that only draws. The second popup
 * does all of this itself from the data it was opened with. Both buy in the same order: the price
 * check, the load window, Buy with OnBuy as its callback, then the unlocking and closing, and on
 * success the rewards window.
 */
#include "game/presentation/screens/offers/starter_offer_popups.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/offers/offer_prices.h"
#include "game/presentation/screens/shops/premium_popup.h"
#include "game/presentation/screens/system/load_window.h"

#include <typeinfo>

namespace corvane {
namespace {

const Registered<StarterOfferAbcPresenterConfig, StarterOfferAbcPopup, StarterOfferPopup> registered;

// Only the exact type counts as a ship, while IsMate below also accepts classes derived from
// MateConfig. Both take null and answer false.
bool IsShip(const ItemConfig* config) {
    return config && typeid(*config) == typeid(ShipConfig);
}

bool IsMate(const ItemConfig* config) {
    return config && dynamic_cast<const MateConfig*>(config) != nullptr;
}

// A missing item, config or reward gives an empty list, so the loops of the callers simply do not
// run.
std::vector<Ptr<IRewardObject>> RewardsOf(const Ptr<OfferStoreItem>& item) {
    const Ptr<IRewardObject> reward = item && item->ShopItemConfig ? item->ShopItemConfig->Reward.Load() : nullptr;
    return reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>{};
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// A short price stops the purchase before anything is locked.
bool Short(const ShopItemConfig& item, std::string_view warning) {
    // True means that the purchase must stop, since the shortage has been dealt with by
    // ShowCurrencyBuyIfNeed. A missing shop or price counts as not short and lets the purchase go
    // on. The price tested is the one from GetRealPrice, the same source as the price text for a
    // currency of the game.
    const Ref<IShopManager> shop = AppController::Shop();
    if (!shop || !item.Price)
        return false;
    const Ptr<ShopItemConfigPrice> price = shop->GetRealPrice(*item.Price);
    return price && ShopUtility::ShowCurrencyBuyIfNeed(*price, warning);
}

void ShowPicture(const Ref<Image>& image, const SpriteLink& sprite) {
    if (image)
        image->SetSprite(sprite.Config());
}

// The picture of the model that the holder shows, for an interface that draws no models.
void ShowModelPicture(const Ref<Image>& image, const Ref<UI3DController>& holder) {
    // The holder must have spawned its model before this call, since the sprite is read from the
    // spawned object. A model without a sprite clears and hides the image, so no picture of an
    // earlier model remains.
    const Ref<SceneObject> model = holder ? holder->Spawned() : nullptr;
    const Ref<SpriteRenderer> renderer = model ? model->GetComponent<SpriteRenderer>() : nullptr;
    if (image) {
        image->SetSprite(renderer ? renderer->Sprite : nullptr);
        image->Node().SetActive(renderer && renderer->Sprite);
    }
}

} // namespace

void StarterOfferAbcPresenterConfig::Describe(Fields<StarterOfferAbcPresenterConfig>& f) {
    f.With(ConfigTypeId{456});
    f("Offer", &StarterOfferAbcPresenterConfig::Offer);
    DescribePrefab(f);
}

Ptr<StarterOfferAbcPresenterParameters> StarterOfferAbcPresenterConfig::Parameters() const {
    auto parameters = Make<StarterOfferAbcPresenterParameters>();
    // Only the id of the offer travels in the parameters; the factory looks the offer up when it
    // is asked to open the window.
    parameters->Offer = corvane::ConfigId<OfferStoreConfig>(Offer.ConfigId());
    return parameters;
}

void StarterOfferAbcPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_offerManager, "_offerManager");
}

bool StarterOfferAbcPresenterFactory::CanOpen(PrefabId prefab,
                                              const Ptr<StarterOfferAbcPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters || !_offerManager)
        return false;
    const Ptr<IOfferStoreData> offer = _offerManager->Offer(parameters->Offer);
    // An offer that is unknown or no longer available keeps the popup from opening.
    return offer && offer->Available();
}

bool StarterOfferAbcPresenterFactory::Open(PrefabId prefab, const Ptr<StarterOfferAbcPresenterParameters>& parameters,
                                           bool) {
    // CanOpen has already tested the prefab, the parameters, the offer manager and the offer,
    // which leaves only the view manager to test here.
    if (!CanOpen(prefab, parameters) || !_viewManager)
        return false;
    const Ptr<IOfferStoreData> offer = _offerManager->Offer(parameters->Offer);
    return _viewManager->OpenWindow<IStarterOfferAbcView>(
        prefab, Make<StarterOfferAbcPresenter>(Ref<IOfferStoreData>(offer.Get())), false);
}

void StarterOfferAbcPresenter::OnOpen(IStarterOfferAbcView& view) {
    // The view is held as a plain pointer, set from OnOpen to OnClose and null otherwise. It has
    // to be set before UpdateData and UpdatePrices, which do nothing without it. The remaining
    // time is not written here but on a later tick.
    _view = &view;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Add(this, &StarterOfferAbcPresenter::OnTick);
    view.BuyActionEvent.Add(this, &StarterOfferAbcPresenter::BuyAction);
    view.AbilityInfoEvent.Add(this, &StarterOfferAbcPresenter::OpenAbilityInfo);
    UpdateData();
    UpdatePrices();
}

void StarterOfferAbcPresenter::OnClose(IStarterOfferAbcView& view) {
    // Gives the tiles back and takes off each of the handlers that OnOpen added, so a new handler
    // there needs its removal here. With _view null, a purchase that is answered after the close
    // skips the view and goes straight to the rewards.
    view.ClearRewards();
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Remove(this, &StarterOfferAbcPresenter::OnTick);
    view.BuyActionEvent.Remove(this, &StarterOfferAbcPresenter::BuyAction);
    view.AbilityInfoEvent.Remove(this, &StarterOfferAbcPresenter::OpenAbilityInfo);
    _view = nullptr;
}

// The featured ship or drone is the last one of the rewards; the rest are tiles.
void StarterOfferAbcPresenter::UpdateData() {
    // Without a product nothing is pushed, and the view stays as it was.
    const Ptr<OfferStoreItem> item = _offerData ? _offerData->Item() : nullptr;
    if (!item || !_view)
        return;
    std::vector<RewardSlotData> others;
    // SetVisual runs for each ship or drone found, and every run replaces the one before. For a
    // ship followed by a drone the view first gets the ship and ends with the drone's group.
    for (const Ptr<IRewardObject>& reward : RewardsOf(item)) {
        if (const Ptr<RewardItem> mate = reward.As<RewardItem>(); mate && IsMate(mate->Config.Load().Get())) {
            // The reward and the config are stored before SetVisual, which takes the rank from the
            // one and the model from the other. OpenAbilityInfo reads them again later.
            _mateReward = mate;
            _itemConfig = mate->Config.Load();
            SetVisual();
        } else if (const Ptr<RewardShip> ship = reward.As<RewardShip>()) {
            _shipReward = ship;
            _itemConfig = ship->Config.Load();
            SetVisual();
        } else {
            others.push_back({Ptr<Object>(reward), reward->GetSlotData()});
        }
    }
    // The list is passed on even when it is empty, since SetRewards also removes the tiles of an
    // earlier call.
    _view->SetRewards(others);
}

void StarterOfferAbcPresenter::SetVisual() {
    if (!_itemConfig || !_view)
        return;
    const bool ship = IsShip(_itemConfig.Get());
    // The rank decides which abilities are found. A ship takes it from the ship's reward and
    // anything else from the mate's; C stands in when no such reward is stored.
    const Rank rank = ship && _shipReward ? _shipReward->Rank : _mateReward ? _mateReward->Rank : Rank::C;
    const std::vector<Ptr<AbilityConfig>> abilities = ItemHelper::FindAbilities(*_itemConfig, rank);
    const SceneObjectLink prefab = _itemConfig->GetUIPrefab();
    if (ship) {
        const Ptr<ShipConfig> config = _itemConfig->GetShipConfig();
        // A config that yields no ship config gives an empty link for the pilot, while the model
        // is still shown.
        _view->SetShipVisual(prefab, config ? config->GetShipPilotSmall(false, false) : SpriteLink());
        _view->SetAbilities(abilities, true);
    } else {
        _view->SetAbilities(abilities, false);
        _view->SetMateVisual(prefab);
    }
}

void StarterOfferAbcPresenter::UpdatePrices() {
    const Ptr<OfferStoreItem> item = _offerData ? _offerData->Item() : nullptr;
    if (!item || !_view)
        return;
    const OfferStoreUIInfo* info = _offerData->GetUiInfo();
    // Without info the discount is 0, for which OldPrice returns an empty string, so the old price
    // is blank.
    _view->SetPrices(OfferPrices::Price(item->ShopItemConfig),
                     OfferPrices::OldPrice(item->ShopItemConfig, info ? info->DiscountValue : 0));
}

void StarterOfferAbcPresenter::OnTick() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!_offerData || !_view || !time)
        return;
    // For an offer that ends at 12:00:00, a tick at 11:59:58 writes two seconds, one at 12:00:00
    // still writes zero, and one at 12:00:01 closes the window.
    const TimeSpan remaining = _offerData->ExpireTime() - time->SystemTimeUTC();
    if (remaining < TimeSpan::Zero)
        _view->ActionClose();
    else
        _view->SetRemaining(remaining);
}

void StarterOfferAbcPresenter::BuyAction() {
    const Ptr<OfferStoreItem> item = _offerData ? _offerData->Item() : nullptr;
    if (!item || !item->ShopItemConfig || !_view)
        return;
    const Ptr<LocalizationKeysConfig>& keys = LocalizationKeysConfig::Instance();
    // The configured text comes first; the default serves when the keys or their store section are
    // missing.
    const std::string warning =
        keys && keys->Store ? keys->Store->ConditioWarning : std::string(ShopUtility::DefaultWarning);
    if (Short(*item->ShopItemConfig, warning))
        return;
    // The lock comes before Buy because OnBuy takes it off. If Buy answered at once, a lock set
    // after it would stay on.
    _view->LockInterface();
    _offerData->Buy(item->ShopItemConfig, {this, &StarterOfferAbcPresenter::OnBuy});
}

void StarterOfferAbcPresenter::OnBuy(bool success, const IShopManager::Results& results) {
    // The window is unlocked and closed whether or not the purchase succeeded. Unlocking comes
    // first because the close can lead to OnClose, which sets _view to null. For the same reason
    // nothing below uses the view.
    if (_view) {
        _view->UnlockInterface();
        _view->ActionClose();
    }
    if (!success || !results)
        return;
    // The rewards shown are the results of the purchase, not the list that the offer displayed.
    const auto container = Make<CommonRewardsContainer>();
    CommonRewardsContainerExtensions::AddRewards(*container, *results, false);
    container->ShowRewards({}, false);
}

// The featured ship or drone in the item info popup, at the level and rank that the offer gives.
void StarterOfferAbcPresenter::OpenAbilityInfo() {
    Ptr<Object> shown;
    Ptr<UnislotData> slot;
    bool hideUnlockInfo = false;
    if (IsShip(_itemConfig.Get())) {
        // The popup gets a ship built from the config, so the level and rank of the offer are set
        // on an object of its own. Without a ship reward it keeps the values it was created with.
        auto ship = Make<ShipData>(_itemConfig.As<ShipConfig>(), false);
        if (_shipReward) {
            ship->SetLevel(_shipReward->Level);
            ship->SetRank(_shipReward->Rank);
        }
        slot = _itemConfig->GetSlotData();
        // The slot repeats the level and rank of the ship above, so that the tile and the details
        // of the popup agree.
        if (slot) {
            slot->Count = 0;
            slot->SetLevel(ship->Level());
            slot->Rank = ship->Rank();
        }
        shown = ship;
        hideUnlockInfo = true;
    } else if (IsMate(_itemConfig.Get()) && _mateReward) {
        slot = _itemConfig->GetSlotData();
        if (slot) {
            slot->Count = 0;
            slot->SetLevel(_mateReward->Level);
            slot->Rank = _mateReward->Rank;
        }
        // A mate needs no separate object: its reward is handed over as it is. The flag that hides
        // the unlock info stays false here and is set for a ship only.
        shown = _mateReward;
    }
    const Ref<IWindowManager> windows = AppController::Window();
    // Nothing opens if the offer features no ship or drone, or if its config gave no slot.
    if (!shown || !slot || !windows)
        return;
    const auto info = Make<PopupInfoWindowData>(shown, slot, false, hideUnlockInfo, 0);
    // The item info is the content of a general popup, so the outer data names the info prefab and
    // carries the info itself.
    windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(UIPrefabConfig::Instance()->PopupInfo.Id(), info),
                        false, false);
}

void AbilityInfo::Describe(Fields<AbilityInfo>& f) {
    f("Description", &AbilityInfo::Description);
    f("Icon", &AbilityInfo::Icon);
}

void StarterOfferAbcPopup::Describe(Fields<StarterOfferAbcPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_shipAbilities", &StarterOfferAbcPopup::_shipAbilities);
    f("_mateAbilities", &StarterOfferAbcPopup::_mateAbilities);
    f("_shipGroup", &StarterOfferAbcPopup::_shipGroup);
    f("_mateGroup", &StarterOfferAbcPopup::_mateGroup);
    f("_timerText", &StarterOfferAbcPopup::_timerText);
    f("_newPriceText", &StarterOfferAbcPopup::_newPriceText);
    f("_oldPriceText", &StarterOfferAbcPopup::_oldPriceText);
    f("_rewardsContainer", &StarterOfferAbcPopup::_rewardsContainer);
    f("_pilotImage", &StarterOfferAbcPopup::_pilotImage);
    f("_shipPrefabHolder", &StarterOfferAbcPopup::_shipPrefabHolder);
    f("_matePrefabHolder", &StarterOfferAbcPopup::_matePrefabHolder);
    f("_shipPicture", &StarterOfferAbcPopup::_shipPicture);
    f("_matePicture", &StarterOfferAbcPopup::_matePicture);
    f("_timerFormat", &StarterOfferAbcPopup::_timerFormat);
    f.Method("OnBuyActionClick", &StarterOfferAbcPopup::OnBuyActionClick);
    f.Method("OnAbilityInfoClick", &StarterOfferAbcPopup::OnAbilityInfoClick);
}

void StarterOfferAbcPopup::SetRemaining(TimeSpan time) {
    SetText(_timerText, Localized(_timerFormat, CommonUtility::FormatTimeSpan(time, 2, true, " ")));
}

void StarterOfferAbcPopup::SetRewards(const std::vector<RewardSlotData>& rewards) {
    // The old tiles go first, so a repeated call does not add to them. This happens before the
    // prefab is tested, so they are gone even if no new ones can be made.
    ClearRewards();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SceneObject> prefab = UIPrefabConfig::Instance()->ResultUniSlot85.Config();
    if (!prefab || !_rewardsContainer)
        return;
    for (const RewardSlotData& reward : rewards) {
        // The pool is optional: without a pool manager a null pool is passed, and the helper takes
        // the prefab and the parent either way.
        const Ref<SceneObject> tile = SpawnOrInstantiate(pools ? pools->UIPool() : nullptr, prefab, _rewardsContainer);
        const Ref<UniSlot> slot = tile ? tile->GetComponent<UniSlot>() : nullptr;
        if (!slot)
            continue;
        slot->SetData(reward.Data, reward.SlotData, 0, {});
        // Only slots kept in this list are found again by ClearRewards.
        _slots.push_back(slot);
    }
}

void StarterOfferAbcPopup::ClearRewards() {
    // The exchange empties the member before the first tile is let go, and the loop runs over the
    // list taken out. A second call, such as the one on closing after an earlier clear, finds
    // nothing to do.
    for (const Ref<UniSlot>& slot : std::exchange(_slots, {}))
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
}

void StarterOfferAbcPopup::SetAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, bool isShipVisual) {
    // The reference selects the entries of the ship's or the mate's group; the other group is not
    // touched.
    std::vector<AbilityInfo>& entries = isShipVisual ? _shipAbilities : _mateAbilities;
    // The shorter list sets the limit. Three abilities and two entries fill both entries and drop
    // the third ability; one ability and two entries leave the second entry as it was. A null
    // ability leaves its entry unchanged as well.
    for (size_t i = 0; i < std::min(abilities.size(), entries.size()); ++i) {
        if (!abilities[i])
            continue;
        if (entries[i].Icon)
            entries[i].Icon->SetSprite(abilities[i]->Icon.Config());
        // Only the ship's entries get a text, the ability's title; a mate's ability shows its icon
        // alone.
        if (isShipVisual && entries[i].Description)
            entries[i].Description->SetText(LocalizedOrKey(abilities[i]->Title));
    }
}

void StarterOfferAbcPopup::SetShipVisual(const SceneObjectLink& uiPrefab, const SpriteLink& pilotImage) {
    if (_shipPrefabHolder)
        _shipPrefabHolder->Spawn(uiPrefab.Id());
    // This has to follow the spawn above, because the picture is taken from the spawned model.
    ShowModelPicture(_shipPicture, _shipPrefabHolder);
    ShowPicture(_pilotImage, pilotImage);
    // Exactly one of the two groups is meant to be active, so each visual method switches its own
    // on and the other off, and the last call decides.
    if (_shipGroup)
        _shipGroup->SetActive(true);
    if (_mateGroup)
        _mateGroup->SetActive(false);
}

void StarterOfferAbcPopup::SetMateVisual(const SceneObjectLink& uiPrefab) {
    if (_matePrefabHolder)
        _matePrefabHolder->Spawn(uiPrefab.Id());
    ShowModelPicture(_matePicture, _matePrefabHolder);
    if (_shipGroup)
        _shipGroup->SetActive(false);
    if (_mateGroup)
        _mateGroup->SetActive(true);
}

void StarterOfferAbcPopup::SetPrices(const std::string& newPrice, const std::string& oldPrice) {
    SetText(_newPriceText, newPrice);
    SetText(_oldPriceText, oldPrice);
}

void StarterOfferAbcPopup::LockInterface() {
    // Each lock needs its UnlockInterface, which takes the load window away again; the presenter
    // calls it from OnBuy whatever the outcome.
    _locked = true;
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
}

void StarterOfferAbcPopup::UnlockInterface() {
    _locked = false;
    LoadWindow::HideSingle();
}

void StarterOfferPopup::Describe(Fields<StarterOfferPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_ship", &StarterOfferPopup::_ship);
    f("_leftBrobot", &StarterOfferPopup::_leftBrobot);
    f("_rightBrobot", &StarterOfferPopup::_rightBrobot);
    f("_shipPrefab", &StarterOfferPopup::_shipPrefab);
    f("_leftBrobotPrefab", &StarterOfferPopup::_leftBrobotPrefab);
    f("_rightBrobotPrefab", &StarterOfferPopup::_rightBrobotPrefab);
    f("_slots", &StarterOfferPopup::_slots);
    f("_avatarImage", &StarterOfferPopup::_avatarImage);
    f("_oldPriceText", &StarterOfferPopup::_oldPriceText);
    f("_newPriceText", &StarterOfferPopup::_newPriceText);
    f("_middleOffer", &StarterOfferPopup::_middleOffer);
    f("_lightOffer", &StarterOfferPopup::_lightOffer);
    f("_noEnoughCurrencyString", &StarterOfferPopup::_noEnoughCurrencyString);
    f("_offerPremiumKey", &StarterOfferPopup::_offerPremiumKey);
    f.Method("PremiumInfoAction", &StarterOfferPopup::PremiumInfoAction);
    f.Method("BuyAction", &StarterOfferPopup::BuyAction);
}

void StarterOfferPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // Each opening starts without a pending purchase; a flag left set would make BuyAction return
    // at once.
    _buying = false;
    for (const auto& [holder, prefab] : {std::pair{_ship, &_shipPrefab}, std::pair{_leftBrobot, &_leftBrobotPrefab},
                                         std::pair{_rightBrobot, &_rightBrobotPrefab}})
        if (holder)
            holder->Spawn(prefab->Id());
    // The data must be read before UpdatePrices, which finds the offer through _data. The models
    // above do not depend on it and appear even without an offer.
    _data = GetData<OfferPopupData>();
    UpdatePrices();
    const Ptr<OfferStoreItem> item = _data && _data->Offer ? _data->Offer->Item() : nullptr;
    if (!item)
        return;
    const std::vector<Ptr<IRewardObject>> rewards = RewardsOf(item);
    // The first ship of the whole list is taken, also when it lies beyond the slots, since a skin
    // in one of the slots may need it.
    Ptr<RewardShip> ship;
    for (const Ptr<IRewardObject>& reward : rewards)
        if (!ship)
            ship = reward.As<RewardShip>();
    // Slots and rewards are paired by index up to the shorter list: with four slots and three
    // rewards the fourth slot is left as it is.
    for (size_t i = 0; i < _slots.size() && i < rewards.size(); ++i) {
        const Ptr<UnislotData> slotData = rewards[i]->GetSlotData();
        // The reward itself is shown unless the skin case below puts a ship in its place.
        Ptr<Object> shown = rewards[i];
        if (const Ptr<RewardItem> reward = rewards[i].As<RewardItem>(); reward && slotData) {
            slotData->SetLevel(reward->Level);
            const Ptr<ItemConfig> config = reward->Config.Load();
            const auto* skin = dynamic_cast<const ShipSkinConfig*>(config.Get());
            if (skin || IsMate(config.Get()))
                slotData->Count = 0;
            // Outside the light offer a skin opens the item info popup from its slot and sets the
            // avatar. With several skins the avatar of the last one stays.
            if (skin && !_lightOffer) {
                slotData->InfoPrefab = UIPrefabConfig::Instance()->PopupInfo;
                ShowPicture(_avatarImage, skin->CorrespondingAvatar);
                // The skin is presented on the first ship, with the level and rank of the skin's
                // own reward. If the offer has no ship, the slot keeps the reward.
                if (const Ptr<ShipConfig> shipConfig = ship ? ship->Config.Load().As<ShipConfig>() : nullptr) {
                    auto data = Make<ShipData>(shipConfig, true);
                    data->SetLevel(reward->Level);
                    data->SetRank(reward->Rank);
                    shown = data;
                }
            }
        }
        // The slot data can still be null here and is passed on as it is.
        if (_slots[i])
            _slots[i]->SetData(shown, slotData, 0, {});
    }
}

void StarterOfferPopup::UpdatePrices() {
    // An opening without data or without a product leaves the price labels unchanged.
    const Ptr<OfferStoreItem> item = _data && _data->Offer ? _data->Offer->Item() : nullptr;
    if (!item)
        return;
    const OfferStoreUIInfo* info = _data->Offer->GetUiInfo();
    SetText(_newPriceText, OfferPrices::Price(item->ShopItemConfig));
    SetText(_oldPriceText, OfferPrices::OldPrice(item->ShopItemConfig, info ? info->DiscountValue : 0));
}

void StarterOfferPopup::PremiumInfoAction() {
    auto data = Make<PremiumPopup::Data>();
    data->IsMiddleOffer = true;
    data->FullTimeKey = _offerPremiumKey;
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenWindow(UIPrefabConfig::Instance()->PremiumPopup.Id(), data, false, false);
}

void StarterOfferPopup::BuyAction() {
    const Ptr<OfferStoreItem> item = _data && _data->Offer ? _data->Offer->Item() : nullptr;
    // While a purchase is pending, _buying turns further presses away, so Buy is called once per
    // answer.
    if (!item || !item->ShopItemConfig || _buying)
        return;
    if (Short(*item->ShopItemConfig, _noEnoughCurrencyString))
        return;
    // The flag and the load window are set before Buy, since OnBuy resets both and would be undone
    // if the answer came at once.
    _buying = true;
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    _data->Offer->Buy(item->ShopItemConfig, {this, &StarterOfferPopup::OnBuy});
}

void StarterOfferPopup::OnBuy(bool success, const IShopManager::Results& results) {
    // The flag is cleared before the close. If closing disables the window, OnDisable then sees no
    // pending purchase and leaves the load window to the call below.
    _buying = false;
    ActionClose();
    LoadWindow::HideSingle();
    if (!success || !results)
        return;
    const Ptr<CommonRewardsContainer> container =
        ItemHelper::OpenEliteWindow(*results, EliteType::Default, {}, true, false, false);
    // No container means that there is nothing left to show here.
    if (!container)
        return;
    // The premium has to be in the container before ShowRewards, which displays what was added up
    // to then.
    if (_middleOffer)
        container->AddPremium(true, _offerPremiumKey);
    container->ShowRewards({}, false);
}

void StarterOfferPopup::OnDisable() {
    // A window that is disabled during a purchase would otherwise leave the load window on the
    // screen. The flag limits this to a load window shown by this popup, so one that belongs to
    // other code is not hidden.
    if (_buying) {
        _buying = false;
        LoadWindow::HideSingle();
    }
}

} // namespace corvane
