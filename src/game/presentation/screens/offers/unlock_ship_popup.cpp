/*
 * Runs one popup in three modes, chosen by the type of data it was opened with: a ship that has
 * been unlocked, a ship on sale, or an offer that raises the rank of an owned ship. BeforeOpen
 * stores that data in _opened, shows the objects of the chosen mode and fills them, mostly through
 * DrawShip. The click handlers read _opened back to decide what a press does. A purchase raises
 * _buying and the load window before the request goes out; the result callback, or OnDisable if
 * the popup goes away first, lowers both.
 */
#include "game/presentation/screens/offers/unlock_ship_popup.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/offers/evolution_rank_text.h"
#include "game/presentation/screens/offers/offer_prices.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {
namespace {

// Nothing reads this object; it exists for what its constructor does during static initialization.
const Registered<UnlockShipPopup> registered;

// A template may leave out any label passed here; a missing one is skipped, so callers need no
// check of their own.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool visible) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(visible);
}

// The look of a ship under the ace flags: its skin's title when the ace look is forced on and it has a skin.
// The hangar's inspection screen, when the game has one.
bool InspectionOpens() {
    // The call needs somewhere to put parameters, but they are dropped here: the answer depends
    // only on whether the returned presenter loads.
    Ptr<InspectionShipPresenterParameters> parameters;
    return ShipUtility::GetInspectionPresenter(parameters).Load() != nullptr;
}

// Both flags must be true for the skin's title. With forceAce true and forceAceValue false the
// plain title is used, just as when nothing is forced; a skin that doesn't load or has an empty
// title also falls back to it.
std::string ShipTitle(const ShipConfig& config, bool forceAce, bool forceAceValue) {
    if (forceAce && forceAceValue)
        if (const Ptr<ShipSkinConfig> skin = config.AceSkin.Load(); skin && !skin->Title.empty())
            return LocalizedOrKey(skin->Title);
    return LocalizedOrKey(config.Title);
}

} // namespace

// The quoted names are separate from the members, so renaming a member does not rename its string,
// and data written under the old string stops matching if the string changes. The state of an open
// popup, _opened, _buying and _evolutionShip, is left out on purpose of being set only at run
// time.
void UnlockShipPopup::Describe(Fields<UnlockShipPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_pilotImage", &UnlockShipPopup::_pilotImage);
    f("_titleText", &UnlockShipPopup::_titleText);
    f("_ship", &UnlockShipPopup::_ship);
    f("_shipImage", &UnlockShipPopup::_shipImage);
    f("_podiumPrefab", &UnlockShipPopup::_podiumPrefab);
    f("_podium", &UnlockShipPopup::_podium);
    f("_openDebriefingSound", &UnlockShipPopup::_openDebriefingSound);
    f("_hangarText", &UnlockShipPopup::_hangarText);
    f("_hangarTitle", &UnlockShipPopup::_hangarTitle);
    f("_hangarTitleBriefing", &UnlockShipPopup::_hangarTitleBriefing);
    f("_hangarTitleDebriefing", &UnlockShipPopup::_hangarTitleDebriefing);
    f("_button", &UnlockShipPopup::_button);
    f("_discountButton", &UnlockShipPopup::_discountButton);
    f("_evolutionRankText", &UnlockShipPopup::_evolutionRankText);
    f("_evolutionVisibleItems", &UnlockShipPopup::_evolutionVisibleItems);
    f("_unlockVisibleItems", &UnlockShipPopup::_unlockVisibleItems);
    f("_buyVisibleItems", &UnlockShipPopup::_buyVisibleItems);
    f("_buyPlaneDescription", &UnlockShipPopup::_buyPlaneDescription);
    f("_buyRanksText", &UnlockShipPopup::_buyRanksText);
    f("_buttonText", &UnlockShipPopup::_buttonText);
    f("_buyRanksTextFormat", &UnlockShipPopup::_buyRanksTextFormat);
    f("_buttonTextBriefing", &UnlockShipPopup::_buttonTextBriefing);
    f("_buttonTextDebriefing", &UnlockShipPopup::_buttonTextDebriefing);
    f("_evolutionRankFormat", &UnlockShipPopup::_evolutionRankFormat);
    f("_header", &UnlockShipPopup::_header);
    f("_headerUnlock", &UnlockShipPopup::_headerUnlock);
    f("_headerBuy", &UnlockShipPopup::_headerBuy);
    f("_headerEvolution", &UnlockShipPopup::_headerEvolution);
    f.Method("ActionButtonClicked", &UnlockShipPopup::ActionButtonClicked);
    f.Method("SaleAction", &UnlockShipPopup::SaleAction);
    f.Method("ActionExit", &UnlockShipPopup::ActionExit);
}

