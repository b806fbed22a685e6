/*
 * Opens the offer to buy an amulet and turns its craft button into a purchase. The config hands a
 * shop item id to the factory, which refuses to open the window unless the item loads and can be
 * paid, and otherwise gives the presenter the amulet manager and the same parameters. While the
 * window is open, the view's craft signal leads to the manager's purchase, and the manager's
 * callback closes the window.
 */
#include "game/presentation/screens/amulets/amulet_available_craft_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

void AmuletAvailableCraftPresenterConfig::Describe(Fields<AmuletAvailableCraftPresenterConfig>& f) {
    f.With(ConfigTypeId{398});
    f("AmuletItem", &AmuletAvailableCraftPresenterConfig::AmuletItem);
    DescribePrefab(f);
}

// Only the item's id is handed on; CanOpen loads the config from it each time it is asked.
Ptr<AmuletAvailableCraftPresenterParameters> AmuletAvailableCraftPresenterConfig::Parameters() const {
    const auto parameters = Make<AmuletAvailableCraftPresenterParameters>();
    parameters->AmuletItem = AmuletItem.Id();
    return parameters;
}

void AmuletAvailableCraftView::Describe(Fields<AmuletAvailableCraftView>& f) {
    f.Base<WindowBehaviour>();
    f.Method("ActionCraft", &AmuletAvailableCraftView::ActionCraft);
}

namespace {
const Registered<AmuletAvailableCraftPresenterConfig> registeredConfig;
const Registered<AmuletAvailableCraftView> registeredView;
} // namespace

void AmuletAvailableCraftPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_amuletManager, "_amuletManager");
    needs.Inject(_shopManager, "_shopManager");
}

// An item without a price passes without asking the shop. Null parameters end up as no item, so
// they are refused here too.
bool AmuletAvailableCraftPresenterFactory::CanOpen(PrefabId prefab,
                                                   const Ptr<AmuletAvailableCraftPresenterParameters>& parameters) {
    const Ptr<ShopItemConfig> item = parameters ? parameters->AmuletItem.Load() : nullptr;
    return prefab.Valid() && item && (!item->Price || _shopManager->CheckPrice(*item->Price));
}

bool AmuletAvailableCraftPresenterFactory::Open(PrefabId prefab,
                                                const Ptr<AmuletAvailableCraftPresenterParameters>& parameters,
                                                bool pushCurrentToStack) {
    // Checked again because Open can be called on its own, and the presenter later reads its
    // parameters without a null check.
    if (!CanOpen(prefab, parameters))
        return false;
    return _viewManager->OpenWindow(prefab,
                                    Ptr<IWindowPresenter<IAmuletAvailableCraftView>>(
                                        Make<AmuletAvailableCraftPresenter>(_amuletManager, parameters)),
                                    pushCurrentToStack);
}

AmuletAvailableCraftPresenter::AmuletAvailableCraftPresenter(Ref<IAmuletManager> amuletManager,
                                                             Ptr<AmuletAvailableCraftPresenterParameters> parameters)
    : _amuletManager(std::move(amuletManager)), _parameters(std::move(parameters)) {}

void AmuletAvailableCraftPresenter::OnOpen(IAmuletAvailableCraftView& view) {
    _view = &view;
    view.CraftEvent.Add(this, &AmuletAvailableCraftPresenter::OnCraft);
}

// Undoes OnOpen: the listener goes, and the empty _view tells a purchase callback that comes late
// that there is no window to close.
void AmuletAvailableCraftPresenter::OnClose(IAmuletAvailableCraftView& view) {
    view.CraftEvent.RemoveAll(this);
    _view = nullptr;
}

void AmuletAvailableCraftPresenter::OnCraft() {
    // The manager calls back as soon as the purchase is sent; one the player cannot pay never calls back.
    _amuletManager->Craft(_parameters->AmuletItem, {this, [this] {
                                                        // The window may have been closed between the
                                                        // purchase and this callback.
                                                        if (IAmuletAvailableCraftView* view = _view.Get())
                                                            view->ActionClose();
                                                    }});
}

} // namespace corvane
