/*
 * Offers the carrier's chest reward in return for watching a video. The static Open makes the
 * presenter with the caller's callback and opens the window on it; the view turns button presses
 * into signals, and the presenter answers them. The count and the rewards shown come from the
 * carrier's manager and its mechanics config, and each is optional.
 */
#include "game/presentation/screens/carrier_chest/carrier_adv_chest.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {
namespace {

const Registered<CarrierAdvChestView> registered;

} // namespace

// Without a window manager nothing opens, and closeAction is not called either.
void CarrierAdvChestPresenter::Open(Callback<void(bool)> closeAction) {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenWindow(
            CarrierAdvChestView::Prefab().Id(),
            Make<WindowViewData<ICarrierAdvChestView>>(Make<CarrierAdvChestPresenter>(std::move(closeAction))), false,
            false);
}

void CarrierAdvChestPresenter::DoOpen(ICarrierAdvChestView& view) {
    view.WatchClicked.Add(this, &CarrierAdvChestPresenter::OnWatchClicked);
    view.ClosePressed.Add(this, &CarrierAdvChestPresenter::OnClosePressed);
    const Ref<CarrierManager> carrier = AppController::Carrier();
    // Without a carrier manager the count shows as 0.
    view.SetAvailableCount(carrier ? carrier->CoreRewardsCount() : 0);
    // Until a reward has been generated the grid is left as the prefab has it, and the window
    // opens all the same.
    if (const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance())
        if (const Ptr<RewardLoot> loot = mechanics->CurrentGeneratedReward())
            view.ApplyRewards(*loot);
    view.ShowArtObject();
}

// Takes back the two handlers that DoOpen added. A signal added there needs its removal here, or
// the view would keep calling this presenter.
void CarrierAdvChestPresenter::DoClose(ICarrierAdvChestView& view) {
    view.WatchClicked.RemoveAll(this);
    view.ClosePressed.RemoveAll(this);
}

void CarrierAdvChestPresenter::OnWatchClicked() {
    const Ref<IIronSourceAdManager> ads = AppController::Ad();
    // Without an ad manager the press does nothing and the window stays open.
    if (!ads)
        return;
    ads->ShowVideo(VideoPlacement::CarrierChest, {this, [this](bool watched) {
                                                      _closeAction(watched);
                                                      // The view is asked for anew and not captured,
                                                      // because the window can be gone by the time the
                                                      // video ends.
                                                      if (ICarrierAdvChestView* view = View())
                                                          view->ActionClosePressed();
                                                  }});
}

void CarrierAdvChestPresenter::OnClosePressed() {
    _closeAction(false);
}

// The view.

const SceneObjectLinkSafe& CarrierAdvChestView::Prefab() {
    return UIPrefabConfig::Instance()->CarrierAdvChestPopup;
}

void CarrierAdvChestView::Describe(Fields<CarrierAdvChestView>& f) {
    f.Base<WindowBehaviour>();
    f("_buttonPlate", &CarrierAdvChestView::_buttonPlate);
    f("_countText", &CarrierAdvChestView::_countText);
    f("_artObject", &CarrierAdvChestView::_artObject);
    f("_view3D", &CarrierAdvChestView::_view3D);
    f("_lootGrid", &CarrierAdvChestView::_lootGrid);
    f.Method("ActionWatch", &CarrierAdvChestView::ActionWatch);
    f.Method("ActionClosePressed", &CarrierAdvChestView::ActionClosePressed);
}

void CarrierAdvChestView::ApplyRewards(const RewardLoot& loot) {
    if (_lootGrid)
        _lootGrid->ShowLootReward(loot);
}

void CarrierAdvChestView::ActionClosePressed() {
    // The window is asked to close from the Open state alone, so a press in another state starts
    // no second closing.
    if (State() == WindowState::Open)
        ActionClose();
    ClosePressed();
}

void CarrierAdvChestView::SetAvailableCount(int32_t count) {
    // The count goes into the localized text as its argument, so the wording around it stays in
    // the strings.
    if (_buttonPlate)
        _buttonPlate->SetText(Localized(_countText, count));
}

void CarrierAdvChestView::ShowArtObject() {
    // Needs both the 3D view and a valid object id; lacking either, the window shows no art.
    if (_view3D && _artObject.Id().Valid())
        _view3D->Spawn(_artObject.Id());
}

void CarrierAdvChestView::ActionWatch() {
    WatchClicked();
}

} // namespace corvane
