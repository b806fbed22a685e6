/*
 * Shows level rewards as one row per reward group and, when the data asks for it, plays the flight
 * of their currencies to the counters. SetData builds the rows and takes the flying amounts off
 * the counters, so these climb only when the icons land; the amounts wait in _heldBack. A tap then
 * reaches Fly, which empties that list, launches the flights row by row and starts the timer that
 * ends the entry. If the entry is reused or released before the flight, ReturnHeldBack puts the
 * amounts back.
 */
#include "game/presentation/kit/rewards/level_rewards_popup_item.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"

namespace corvane {
namespace {

const Registered<LevelRewardsItem> registeredRow;
const Registered<LevelRewardsPopupItem> registeredEntry;

Ptr<RewardResultCurrency> CurrencyOf(const Ref<UniSlot>& slot) {
    return slot ? slot->Data().As<RewardResultCurrency>() : nullptr;
}

} // namespace

void LevelRewardsItem::Describe(Fields<LevelRewardsItem>& f) {
    f("_level", &LevelRewardsItem::_level);
    f("_levelFormat", &LevelRewardsItem::_levelFormat);
    f("_rewardsContainer", &LevelRewardsItem::_rewardsContainer);
}

void LevelRewardsItem::OnCreate() {
    _slotPrefab = UIPrefabConfig::Instance()->ResultUniSlot75;
}

void LevelRewardsItem::SetLevel(int32_t level) {
    if (_level)
        _level->SetText(Args(LocalizedOrKey(_levelFormat), level));
}

void LevelRewardsItem::SetLevelVisible(bool visible) {
    if (_level)
        _level->Node().SetActive(visible);
}

// Fills slots by position, reusing those of an earlier call and instantiating only what is
// lacking: with three slots and five rewards, two are made. Clear comes first so that slots beyond
// the new list stay hidden. A null reward leaves its slot hidden, which shows as one tile fewer.
void LevelRewardsItem::SetRewards(const RewardResultBase::List& rewards) {
    Clear();
    const Ref<SceneObject> original = _slotPrefab.Config();
    for (size_t i = 0; i < rewards.size(); ++i) {
        Ref<UniSlot> slot;
        if (i < _slots.size()) {
            slot = _slots[i];
        } else if (original && _rewardsContainer) {
            const Ref<SceneObject> made = Instantiate(original, _rewardsContainer);
            slot = made ? made->GetComponent<UniSlot>() : nullptr;
            // Stored even when the prefab has no UniSlot, because _slots is indexed by reward
            // position; loops over it therefore have to skip null entries.
            _slots.push_back(slot);
        }
        if (!slot || !rewards[i])
            continue;
        slot->Node().SetActive(true);
        slot->SetData(rewards[i], rewards[i]->GetSlotData(), {});
    }
}

void LevelRewardsItem::Clear() {
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            slot->Node().SetActive(false);
}

// An unset filter lets every currency through, while a set but empty filter lets none through.
// Each flight starts at the position of its own slot.
void LevelRewardsItem::FlyCurrency(const std::optional<std::set<uint32_t>>& allowCurrencies) {
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    if (!flights)
        return;
    for (const Ref<UniSlot>& slot : _slots) {
        // Clear only deactivates a slot and does not reset its data, so without the active test a
        // hidden slot could fly a currency from an earlier showing.
        if (!slot || !slot->Node().IsActive())
            continue;
        const Ptr<RewardResultCurrency> currency = CurrencyOf(slot);
        if (!currency || (allowCurrencies && !allowCurrencies->contains(currency->Config.Id)))
            continue;
        flights->FlyCurrency(currency->Config.Load(), currency->Value, slot->Node().Position(), false, {}, nullptr);
    }
}

void LevelRewardsPopupItem::Describe(Fields<LevelRewardsPopupItem>& f) {
    f("_rowPrefab", &LevelRewardsPopupItem::_rowPrefab);
    f("_itemsContainer", &LevelRewardsPopupItem::_itemsContainer);
    f("_progressBar", &LevelRewardsPopupItem::_progressBar);
    f("_chestsController", &LevelRewardsPopupItem::_chestsController);
    f("_closeAfterFlyDelay", &LevelRewardsPopupItem::_closeAfterFlyDelay);
}

// Applies the same filter as LevelRewardsItem::FlyCurrency. The two must agree: an amount held
// back for a currency that the row refuses to fly would be missing from the counter.
bool LevelRewardsPopupItem::Allowed(const Data& data, uint32_t currency) {
    return !data.AllowFlyCurrencies || data.AllowFlyCurrencies->contains(currency);
}

void LevelRewardsPopupItem::ClearRows() {
    for (const Ref<LevelRewardsItem>& row : _items)
        if (row) {
            row->Clear();
            row->Node().SetActive(false);
        }
}

void LevelRewardsPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    // A reused view first gives back what its last showing held back.
    ReturnHeldBack();
    _closeTimer.Dispose();
    _flying = false;
    _data = data.As<Data>();
    if (!_data)
        return;
    ClearRows();
    if (_progressBar) {
        _progressBar->Node().SetActive(_data->ProgressMax > 0);
        _progressBar->SetData(static_cast<float>(_data->Progress), static_cast<float>(_data->ProgressMax), true);
        _progressBar->SetProgressText(Args("{0}/{1}", _data->Progress, _data->ProgressMax));
    }
    // Groups keep the order in which they first appear and are not sorted. Rewards of groups 2, 3,
    // 2 with a LevelOffset of 1 give two rows, level 3 with two rewards and level 4 with one. A
    // vector with a linear search keeps that order, which a map keyed by group would not.
    std::vector<std::pair<int32_t, RewardResultBase::List>> groups;
    for (const Ptr<RewardResultBase>& reward : _data->LevelRewards) {
        if (!reward)
            continue;
        auto group = std::ranges::find(groups, reward->Group, &std::pair<int32_t, RewardResultBase::List>::first);
        if (group == groups.end())
            group = groups.insert(groups.end(), {reward->Group, {}});
        group->second.push_back(reward);
    }
    const Ref<SceneObject> rowOriginal = _rowPrefab.Config();
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    for (size_t i = 0; i < groups.size(); ++i) {
        Ref<LevelRewardsItem> row;
        if (i < _items.size()) {
            row = _items[i];
        } else if (rowOriginal && _itemsContainer) {
            const Ref<SceneObject> made = Instantiate(rowOriginal, _itemsContainer);
            row = made ? made->GetComponent<LevelRewardsItem>() : nullptr;
            _items.push_back(row);
        }
        if (!row)
            continue;
        row->Node().SetActive(true);
        row->SetLevel(groups[i].first + _data->LevelOffset);
        // A single group needs no level to tell it from others, so its label is hidden.
        row->SetLevelVisible(groups.size() > 1);
        row->SetRewards(groups[i].second);
        if (!_data->FlyCurrency || !flights)
            continue;
        for (const Ptr<RewardResultBase>& reward : groups[i].second)
            if (const Ptr<RewardResultCurrency> currency = reward.As<RewardResultCurrency>();
                currency && Allowed(*_data, currency->Config.Id)) {
                // A reward of 50 lowers the shown amount by 50 until its icons fly. The same
                // result goes into _heldBack, so that exactly this amount can be added again if no
                // flight takes place.
                flights->AddAdditionalValue(currency->Config.Load(), -currency->Value);
                _heldBack.push_back(currency);
            }
    }
    // Without a count from the caller there is one chest per row. It is written into the shared
    // data here because StartStep reads it from there, so SetData has to run first.
    if (!_data->ChestCount)
        _data->ChestCount = static_cast<int32_t>(groups.size());
}