void UnlockShipPopup::SetVisibleUnlockItems(bool visible) {
    ShowAll(_unlockVisibleItems, visible);
}

void UnlockShipPopup::SetVisibleBuyItems(bool visible) {
    ShowAll(_buyVisibleItems, visible);
}

void UnlockShipPopup::SetVisibleEvolutionItems(bool visible) {
    ShowAll(_evolutionVisibleItems, visible);
}

// The three data types are tried in turn and the first match wins. In each branch the two unwanted
// groups are hidden before the wanted one is shown, so an object listed in two groups ends up
// visible; showing first would let a later hide switch it off.
void UnlockShipPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _buying = false;
    if (const Ptr<Data> data = GetData<Data>()) {
        _opened = data;
        // An invalid link and a failed load both end as null, which the check further down handles
        // once for both.
        const Ptr<ShipConfig> config = data->ShipConfig.Valid() ? data->ShipConfig.Load() : nullptr;
        // Done before the check for a missing config, so the ship manager is told even when the
        // ship can't be drawn.
        if (const Ref<IShipManager> ships = AppController::Ship())
            ships->UnregisterWindowOpen(data->ShipConfig);
        SetVisibleBuyItems(false);
        SetVisibleEvolutionItems(false);
        SetVisibleUnlockItems(true);
        SetText(_header, LocalizedOrKey(_headerUnlock));
        // By now the mode's objects and header are set; without a config the sound, the button and
        // the ship's details are left untouched.
        if (!config)
            return;
        if (!data->Briefing && _openDebriefingSound)
            if (const Ref<ISoundManager> sounds = AppController::Sound())
                sounds->Execute(_openDebriefingSound.Config().Get(), Ref<Object>(this));
        if (_button) {
            _button->SetState(data->Briefing ? ButtonState::Normal : ButtonState::CallToAction);
            _button->SetEnabled(true);
        }
        // Without an inspection screen to lead to, the button only closes and says so.
        const bool leads = !data->Briefing && InspectionOpens();
        // The button and the title can disagree: after a battle (Briefing false) with no
        // inspection screen, leads is false, so the button takes the briefing text while the title
        // below still takes the debriefing one.
        SetText(_buttonText, LocalizedOrKey(leads ? _buttonTextDebriefing : _buttonTextBriefing));
        SetText(_hangarTitle, LocalizedOrKey(data->Briefing ? _hangarTitleBriefing : _hangarTitleDebriefing));
        DrawShip(*config, data->ForceAce, data->ForceAceValue);
        return;
    }
    if (const Ptr<BuyData> data = GetData<BuyData>()) {
        _opened = data;
        SetVisibleUnlockItems(false);
        SetVisibleEvolutionItems(false);
        SetVisibleBuyItems(true);
        SetText(_header, LocalizedOrKey(_headerBuy));
        // The flags true, false force the ordinary look, so a ship on sale is never titled by its
        // ace skin.
        if (data->ShipConfig)
            DrawShip(*data->ShipConfig, true, false);
        const Ptr<ShopItemConfig> item = data->ShopItemConfig.Valid() ? data->ShopItemConfig.Load() : nullptr;
        if (_button) {
            _button->SetState(ButtonState::CallToAction);
            // Without a shop item there is nothing to buy, so the button is shown disabled;
            // ActionButtonClicked checks the item again.
            _button->SetEnabled(item != nullptr);
            _button->SetText(OfferPrices::Price(item));
        }
        return;
    }
    if (const Ptr<OfferPopupData> data = GetData<OfferPopupData>()) {
        _opened = data;
        SetVisibleUnlockItems(false);
        SetVisibleBuyItems(false);
        SetVisibleEvolutionItems(true);
        SetText(_header, LocalizedOrKey(_headerEvolution));
        SetEvoluteOffer(*data);
    }
}

