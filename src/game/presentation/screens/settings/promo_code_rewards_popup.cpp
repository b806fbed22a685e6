/*
 * Fills a window with reward slots that are invisible at first, then animates them in one by one
 * from a routine. BeforeOpen fills the slots before starting the reveal, because the routine walks
 * _uniSlots. A set _routine marks the reveal as running and blocks ActionCloseClick; the routine
 * clears it at its end, and AfterClose does so when the window goes earlier. Slots stay in
 * _uniSlots between openings and are used again.
 */
#include "game/presentation/screens/settings/promo_code_rewards_popup.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {

void PromoCodeRewardsPopup::Describe(Fields<PromoCodeRewardsPopup>& f) {
    f.Base<WindowBehaviour>();
    f("RewardsContainer", &PromoCodeRewardsPopup::_rewardsContainer).Required();
    f("Animation", &PromoCodeRewardsPopup::_animation);
    f("ShowRewardsDelay", &PromoCodeRewardsPopup::_showRewardsDelay);
    f("CloseButtons", &PromoCodeRewardsPopup::_closeButtons);
    f("CanvasGroup", &PromoCodeRewardsPopup::_canvasGroup);
    f.Method("ActionCloseClick", &PromoCodeRewardsPopup::ActionCloseClick);
}

const Registered<PromoCodeRewardsPopup> registeredPromoCodeRewardsPopup;

const SceneObjectLinkSafe& PromoCodeRewardsPopup::Prefab() {
    return UIPrefabConfig::Instance()->PromoCodeRewardsWindow;
}

void PromoCodeRewardsPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _data = GetData<Data>();
    const RewardResultBase::List rewards = _data ? _data->Rewards : RewardResultBase::List{};
    FillSlots(rewards);
    StartReveal(rewards.size());
}

void PromoCodeRewardsPopup::AfterClose() {
    // A stopped routine doesn't reach its last lines, so the handle and the close buttons are put
    // back here.
    StopRoutine(_routine);
    _routine = nullptr;
    SetClosable(true);
    WindowBehaviour::AfterClose();
}

void PromoCodeRewardsPopup::ActionCloseClick() {
    // The close buttons are off while the slots come in; the back key must wait as they do.
    if (!_routine)
        ActionClose();
}

void PromoCodeRewardsPopup::FillSlots(const RewardResultBase::List& rewards) {
    // Slots from an earlier opening are hidden first: after five rewards, an opening with two
    // would otherwise show three old ones.
    for (const Ref<UniSlot>& slot : _uniSlots)
        if (slot)
            slot->Node().SetActive(false);
    const Ref<SceneObject> original = UIPrefabConfig::Instance()->ResultUniSlot115.Config();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    size_t index = 0;
    for (const Ptr<RewardResultBase>& reward : rewards) {
        // Skipped before index moves, so a null reward leaves no gap between slots.
        if (!reward)
            continue;
        if (index == _uniSlots.size()) {
            if (!original)
                break;
            const Ref<SceneObject> spawned =
                pool && WindowManager::PoolEnabled()
                    ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, _rewardsContainer)
                    : Instantiate(original, _rewardsContainer);
            // A failed spawn stores null, which keeps index and the vector in step; code that
            // walks _uniSlots has to test for it.
            _uniSlots.push_back(spawned ? spawned->GetComponent<UniSlot>() : nullptr);
        }
        const Ref<UniSlot> slot = _uniSlots[index++];
        if (!slot)
            continue;
        slot->Node().SetActive(true);
        slot->SetData(reward, reward->GetSlotData(), {});
        if (slot->View)
            slot->View->SetCanvasGroupAlpha(0);
    }
}

void PromoCodeRewardsPopup::StartReveal(size_t count) {
    // Without this, a reveal still running would go on beside the new one.
    StopRoutine(_routine);
    _routine = StartRoutine(Reveal(count));
}

void PromoCodeRewardsPopup::SetClosable(bool closable) {
    for (const Ref<ButtonController>& button : _closeButtons) {
        if (!button)
            continue;
        button->SetEnabled(closable);
        button->SetState(closable ? ButtonState::Normal : ButtonState::Disabled);
    }
    if (_canvasGroup)
        _canvasGroup->TakesHits = closable;
}

Routine PromoCodeRewardsPopup::Reveal(size_t count) {
    SetClosable(false);
    if (const Ref<AnimationPlayer> animation = _animation; animation && animation->Play()) {
        co_yield WaitWhile([animation] { return animation && animation->IsPlaying(); });
    }
    // Null rewards or a missing prefab can leave fewer slots than count, hence the second bound.
    for (size_t i = 0; i < count && i < _uniSlots.size(); ++i) {
        if (const Ref<UniSlot> slot = _uniSlots[i]; slot && slot->View)
            slot->View->DoCanvasGroupAnimation();
        // The delay follows the last slot as well: three rewards at 0.3 seconds hold the window
        // for 0.9 seconds after the first slot starts to appear.
        co_yield WaitSeconds{_showRewardsDelay};
    }
    SetClosable(true);
    _routine = nullptr;
}

} // namespace corvane
