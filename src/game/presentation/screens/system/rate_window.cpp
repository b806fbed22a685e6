/*
 * Plays the choice of a star and then settles it once. OnStarClick starts a tween, or for the last
 * star an animation with a routine that waits for it; either ends in OnConfirmClick, which logs
 * the rating, may buy an item, opens a page and closes. `_chosen` shuts out further clicks, and
 * `_confirmed` sees to it that a single outcome is logged, be it a rating or a close without one.
 */
#include "game/presentation/screens/system/rate_window.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/mechanic_config.h"

namespace corvane {

void RateWindow::Describe(Fields<RateWindow>& f) {
    f.Base<WindowBehaviour>();
    f("Stars", &RateWindow::Stars);
    f("FiveStarAnimation", &RateWindow::_fiveStarAnimation);
    f("FiveStarClip", &RateWindow::_fiveStarClip);
    f("FiveAlpha", &RateWindow::_fiveAlpha).Required();
    f("ConfirmItemConfigs", &RateWindow::ConfirmItemConfigs);
    f.Method("OnStarClick", &RateWindow::OnStarClick);
    f.Method("ActionCloseRate", &RateWindow::ActionCloseRate);
}

const Registered<RateWindow> registered;

void RateWindow::OnStarClick(int num) {
    if (std::exchange(_chosen, true) || num < 0 || num >= static_cast<int>(Stars.size()))
        return;
    const int last = static_cast<int>(Stars.size()) - 1;
    // With five stars and `num` 2, star 2 scales and confirms when done, stars 0, 1 and 3 fade by
    // themselves, and star 4 fades through its canvas group.
    for (int star = 0; star <= last; ++star) {
        if (star == num && star == last) {
            if (_fiveStarAnimation && _fiveStarClip)
                _fiveStarAnimation->Play(_fiveStarClip);
            _fiveStarWait = Global::Launch(*this, WaitForFiveStars(this, num));
        } else if (star == num) {
            _choiceTween = Tweens::Scale(&Stars[star]->Node(), 1, ChoiceTime)
                               ->SetEase(Ease::InOutBack)
                               ->SetUnscaled()
                               ->OnComplete({this, [this, num] { OnConfirmClick(num); }});
        } else if (star == last) {
            Tweens::Fade(_fiveAlpha, DimmedAlpha, ChoiceTime)->SetUnscaled();
        } else {
            Tweens::Fade(Stars[star], DimmedAlpha, ChoiceTime)->SetUnscaled();
        }
    }
}

Routine RateWindow::WaitForFiveStars(Ref<RateWindow> window, int num) {
    if (window->_fiveStarAnimation)
        co_yield Make<WaitForAnimationEnd>(window->_fiveStarAnimation);
    // The window may have gone during the wait, so the Ref is tested after it.
    if (window)
        window->OnConfirmClick(num);
}

void RateWindow::OnConfirmClick(int num) {
    Global::Stop(_fiveStarWait);
    if (std::exchange(_confirmed, true))
        return;
    // The log counts from one, so `num` 4 is sent as 5; a close without a rating sends -1.
    LoggingSystem::Rate(num + 1);
    // The items may be fewer than the stars or have gaps; such a rating buys nothing.
    if (num < static_cast<int>(ConfirmItemConfigs.size()) && ConfirmItemConfigs[num])
        if (const Ref<IShopManager> shop = AppController::Shop())
            shop->Buy(ConfirmItemConfigs[num].Load(), {});
    // The answer of a purchase would come after the window has gone, so nothing of it is kept here.
    ConfirmCallback(num);
    ActionClose();
}

void RateWindow::ConfirmCallback(int num) {
    // `num` 3, which is four stars, is the lowest that leads to the store; 2 goes to support.
    if (num > 2)
        Runner::UpdateInStore();
    else
        NuvraManager::Instance().OpenDefaultSupport(MechanicConfig::Instance()->SupportRateCategory);
}

void RateWindow::ActionCloseRate() {
    _chosen = true;
    // Without these two stops the choice would play on in a closing window, though `_confirmed`
    // would still drop its confirmation.
    Global::Stop(_fiveStarWait);
    Tweens::Kill(_choiceTween);
    // A rating already sent is the answer; the window is only on its way out.
    if (!std::exchange(_confirmed, true))
        LoggingSystem::Rate(-1);
    ActionClose();
}

} // namespace corvane