// Shared by all three modes. Each widget is optional, and the same pair of flags goes to every
// lookup so that pilot, title, description, icon and model agree on one look.
void UnlockShipPopup::DrawShip(const ShipConfig& config, bool forceAce, bool forceAceValue) {
    if (_pilotImage)
        _pilotImage->SetSprite(config.GetShipPilotSmall(forceAce, forceAceValue).Config());
    const std::string title = ShipTitle(config, forceAce, forceAceValue);
    const std::string description = LocalizedOrKey(config.GetDescription(forceAce, forceAceValue));
    SetText(_titleText, title);
    SetText(_hangarText, description);
    SetText(_buyPlaneDescription, description);
    if (_buyRanksText) {
        // The ship's own first and last ranks; one without a rank table climbs from C to A.
        const bool ranked = config.ItemRankInfo && !config.ItemRankInfo->empty();
        // The rank markup takes a whole number, so any fraction of the label's font size is
        // dropped.
        const int32_t size = static_cast<int32_t>(_buyRanksText->FontSize());
        _buyRanksText->SetText(Localized(_buyRanksTextFormat,
                                         UIRank::GetRankWithFormat(ranked ? config.MinRank() : Rank::C, size),
                                         UIRank::GetRankWithFormat(ranked ? config.MaxRank() : Rank::A, size)));
    }
    if (_shipImage)
        _shipImage->SetSprite(config.GetIcon(forceAce, forceAceValue).Config());
    if (_podium) {
        _podium->Node().SetActive(true);
        _podium->Spawn(_podiumPrefab.Id());
    }
    if (_ship) {
        _ship->Spawn(config.GetShipUIPrefab(forceAce, forceAceValue).Id());
        _ship->ForceVisual(forceAce, forceAceValue);
    }
}

// Each missing piece leaves the evolution objects without the offer's details.
void UnlockShipPopup::SetEvoluteOffer(const OfferPopupData& data) {
    const Ref<IOfferStoreData>& offer = data.Offer;
    // The cast also gives null for a missing config, so one test rejects both that and an offer of
    // another kind.
    if (!offer || !dynamic_cast<const ShipOfferStoreConfig*>(offer->Config().Get()))
        return;
    const Ptr<OfferStoreItem> item = offer->Item();
    if (!item || !item->ShopItemConfig)
        return;
    const Ptr<IRewardObject> reward = item->ShopItemConfig->Reward.Load();
    // Kept in a field because OnSale needs the ship after the purchase, when it opens the
    // evolution screen.
    _evolutionShip = ShipUtility::GetShipConfigFromReward(reward);
    if (!_evolutionShip)
        return;
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> owned = ships ? ships->ShipData(*_evolutionShip) : nullptr;
    // The ship must be owned and still have a rank to climb to; one at its last rank gets no price
    // or rank text.
    if (!owned || !owned->GetNextRankInfo())
        return;
    DrawShip(*_evolutionShip, false, false);
    if (_discountButton) {
        _discountButton->SetText(OfferPrices::Price(item->ShopItemConfig), 14);
        // An offer without interface info is priced with a discount value of 0.
        const OfferStoreUIInfo* info = offer->GetUiInfo();
        _discountButton->SetLabel(OfferPrices::OldPrice(item->ShopItemConfig, info ? info->DiscountValue : 0));
    }
    // Goes from the rank the player's ship has now to the rank the reward carries, with C standing
    // in when there is no reward object.
    SetText(_evolutionRankText,
            EvolutionRankText(_evolutionRankFormat, owned->Rank(), reward ? reward->Rank : Rank::C));
}

