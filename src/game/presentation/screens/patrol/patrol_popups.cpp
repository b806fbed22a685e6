/*
 * Runs two popups, the sale of the patrol pass and the pointer to the key shop, and fills the
 * small feature line. For each popup the config turns its links into parameters, the factory
 * builds a presenter from them, and the presenter listens to the view's event between DoOpen and
 * DoClose. The pass presenter reads price and features from the offer, and after a successful
 * purchase shows those same features as rewards. The key popup just opens the shop and closes
 * itself.
 */
#include "game/presentation/screens/patrol/patrol_popups.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/screens/patrol/patrol_lookups.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {
namespace {

// Long enough that the purchase reply, which calls HideSingle, is what ends the loading window.
constexpr float LoadingLifetime = 999999;

// Each popup config is registered together with the view it opens; the two item components stand
// alone.
const Registered<PatrolBattlePassPresenterConfig, PatrolBattlePassView> registeredPass;
const Registered<PatrolKeyNeedPresenterConfig, PatrolKeyNeedView> registeredKeyNeed;
const Registered<PatrolBattlePassItem> registeredPassItem;
const Registered<PatrolFeatureItem> registeredFeature;

} // namespace

// The patrol pass popup

void PatrolBattlePassPresenterConfig::Describe(Fields<PatrolBattlePassPresenterConfig>& f) {
    f.With(ConfigTypeId{443});
    f("OfferConfig", &PatrolBattlePassPresenterConfig::OfferConfig);
    f("ModeConfig", &PatrolBattlePassPresenterConfig::ModeConfig);
    DescribePrefab(f);
}

// Hands over ids and not loaded configs; the factory looks up the mode and the offer when the
// popup is opened.
Ptr<PatrolBattlePassPresenterParameters> PatrolBattlePassPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolBattlePassPresenterParameters>();
    parameters->OfferConfig = OfferConfig.Id();
    parameters->ModeConfig = ModeConfig.Id();
    return parameters;
}

// CanOpen and Open use these managers without a null check, so the injection has to be done before
// either is called.
void PatrolBattlePassPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_modeManager, "_modeManager");
}

bool PatrolBattlePassPresenterFactory::CanOpen(PrefabId prefab,
                                               const Ptr<PatrolBattlePassPresenterParameters>& parameters) {
    // The mode lookup serves as a test here: a null result means that the configured mode is not a
    // patrol or is not there. Whether the patrol is running is left to Open.
    return prefab.Valid() && parameters && _modeManager->ModeAs<PatrolModeData>(parameters->ModeConfig);
}

bool PatrolBattlePassPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolBattlePassPresenterParameters>& parameters,
                                            bool) {
    const Ref<PatrolModeData> mode = PatrolModeOf(*_modeManager, parameters);
    if (!mode)
        return false;
    // While the patrol is not available the warning takes the popup's place, and its result
    // becomes the result of Open.
    if (!mode->Available())
        return mode->OpenModeDisableWarning();
    // The offer may be null. The popup still opens then, and the presenter copes with the missing
    // data.
    const Ptr<IOfferStoreData> offer = OfferOf(*_offerManager, parameters->OfferConfig);
    return _viewManager->OpenPopup<IPatrolBattlePassView>(prefab, Make<PatrolBattlePassPresenter>(_shopManager, offer),
                                                          false) != nullptr;
}

// Empty when there is no offer, no item in it or no shop item to price; the view then shows a
// blank label.
std::string PatrolBattlePassPresenter::GetPrice() const {
    const Ptr<OfferStoreItem> item = _data ? _data->Item() : nullptr;
    return item && item->ShopItemConfig ? _shopManager->GetFormattedPrice(item->ShopItemConfig) : std::string();
}

std::vector<OfferFeature> PatrolBattlePassPresenter::Features() const {
    std::vector<OfferFeature> features;
    if (const OfferStoreUIInfo* ui = _data ? _data->GetUiInfo() : nullptr)
        for (const std::optional<OfferFeature>& feature : OrEmpty(ui->Features))
            if (feature)
                features.push_back(*feature);
    return features;
}

// Fills the view once, on opening; nothing here repaints it if the offer changes while the popup
// is up.
void PatrolBattlePassPresenter::DoOpen(IPatrolBattlePassView& view) {
    view.BuyEvent.Add(this, &PatrolBattlePassPresenter::OnBuy);
    view.SetActive(_data && _data->Available());
    view.SetPrice(GetPrice());
    view.SetItems(Features());
}

void PatrolBattlePassPresenter::DoClose(IPatrolBattlePassView& view) {
    view.BuyEvent.RemoveAll(this);
}

void PatrolBattlePassPresenter::OnBuy() {
    // The item is read again at the click and not kept from DoOpen, so a purchase goes by the
    // offer's present state.
    const Ptr<OfferStoreItem> item = _data ? _data->Item() : nullptr;
    if (!item || !item->ShopItemConfig)
        return;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    const Ref<PatrolBattlePassPresenter> self(this);
    // Copied before the purchase, so the reward window lists what was on sale at the click,
    // whatever the offer holds once it is bought.
    const std::vector<OfferFeature> features = Features();
    _data->Buy(item->ShopItemConfig,
               {Owner::None(), [self, features](bool success, const IShopManager::Results&) {
                    if (self)
                        if (IPatrolBattlePassView* view = self->View())
                            view->ActionClose();
                    LoadWindow::HideSingle();
                    // By now the popup is closed and the loading window gone for both outcomes; a
                    // failed purchase just skips the rewards.
                    if (!success)
                        return;
                    CommonRewardsContainer container;
                    container.AddRewardView<IOfferFeaturesRewardView>(UIPrefabConfig::Instance()->PatrolRewardItem.Id(),
                                                                      Make<OfferFeaturesRewardPresenter>(features));
                    container.ShowRewards({}, false);
                }});
}

