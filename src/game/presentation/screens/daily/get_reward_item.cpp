/*
 * Shows one received reward in a slot, preferring what was really granted over what was promised.
 * The slot is filled first, the flares are tinted only from a granted result, and the VIP count is
 * written over the slot's own count last.
 */
#include "game/presentation/screens/daily/get_reward_item.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/screens/daily/vip_reward_utility.h"

namespace corvane {
namespace {

const Registered<GetRewardItem> registered;

} // namespace

void GetRewardItem::Describe(Fields<GetRewardItem>& f) {
    f("RewardSlot", &GetRewardItem::RewardSlot).Required();
    f("Flares", &GetRewardItem::Flares);
    f("VipTextFormat", &GetRewardItem::VipTextFormat);
}

void GetRewardItem::SetData(const Ptr<IRewardObject>& reward, const RewardResultBase::List& rewardResultBase,
                            bool isVip) {
    if (!RewardSlot)
        return;
    // Only the first result is shown. An empty list or a null first entry falls back to the
    // reward, and with neither the slot's data is left alone.
    if (!rewardResultBase.empty() && rewardResultBase.front()) {
        const Ptr<RewardResultBase>& result = rewardResultBase.front();
        const Ptr<UnislotData> slot = result->GetSlotData();
        RewardSlot->SetData(result, slot, {});
        // Without slot data or rank info the flares keep the colour they had.
        if (const Ptr<RankInfo> rank = slot ? MechanicConfig::GetRankInfo(slot->Rank) : nullptr)
            for (const Ref<Image>& flare : Flares)
                if (flare)
                    flare->SetColor(rank->AnimationColor);
    } else if (reward) {
        RewardSlot->SetData(reward, reward->GetSlotData(), {});
    }
    // Has to follow SetData on the slot, which could otherwise replace the count. The number is
    // read from the reward and not from the result, and is 0 if there is no reward.
    if (isVip && RewardSlot->View)
        RewardSlot->View->SetCount(Args("{0}", VipRewardUtility::GetVipCount(reward.Get())), true);
}

} // namespace corvane
