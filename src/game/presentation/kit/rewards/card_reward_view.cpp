/*
 * Shows card rewards as a row of slots and reveals them one after another. The presenter first
 * asks the view for one slot per reward, then fills the slots by index. The reveal is a routine
 * over those slots, so they must exist before the step starts. Skipping, restarting and releasing
 * all go through one stop function, which puts the slots into their final look.
 */
#include "game/presentation/kit/rewards/card_reward_view.h"

#include "base/fields/fields.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"
#include "game/presentation/kit/slots/uni_slot_view.h"

namespace corvane {
namespace {

const Registered<CardRewardView> registered;

void Touchable(const Ref<UniSlot>& slot, bool value) {
    if (slot && slot->View)
        slot->View->SetCanvasGroupBlocksRayCast(value);
}

} // namespace

void CardRewardPresenter::OnOpen(ICardRewardView& view) {
    view.SetCardViewCount(static_cast<int>(_rewards.size()));
    for (size_t i = 0; i < _rewards.size(); ++i) {
        const Ptr<RewardResultItem> item = _rewards[i].As<RewardResultItem>();
        const Ptr<CardItemConfig> card =
            item && item->Item.Valid() ? ResourceSystem::Load<ItemConfig>(item->Item.Id).As<CardItemConfig>() : nullptr;
        // A reward that is no card is passed over but still counts: with a card, another reward
        // and a card, slots 0 and 2 are filled and slot 1 gets no data.
        if (!card)
            continue;
        IUniSlot* slot = view.GetCardView(static_cast<int>(i));
        if (!slot)
            continue;
        const Ptr<UnislotData> data = card->GetSlotDataForCardSlot();
        // The look comes from the card's config, while the new mark and the count belong to this
        // reward.
        if (const Ptr<UnislotData> own = item->GetSlotData(); own && data) {
            data->IsNewItem = own->IsNewItem;
            data->Count = own->Count;
        }
        slot->SetData(item, data, {});
    }
}

void CardRewardView::Describe(Fields<CardRewardView>& f) {
    f("_rewardsContainer", &CardRewardView::_rewardsContainer);
    f("_slotPrefab", &CardRewardView::_slotPrefab);
    f("_animationDelay", &CardRewardView::_animationDelay);
}

void CardRewardView::SetCardViewCount(int count) {
    // The old slots go first, so a second call replaces the row instead of adding to it.
    ClearSlots();
    const Ref<SceneObject> original = _slotPrefab.Config();
    if (!original || !_rewardsContainer)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> spawned =
            pool && WindowManager::PoolEnabled()
                ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, _rewardsContainer)
                : Instantiate(original, _rewardsContainer);
        // Only objects with a UniSlot are kept; any other is given back at once, so there can be
        // fewer slots than asked for.
        if (const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr)
            _slots.push_back(slot);
        else if (spawned)
            DestroyOrMoveToPool(spawned);
    }
}

IUniSlot* CardRewardView::GetCardView(int index) {
    if (index < 0 || index >= static_cast<int>(_slots.size()) || !_slots[index])
        return nullptr;
    return _slots[index].Get();
}

void CardRewardView::StartStep() {
    StopReveal();
    _finished = false;
    _animationRoutine = StartRoutine(Reveal());
}

// Fades the slots in one by one, then plays their loot box clips in the same order. With 3 slots
// and a delay of 0.1 the fades start at about 0, 0.1 and 0.2 seconds, the clips at 0.3, 0.4 and
// 0.5, and the end comes at 0.6. A slot takes touches again one delay after its clip starts.
Routine CardRewardView::Reveal() {
    // The routine waits between slots, and a copy keeps its loops valid if the member list changes
    // meanwhile.
    const std::vector<Ref<UniSlot>> slots = _slots;
    for (const Ref<UniSlot>& slot : slots) {
        if (slot && slot->View)
            slot->View->SetCanvasGroupAlpha(0);
        Touchable(slot, false);
    }
    for (const Ref<UniSlot>& slot : slots) {
        if (slot && slot->View) {
            slot->View->SetShirtActive(true);
            slot->View->DoCanvasGroupAnimation();
        }
        co_yield WaitSeconds{_animationDelay};
    }
    for (const Ref<UniSlot>& slot : slots) {
        if (slot && slot->View && slot->View->LootBox)
            slot->View->LootBox->PlayAnimationClip(0, true, 0);
        co_yield WaitSeconds{_animationDelay};
        Touchable(slot, true);
    }
    _finished = true;
}

void CardRewardView::NextStep() {
    StopReveal();
    // A stopped routine never reaches its own last line, so the flag is set here.
    _finished = true;
}

void CardRewardView::StopReveal() {
    if (!_animationRoutine)
        return;
    StopRoutine(_animationRoutine);
    for (const Ref<UniSlot>& slot : _slots) {
        if (!slot || !slot->View)
            continue;
        if (slot->View->LootBox)
            slot->View->LootBox->FinishAnimation();
        // Set after the clip is finished, so that the slot ends up visible, touchable and without
        // its shirt wherever the reveal was cut off.
        slot->View->SetCanvasGroupAlpha(1);
        Touchable(slot, true);
        slot->View->SetShirtActive(false);
    }
}

void CardRewardView::ClearSlots() {
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _slots.clear();
}

void CardRewardView::Release() {
    // The reveal is stopped while the slots are still listed, since stopping resets each of them
    // before it is destroyed or goes back to the pool.
    StopReveal();
    ClearSlots();
    RewardPopupView::Release();
}

} // namespace corvane
