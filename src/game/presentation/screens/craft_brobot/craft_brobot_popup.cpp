/*
 * Presents an item that can be crafted and carries out the purchase. BeforeOpen takes the item
 * from the window data, then sets the text, the glow colour and the model; OnOpenClick reads the
 * same data again and ends in a purchase, a currency offer or a warning. After a successful
 * purchase the reward window opens first, and the windows that were open before it are closed
 * behind it. The animation runs as a routine whose handle is shared by StartAnimation and
 * StopAnimation.
 */
#include "game/presentation/screens/craft_brobot/craft_brobot_popup.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_config_popup_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/system/warning_window.h"

#include <typeinfo>

namespace corvane {

// Starting values only: both members are also listed in Describe, so loaded data can replace them.
CraftBrobotPopup::CraftBrobotPopup()
    : _itemsNotEnough("inspection_items_not_enough_warning"), _buyMore(ShopUtility::DefaultWarning) {}

void CraftBrobotPopup::Describe(Fields<CraftBrobotPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_brobotController", &CraftBrobotPopup::_brobotController);
    f("_shipScale", &CraftBrobotPopup::_shipScale);
    f("_droneScale", &CraftBrobotPopup::_droneScale);
    f("_descText", &CraftBrobotPopup::_descText);
    f("_brobotDescription", &CraftBrobotPopup::_brobotDescription);
    f("_shipDescription", &CraftBrobotPopup::_shipDescription);
    f("_openGlows", &CraftBrobotPopup::_openGlows);
    f("_openParticles", &CraftBrobotPopup::_openParticles);
    f("_animation", &CraftBrobotPopup::_animation);
    f("_itemsNotEnough", &CraftBrobotPopup::_itemsNotEnough);
    f("_buyMore", &CraftBrobotPopup::_buyMore);
    f.Method("OnOpenClick", &CraftBrobotPopup::OnOpenClick);
    f.Method("StartAnimation", &CraftBrobotPopup::StartAnimation);
    f.Method("StopAnimation", &CraftBrobotPopup::StopAnimation);
}

void CraftBrobotPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    const auto data = WindowData().As<ItemConfigPopupData>();
    // Without an item the window gets no text, colour, animation or model from here.
    if (!data || !data->ItemConfig)
        return;
    const ItemConfig& item = *data->ItemConfig;
    // Compares the exact dynamic type, so a class derived from ShipConfig would not match and
    // would get the drone's text and scale.
    const bool isShip = typeid(item) == typeid(ShipConfig);
    if (_descText)
        _descText->SetText(Localized(isShip ? _shipDescription : _brobotDescription));
    const Ptr<RankInfo> rank = MechanicConfig::GetRankInfo(item.MinRank());
    // An item whose rank has no info gets a black glow.
    const Color glow = rank ? rank->AnimationColor : Color::Black;
    for (const Ref<Image>& image : _openGlows)
        if (image)
            image->SetColor(glow);
    for (const Ref<ParticleEmitter>& particles : _openParticles)
        if (particles)
            particles->StartColor = ParticleColor{.Color = glow};
    StartAnimation();
    if (_brobotController) {
        // The scale belongs to the controller's node, not to the model, and is set before the
        // spawn so that the model appears at its proper size.
        _brobotController->Node().SetLocalScale(isShip ? _shipScale : _droneScale);
        _brobotController->Spawn(item.GetUIPrefab().Id());
    }
}

void CraftBrobotPopup::AfterClose() {
    // The routine is stopped while the window is still in its own closing step, before the base
    // class finishes.
    StopAnimation();
    WindowBehaviour::AfterClose();
}

void CraftBrobotPopup::StartAnimation() {
    // Stopping first keeps a single routine at a time, so a repeated call restarts the animation.
    // On the first opening the handle has not been started yet, so StopRoutine has to accept an
    // empty one.
    StopAnimation();
    _animationRoutine = StartRoutine(Animate());
}

