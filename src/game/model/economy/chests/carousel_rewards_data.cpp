/*
 * Supplies the slot data that a roulette shows for one reward, both on the passing strip and in
 * the dropped slot. The constructors pick the reward and its data, and DropData falls back to
 * asking the reward when no slot data was given.
 */
#include "game/model/economy/chests/carousel_rewards_data.h"

#include "base/log.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {
namespace {

Ptr<UnislotData> SlotDataOf(const Ptr<Object>& reward) {
    // A null reward also fails this cast, so null and rewards without slot data end the same way.
    const auto item = dynamic_cast<const IUnislotItem*>(reward.Get());
    return item ? item->GetSlotData() : nullptr;
}

} // namespace

CarouselReward::CarouselReward(Ptr<Object> reward) : _reward(std::move(reward)) {
    if (!_reward) {
        Log::Error("Empty rewards");
        return;
    }
    _fakeSlotData = SlotDataOf(_reward);
}

CarouselReward::CarouselReward(const std::vector<Ptr<Object>>& rewards,
                               const std::vector<Ptr<UnislotData>>& fakeSlotData,
                               const std::vector<Ptr<UnislotData>>* slotData) {
    _reward = rewards.empty() ? nullptr : rewards.front();
    _slotData = slotData && !slotData->empty() ? slotData->front() : nullptr;
    _fakeSlotData = fakeSlotData.empty() ? nullptr : fakeSlotData.front();
    if (!_reward)
        Log::Error("Empty rewards");
}

Ptr<UnislotData> CarouselReward::DropData(bool forceNotNew) const {
    if (!_reward)
        return nullptr;
    // Given data goes out untouched: neither forceNotNew nor the glow applies to it.
    if (_slotData)
        return _slotData;
    const Ptr<UnislotData> data = SlotDataOf(_reward);
    if (!data)
        return nullptr;
    if (forceNotNew)
        data->IsNewItem = false;
    // The last source alone decides the glow; a rare one earlier in the list has no effect.
    if (const auto result = _reward.As<RewardResultBase>(); result && !result->Sources.empty())
        if (const Ptr<IRewardObject> source = result->Sources.back().Load(); source && source->Rare)
            data->NeedGlow = true;
    return data;
}

Ptr<UnislotData> CarouselReward::FakeData(bool forceNotNew) const {
    if (!_reward || !_fakeSlotData)
        return nullptr;
    // This changes the stored object, so the flag stays cleared for later calls that pass false.
    if (forceNotNew)
        _fakeSlotData->IsNewItem = false;
    return _fakeSlotData;
}

} // namespace corvane