// Buy mode starts a purchase and leaves the popup open until OnBuy. The other modes close it, and
// only an unlocked ship shown after a battle opens the inspection screen first.
void UnlockShipPopup::ActionButtonClicked() {
    if (const Ptr<BuyData> data = _opened.As<BuyData>()) {
        const Ptr<ShopItemConfig> item = data->ShopItemConfig.Valid() ? data->ShopItemConfig.Load() : nullptr;
        const Ref<IShopManager> shop = AppController::Shop();
        // A second press while a purchase is pending stops here, so one popup can't send two
        // requests at once.
        if (!item || !shop || _buying)
            return;
        _buying = true;
        // The load window goes up before the request: if the shop answered within the call, OnBuy
        // would hide it first and a later show would leave it on screen.
        LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
        shop->Buy(item, {this, &UnlockShipPopup::OnBuy}, ConfigId<BuyPlacementConfig>());
        return;
    }
    if (const Ptr<Data> data = _opened.As<Data>();
        data && !data->Briefing && data->ShipConfig.Valid() && InspectionOpens())
        ShipUtility::OpenInspection(data->ShipConfig, false);
    ActionClose();
}

// _buying is cleared before ActionClose, so an OnDisable caused by closing doesn't hide the load
// window a second time. Null or empty results just close the popup.
void UnlockShipPopup::OnBuy(const IShopManager::Results& results) {
    _buying = false;
    LoadWindow::HideSingle();
    ActionClose();
    if (results && !results->empty())
        ItemHelper::OpenEliteWindow(*results, EliteType::Default, {}, true, true, false);
}

// Acts only on offer data; with any other kind in _opened, item stays null and the press does
// nothing.
void UnlockShipPopup::SaleAction() {
    const Ptr<OfferPopupData> data = _opened.As<OfferPopupData>();
    const Ptr<OfferStoreItem> item = data && data->Offer ? data->Offer->Item() : nullptr;
    if (!item || !item->ShopItemConfig || _buying)
        return;
    if (item->ShopItemConfig->Price) {
        const Ptr<OfferPopupData> reopen = data;
        // A true result ends the press before _buying is set, so the popup isn't left locked. The
        // callback holds the offer data itself rather than this popup, and reopens the window with
        // that same data.
        if (ShopUtility::ShowCurrencyBuyIfNeed(*item->ShopItemConfig->Price, ShopUtility::DefaultWarning,
                                               {reopen, [reopen] {
                                                    if (const Ref<IWindowManager> windows = AppController::Window())
                                                        windows->OpenWindow(UIPrefabConfig::Instance()->UnlockShip.Id(),
                                                                            reopen, false, false);
                                                }}))
            return;
    }
    _buying = true;
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    item->Buy({this, &UnlockShipPopup::OnSale});
}

// A failed sale closes the popup too, without showing rewards.
void UnlockShipPopup::OnSale(bool success, const IShopManager::Results& results) {
    _buying = false;
    LoadWindow::HideSingle();
    ActionClose();
    if (!success || !results)
        return;
    // The evolution screen of the ship follows once the rewards close, over the screen the offer was opened on.
    const Ptr<ShipConfig> ship = _evolutionShip;
    // The callback has no owner and captures its own copy of the ship, so it reads nothing from
    // this popup, which has already been told to close.
    ItemHelper::OpenEliteWindow(*results, EliteType::Evolution,
                                {Owner::None(),
                                 [ship] {
                                     if (ship)
                                         EvolutionPresenterFactory::Open(ship, true);
                                 }},
                                false, true, false);
}

// Closing in the middle of a purchase does not cancel it; this only takes down the load window
// that would otherwise wait for the callback. The models spawned by DrawShip are reset as well.
void UnlockShipPopup::OnDisable() {
    if (_buying) {
        _buying = false;
        LoadWindow::HideSingle();
    }
    if (_ship)
        _ship->ResetSpawn();
    if (_podium)
        _podium->ResetSpawn();
}

} // namespace corvane
