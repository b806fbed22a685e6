/*
 * Shows the rewards as slots that appear one after another, with currency amounts that count up
 * and then fly off as icons. Init creates transparent slots and holds the won currency back in the
 * fly icon manager, Animate reveals the slots, and Clear undoes both. Init only appends to the
 * lists, so Clear has to run between two fills. The list of held back currencies ties the steps
 * together: an instant Animate and Clear both use it to release the amounts.
 */
#include "game/presentation/screens/debriefing/rewards_content.h"

#include "base/fields/fields.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<RewardsContent> registered;

// The length is the same for each amount: 10 and 10000 both take half a second, the larger one
// just in bigger steps.
constexpr float CountSeconds = 0.5f;

// Also serves as the test for a currency slot: null for an empty slot or one with another kind of
// reward.
Ptr<RewardResultCurrency> CurrencyOf(const Ref<UniSlot>& slot) {
    return slot ? slot->Data().As<RewardResultCurrency>() : nullptr;
}

} // namespace

void RewardsContent::Describe(Fields<RewardsContent>& f) {
    f("_grid", &RewardsContent::_grid);
    f("_animationLength", &RewardsContent::_animationLength);
    f("_currencySound", &RewardsContent::_currencySound);
}

void RewardsContent::Init(const std::vector<Ptr<RewardResultBase>>& rewards) {
    std::vector<RewardSlotData> slots;
    for (const Ptr<RewardResultBase>& reward : rewards) {
        // The star of a chapter without a star reward would stand as an empty slot.
        if (const Ptr<RewardResultStar> star = reward.As<RewardResultStar>(); star && !star->HasPicture())
            continue;
        if (reward)
            slots.push_back({reward, reward->GetSlotData()});
    }
    // The sort is stable, so rewards of equal rank keep the order in which they were passed in.
    std::ranges::stable_sort(slots, [](const RewardSlotData& x, const RewardSlotData& y) {
        return RewardSlotData::RankComparison(x, y) < 0;
    });
    const Ref<SceneObject> original = UIPrefabConfig::Instance()->ResultUniSlot115.Config();
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (const RewardSlotData& reward : slots) {
        if (const Ptr<RewardResultCurrency> currency = reward.Data.As<RewardResultCurrency>()) {
            const Ptr<CurrencyConfig> config = currency->Config.Load();
            if (flights && config) {
                // The amount is entered as a negative. Rewards of 100 and 50 in one currency add
                // -100 and -50, yet the currency is listed once, since one reset covers both.
                flights->AddAdditionalValue(config, -currency->Value);
                if (std::ranges::find(_changedCurrencies, config) == _changedCurrencies.end())
                    _changedCurrencies.push_back(config);
            }
        }
        // Comes after the holding back, so an amount is held even if no slot can be made for it;
        // ResetHeldBack still releases it.
        if (!original || !_grid)
            continue;
        const Ref<SceneObject> spawned =
            pool && WindowManager::PoolEnabled()
                ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, _grid)
                : Instantiate(original, _grid);
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (!slot) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        slot->SetData(reward.Data, reward.SlotData, {});
        // Alpha 0 keeps the slot in the layout but unseen until Reveal or an instant Animate.
        if (slot->View)
            slot->View->SetCanvasGroupAlpha(0);
        _gridItems.push_back(slot);
    }
}

void RewardsContent::Animate(bool instant) {
    KillCounts();
    if (instant) {
        // Nothing flies, so nothing may stay held back: a debriefing back from the stack shows the true amounts.
        for (const Ref<UniSlot>& slot : _gridItems)
            if (slot && slot->View)
                slot->View->SetCanvasGroupAlpha(1);
        ResetHeldBack();
        return;
    }
    // The delay grows with the index: with an _animationLength of 0.2, the first three slots start
    // at 0, 0.2 and 0.4 seconds.
    for (size_t i = 0; i < _gridItems.size(); ++i)
        _tokens.push_back(StartRoutine(Reveal(i, _animationLength * static_cast<float>(i))));
}

Routine RewardsContent::Reveal(size_t index, float delay) {
    if (delay > 0)
        co_yield WaitSeconds{delay};
    // Tested after the wait, because the list may have been emptied in the meantime.
    if (index >= _gridItems.size())
        co_return;
    const Ref<UniSlot> slot = _gridItems[index];
    if (!slot)
        co_return;
    if (CurrencyOf(slot))
        StartCount(slot);
    if (slot->View)
        slot->View->DoCanvasGroupAnimation();
}

// Expects a slot that holds currency, which Reveal has checked; the currency is read below without
// another test.
void RewardsContent::StartCount(const Ref<UniSlot>& slot) {
    const Ptr<RewardResultCurrency> currency = CurrencyOf(slot);
    if (_currencySound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_currencySound.Config().Get(), Ref<Object>(this));
    const Ref<UniSlotView> view = slot->View;
    if (view)
        view->SetCount(StringUtils::Int2StrSpaced(0), true);
    const int32_t target = currency->Value;
    // The tween runs on floats and each step is rounded to the nearest whole number, so 74.6 shows
    // as 75. The view is captured by reference handle and tested on each step.
    const Ref<Tween> count = Tweens::Between(this, 0.0f, static_cast<float>(target), CountSeconds, [view](float value) {
        if (view)
            view->SetCount(StringUtils::Int2StrSpaced(static_cast<int32_t>(std::lround(value))), true);
    });
    // The icon flies only once the count is complete, from where the slot stands at that moment.
    count->OnComplete({this, [this, slot, currency] {
                           if (const Ref<FlyIconManager> flights = AppController::FlyIcon(); flights && slot)
                               flights->FlyCurrency(currency->Config.Load(), currency->Value, slot->Node().Position(),
                                                    false, {}, nullptr);
                           StopCurrencySound();
                       }});
    _flyIconTweens.push_back(count);
}

// A count killed here starts no flight, so its amount stays held back until ResetHeldBack.
void RewardsContent::KillCounts() {
    for (Ref<Tween>& tween : _flyIconTweens)
        Tweens::Kill(tween);
    _flyIconTweens.clear();
}

void RewardsContent::StopCurrencySound() {
    if (!_currencySound)
        return;
    // Also while the program goes down, when the managers are gone already.
    if (const Ref<ISoundManager> sounds = AppContainerHolder::GetOptional<ISoundManager>())
        if (const SoundEventsChain* chain = _currencySound.Config().Get())
            sounds->Stop(Ref<Object>(this), *chain);
}

void RewardsContent::ResetHeldBack() {
    if (const Ref<FlyIconManager> flights = AppContainerHolder::GetOptional<FlyIconManager>())
        for (const Ptr<CurrencyConfig>& currency : _changedCurrencies)
            flights->ResetAdditionalValue(currency);
    // Emptying the list makes a second call harmless: Clear after an instant Animate resets
    // nothing again.
    _changedCurrencies.clear();
}

void RewardsContent::Clear() {
    // Has to be read before KillCounts, which empties the list and would make this false each
    // time.
    const bool counting = std::ranges::any_of(_flyIconTweens, [](const Ref<Tween>& tween) { return bool(tween); });
    KillCounts();
    // A killed count never completes, and its completion is what stops the sound.
    if (counting)
        StopCurrencySound();
    for (const Ref<UniSlot>& slot : _gridItems)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _gridItems.clear();
    // Reveals still waiting must be stopped, or they would use their old index on the slots of the
    // next Init.
    for (auto token = _tokens.rbegin(); token != _tokens.rend(); ++token)
        StopRoutine(*token);
    _tokens.clear();
    ResetHeldBack();
}

} // namespace corvane