void PatrolBattlePassItem::Describe(Fields<PatrolBattlePassItem>& f) {
    f("_icon", &PatrolBattlePassItem::_icon);
    f("_description", &PatrolBattlePassItem::_description);
}

void PatrolBattlePassItem::Create(const Ptr<Sprite>& sprite, const std::string& desc) {
    if (_icon)
        _icon->SetSprite(sprite);
    if (_description)
        _description->SetText(desc);
}

void PatrolBattlePassView::Describe(Fields<PatrolBattlePassView>& f) {
    f.Base<PopupContentView<IPatrolBattlePassView>>();
    f("_featureItems", &PatrolBattlePassView::_featureItems);
    f("_price", &PatrolBattlePassView::_price);
    f.Method("ActionBuyClick", &PatrolBattlePassView::ActionBuyClick);
}

void PatrolBattlePassView::SetPrice(const std::string& price) {
    if (_price)
        _price->SetText(price);
}

// Row i shows feature i. With four rows and two features, rows 0 and 1 are filled and 2 and 3
// hidden; with six features the last two are not shown.
void PatrolBattlePassView::SetItems(const std::vector<OfferFeature>& offerFeatures) {
    for (size_t i = 0; i < _featureItems.size(); ++i) {
        const Ref<PatrolBattlePassItem>& item = _featureItems[i];
        if (!item)
            continue;
        // Switched both ways, so a row hidden by a shorter list comes back with a longer one.
        item->Node().SetActive(i < offerFeatures.size());
        if (i < offerFeatures.size())
            item->Create(offerFeatures[i].Icon.Config(), offerFeatures[i].TitleFormatted());
    }
}

// The key-need popup

void PatrolKeyNeedPresenterConfig::Describe(Fields<PatrolKeyNeedPresenterConfig>& f) {
    f.With(ConfigTypeId{447});
    f("ShopPresenter", &PatrolKeyNeedPresenterConfig::ShopPresenter);
    DescribePrefab(f);
}

Ptr<PatrolKeyNeedPresenterParameters> PatrolKeyNeedPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolKeyNeedPresenterParameters>();
    parameters->ShopPresenter = ShopPresenter.Id();
    return parameters;
}

void PatrolKeyNeedPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

// The caller's wish to stack the current window is not used: the popup is opened with false in any
// case.
bool PatrolKeyNeedPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolKeyNeedPresenterParameters>& parameters,
                                         bool) {
    return _viewManager->OpenPopup<IPatrolKeyNeedView>(prefab, Make<PatrolKeyNeedPresenter>(parameters->ShopPresenter),
                                                       false) != nullptr;
}

void PatrolKeyNeedPresenter::DoOpen(IPatrolKeyNeedView& view) {
    view.OpenShopEvent.Add(this, &PatrolKeyNeedPresenter::OnOpenShop);
}

// Pairs with DoOpen; without it the view's event would still lead to a presenter whose popup is
// closed.
void PatrolKeyNeedPresenter::DoClose(IPatrolKeyNeedView& view) {
    view.OpenShopEvent.RemoveAll(this);
}

void PatrolKeyNeedPresenter::OnOpenShop() {
    PresenterConfigExtensions::Open(_shopPresenter, true);
    // The view is asked for after the shop has opened and may be null by then, hence the test.
    if (IPatrolKeyNeedView* view = View())
        view->ActionClose();
}

void PatrolKeyNeedView::Describe(Fields<PatrolKeyNeedView>& f) {
    f.Base<PopupContentView<IPatrolKeyNeedView>>();
    f.Method("ActionOpenShop", &PatrolKeyNeedView::ActionOpenShop);
}

// A feature's count line

void PatrolFeatureItem::Describe(Fields<PatrolFeatureItem>& f) {
    f("_itemCountText", &PatrolFeatureItem::_itemCountText);
    f("_itemCountFormat", &PatrolFeatureItem::_itemCountFormat);
    f("_activeIcon", &PatrolFeatureItem::_activeIcon);
    f("_activeCountColor", &PatrolFeatureItem::_activeCountColor);
    f("_inActiveCountColor", &PatrolFeatureItem::_inActiveCountColor);
}

void PatrolFeatureItem::SetData(const std::string& value, bool isActive) {
    // The flag reads as "held back": set, the line takes the inactive colour and the icon hides.
    const std::string hex = (isActive ? _inActiveCountColor : _activeCountColor).ToHexRgba();
    // The format gets the colour as its first argument and the value as its second. An empty value
    // passes the colour alone, so a format used without a value must not refer to a second
    // argument.
    if (_itemCountText)
        _itemCountText->SetText(value.empty() ? Localized(_itemCountFormat, hex)
                                              : Localized(_itemCountFormat, hex, value));
    if (_activeIcon)
        _activeIcon->SetActive(!isActive);
}

} // namespace corvane