void LevelRewardsPopupItem::StartStep() {
    if (_chestsController && _data && _data->ChestPrefab.Valid() && _data->ChestCount)
        _chestsController->ShowContainers(_data->ChestPrefab, *_data->ChestCount, {});
}

// Chests have to finish first. After that an entry with currencies to fly stays unfinished until
// OnCloseTimer clears FlyCurrency; one without them is finished at once.
bool LevelRewardsPopupItem::Finished() const {
    if (_chestsController && !_chestsController->Finished())
        return false;
    return !_data || !_data->FlyCurrency;
}

void LevelRewardsPopupItem::NextStep() {
    if (_chestsController && !_chestsController->Finished())
        return;
    // A tap while the entry waits to close is ignored.
    if (_data && _data->FlyCurrency && !_flying)
        Fly();
}

void LevelRewardsPopupItem::Fly() {
    _flying = true;
    // From here on the flights give back what they carry, or what they cannot deliver.
    _heldBack.clear();
    for (const Ref<LevelRewardsItem>& row : _items)
        if (row && row->Node().IsActive())
            row->FlyCurrency(_data->AllowFlyCurrencies);
    _closeTimer.Dispose();
    // The delay runs from the launch of the flights and does not wait for them to land. Without a
    // time manager the entry closes immediately instead of staying open for good.
    if (const Ref<ITimeManager> time = AppController::Time())
        _closeTimer = time->AddTimer(time->SystemTimeUTC().AddSeconds(_closeAfterFlyDelay),
                                     Action(this, &LevelRewardsPopupItem::OnCloseTimer));
    else
        OnCloseTimer();
}

void LevelRewardsPopupItem::OnCloseTimer() {
    _closeTimer = {};
    // Cleared before CloseRequested, so that Finished already answers true to whoever handles the
    // request.
    if (_data)
        _data->FlyCurrency = false;
    CloseRequested();
}

// Emptying the list on both paths makes repeated calls harmless, which matters because SetData,
// Release and, through Release, OnDestroy all come here.
void LevelRewardsPopupItem::ReturnHeldBack() {
    // Nothing to give back to once the managers are gone, as when the client quits.
    if (!AppContainerHolder::Container()) {
        _heldBack.clear();
        return;
    }
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
        for (const Ptr<RewardResultBase>& reward : _heldBack)
            if (const Ptr<RewardResultCurrency> currency = reward.As<RewardResultCurrency>())
                flights->AddAdditionalValue(currency->Config.Load(), currency->Value);
    _heldBack.clear();
}

void LevelRewardsPopupItem::Release() {
    ReturnHeldBack();
    ClearRows();
    if (_chestsController)
        _chestsController->Clear();
    _closeTimer.Dispose();
    _flying = false;
}

} // namespace corvane
