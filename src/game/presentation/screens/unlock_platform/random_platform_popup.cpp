/*
 * Fills the popup of a random platform reward and, when the slot comes from a shop, connects its
 * purchase. A factory chooses between two presenters by whether buy data came with the slot. On
 * opening, the presenter pushes the slot into the view, which sets the labels, the 3D model and
 * the button. A press travels back through the view's ActionBuy signal to the shop presenter,
 * which runs the stored callback and then closes the popup.
 */
#include "game/presentation/screens/unlock_platform/random_platform_popup.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/rewards/random_platform_presenters.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {
namespace {

const Registered<RandomPlatformPopup> registered;

// What a random platform reward's slot opens: the plain popup, or with a shop's buy data the one that sells it.
class RandomPlatformPresenters final : public IRandomPlatformPresenters {
public:
    RandomPlatformPresenters() { Register(this); }

    // The buy data is copied into an object that the presenter owns, so the caller's pointer need
    // not outlive this call.
    Ptr<PopupContentData> Create(Ptr<UnislotData> slot, const PopupInfoBuyData* buyData) override {
        if (buyData)
            return Make<PopupContentViewData<IRandomPlatformView>>(
                Make<StoreRandomPlatformPresenter>(std::move(slot), Make<PopupInfoBuyData>(*buyData)));
        return Make<PopupContentViewData<IRandomPlatformView>>(Make<RandomPlatformPresenter>(std::move(slot)));
    }
};

const RandomPlatformPresenters presenters;

} // namespace

void PlatformPrefabItem::Describe(Fields<PlatformPrefabItem>& f) {
    f("PlatformPrefab", &PlatformPrefabItem::PlatformPrefab);
    f("Rank", &PlatformPrefabItem::Rank);
}

void RandomPlatformPopup::Describe(Fields<RandomPlatformPopup>& f) {
    f.Base<PopupContentView<IRandomPlatformView>>();
    f("_levelLabel", &RandomPlatformPopup::_levelLabel);
    f("_descriptionLabel", &RandomPlatformPopup::_descriptionLabel);
    f("_hitpointsLabel", &RandomPlatformPopup::_hitpointsLabel);
    f("_holder", &RandomPlatformPopup::_holder);
    f("_defaultPlatformPrefab", &RandomPlatformPopup::_defaultPlatformPrefab);
    f("_platformPrefabs", &RandomPlatformPopup::_platformPrefabs);
    f("_controls", &RandomPlatformPopup::_controls);
    f("_buyButton", &RandomPlatformPopup::_buyButton);
    f("_platformLevelFormat", &RandomPlatformPopup::_platformLevelFormat);
    f("_purchasedButton", &RandomPlatformPopup::_purchasedButton);
    f("_purchasedButtonWarning", &RandomPlatformPopup::_purchasedButtonWarning);
    f.Method("ActionBuyClick", &RandomPlatformPopup::ActionBuyClick);
}

void RandomPlatformPopup::SetContent(const UnislotData& slotData) {
    if (SetPopupHeader)
        SetPopupHeader(slotData.Title);
    // With the default format "{0}" the label shows the level text alone; a slot without a level
    // text puts an empty string in its place.
    if (_levelLabel)
        _levelLabel->SetText(Args(LocalizedOrKey(_platformLevelFormat), slotData.LevelDescription.value_or("")));
    if (_descriptionLabel)
        _descriptionLabel->SetText(LocalizedOrKey(slotData.Description));
    if (_hitpointsLabel)
        _hitpointsLabel->SetText(slotData.Hitpoints.value_or(""));
    // The default model is needed even when the rank list has a match: without it, or without a
    // holder, nothing is spawned.
    if (!_defaultPlatformPrefab.Id().Valid() || !_holder)
        return;
    SceneObjectLink prefab = _defaultPlatformPrefab;
    // The first entry of the slot's rank wins and empty entries are passed over; with no match the
    // default stays. For a slot of rank C and the list empty, C, C, the second entry is spawned.
    for (const std::optional<PlatformPrefabItem>& item : _platformPrefabs)
        if (item && item->Rank == slotData.Rank) {
            prefab = item->PlatformPrefab;
            break;
        }
    _holder->Spawn(prefab.Id());
}

void RandomPlatformPopup::ShowControls(bool show) {
    if (_controls)
        _controls->SetActive(show);
}

void RandomPlatformPopup::SetControls(const Ptr<ShopItemConfigPrice>& price, bool currencyEnough, bool canBuy) {
    if (!_buyButton)
        return;
    // A price of 100 that the player cannot pay still shows as 100, in the Normal look, but the
    // button below is disabled with the not enough currency warning. With canBuy false the
    // purchased text replaces the price, whatever the currency.
    if (canBuy && price) {
        _buyButton->SetText(price->CurrencyConfig.Id(), price->Value, 25, 17);
        _buyButton->SetState(currencyEnough ? ButtonState::CallToAction : ButtonState::Normal);
    } else {
        _buyButton->SetText(LocalizedOrKey(_purchasedButton), 25);
        _buyButton->SetState(ButtonState::Disabled);
    }
    _buyButton->SetEnabled(canBuy && currencyEnough);
    _buyButton->WarningDisabledText = !canBuy ? LocalizedOrKey(_purchasedButtonWarning)
                                      : !currencyEnough
                                          ? LocalizedOrKey(LocalizationKeysConfig::Instance()->CurrencyNotEnough)
                                          : std::string();
}

void RandomPlatformPresenter::OnOpen(IRandomPlatformView& view) {
    if (!_slot)
        return;
    view.SetContent(*_slot);
    view.ShowControls(false);
}

void StoreRandomPlatformPresenter::OnOpen(IRandomPlatformView& view) {
    _view = &view;
    if (_slot)
        view.SetContent(*_slot);
    view.ShowControls(true);
    if (_buyData)
        view.SetControls(_buyData->Price, _buyData->CurrencyEnough, _buyData->CanBuy);
    // OnClose removes this same pair of receiver and method, so the two calls must stay matched.
    view.ActionBuy.Add(this, &StoreRandomPlatformPresenter::OnBuy);
}

void StoreRandomPlatformPresenter::OnClose(IRandomPlatformView& view) {
    view.ActionBuy.Remove(this, &StoreRandomPlatformPresenter::OnBuy);
    _view = nullptr;
}

void StoreRandomPlatformPresenter::OnBuy() {
    if (!_view)
        return;
    if (_buyData && _buyData->Callback)
        _buyData->Callback();
    // The callback may itself have closed the popup, and OnClose then clears _view, so it is
    // tested again before closing.
    if (_view)
        _view->ActionClose();
}

} // namespace corvane