void CraftBrobotPopup::StopAnimation() {
    StopRoutine(_animationRoutine);
}

Routine CraftBrobotPopup::Animate() {
    // The copy lives in the routine's frame, and the lambda below holds another, so the wait does
    // not depend on the window's field.
    const Ref<AnimationPlayer> animation = _animation;
    if (!animation)
        co_return;
    animation->Play();
    // The reference is tested on each check because the player can disappear during the wait,
    // which then ends.
    co_yield WaitWhile([animation] { return animation && animation->IsPlaying(); });
}

void CraftBrobotPopup::OnOpenClick() {
    const auto data = WindowData().As<ItemConfigPopupData>();
    if (!data || !data->ItemConfig)
        return;
    const Ptr<ItemConfig> item = data->ItemConfig;
    const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(item));
    // Comes before the price checks, so a click unregisters the item even if nothing is bought.
    if (const Ref<IItemManager> items = AppController::Item())
        items->UnRegisterAutoCraftPopup(ConfigId<ItemConfig>(item));
    if (!craft) {
        Log::Error("No shop item for {0}", item->ToString());
        return;
    }
    // The two checks differ only in the second argument. Passing here buys at once; failing here
    // but passing below means that only the condition behind that argument is unmet, and this is
    // answered with a currency offer. Failing both leads to the warning at the end.
    if (CommonUtility::CanPurchase(*craft, true, true)) {
        // The callback captures the item itself, not the window data, so it still has the item
        // whatever the window holds by then.
        AppController::Shop()->Buy(craft, {this, [item](const IShopManager::Results& results) {
                                               // Empty results leave all the windows as they are.
                                               if (!results)
                                                   return;
                                               const Ref<IWindowManager> windows = AppController::Window();
                                               // The list is taken before the reward window opens.
                                               // If windows A and B are open now, it holds just A
                                               // and B, so the loop below closes those two and
                                               // spares the new one.
                                               const std::vector<Ref<WindowBehaviour>> open = windows->OpenedWindows();
                                               // The inner callback is given no owner because this
                                               // popup is normally among the windows closed below,
                                               // and the callback must not depend on it.
                                               ItemHelper::OpenEliteWindow(
                                                   *results, EliteType::Default,
                                                   {Owner::None(),
                                                    [item] {
                                                        EvolutionPresenterFactory::Open(item, false);
                                                        if (const Ref<IWindowManager> shown = AppController::Window())
                                                            shown->CloseAllOrphanWindows(false);
                                                    }},
                                                   false, true, false);
                                               // An entry may have gone since the list was taken,
                                               // hence the test before closing.
                                               for (const Ref<WindowBehaviour>& window : open)
                                                   if (window)
                                                       windows->CloseWindow(*window, true);
                                           }});
        return;
    }
    if (CommonUtility::CanPurchase(*craft, false, true)) {
        // An offer without a price gives a null currency, and the call below receives that null
        // together with the warning key.
        const Ptr<ShopItemConfigPrice> real =
            craft->Price ? AppController::Shop()->GetRealPrice(*craft->Price) : nullptr;
        ShopUtility::ShowCurrencyBuy(real ? real->CurrencyConfig.Load() : nullptr, _buyMore);
        return;
    }
    WarningWindow::ShowKey(_itemsNotEnough, false);
}

void CraftBrobotPopup::ActionClose() {
    if (const auto data = WindowData().As<ItemConfigPopupData>(); data && data->ItemConfig) {
        // Uses the same item id as OnOpenClick. A click that ends in a warning followed by a close
        // unregisters the item twice, so the manager must accept an id that is already removed.
        if (const Ref<IItemManager> items = AppController::Item())
            items->UnRegisterAutoCraftPopup(ConfigId<ItemConfig>(data->ItemConfig->ConfigId()));
        WindowBehaviour::ActionClose();
    }
}

namespace {
// Constructed during static initialisation, which registers the type; nothing else refers to the
// object by name.
const Registered<CraftBrobotPopup> registered;
}

} // namespace corvane
