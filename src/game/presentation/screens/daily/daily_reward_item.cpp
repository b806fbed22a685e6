/*
 * Fills one calendar tile from a reward, a day number and whether the day has been taken.
 * VipRewardUtility decides if the reward is of a VIP kind, and that single answer drives the
 * plate, the day text's colour and the background's colour. DailyRewardPopup calls SetData again
 * on the same tiles at each refresh, so both the VIP and the plain look are set explicitly.
 */
#include "game/presentation/screens/daily/daily_reward_item.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/daily/vip_reward_utility.h"

namespace corvane {
namespace {

const Registered<DailyRewardItem> registered;

} // namespace

void DailyRewardItem::Describe(Fields<DailyRewardItem>& f) {
    f("RewardSlot", &DailyRewardItem::RewardSlot).Required();
    f("VipPlate", &DailyRewardItem::VipPlate);
    f("VipPlateText", &DailyRewardItem::VipPlateText);
    f("DayText", &DailyRewardItem::DayText);
    f("ItemBack", &DailyRewardItem::ItemBack);
    f("VipPlateTextFormat", &DailyRewardItem::VipPlateTextFormat);
    f("DayTextFormat", &DailyRewardItem::DayTextFormat);
    f("DayTextColor", &DailyRewardItem::DayTextColor);
    f("DayTextColorVip", &DailyRewardItem::DayTextColorVip);
    f("ItemBackColor", &DailyRewardItem::ItemBackColor);
    f("ItemBackColorVip", &DailyRewardItem::ItemBackColorVip);
}

void DailyRewardItem::SetData(const Ptr<IRewardObject>& reward, int32_t day, bool equipped) {
    const bool vip = VipRewardUtility::IsVip(reward.Get());
    // The text is written only for a VIP reward. On other tiles an earlier text may remain, unseen
    // because the plate is switched off below.
    if (vip && VipPlateText)
        VipPlateText->SetText(
            LocalizedWithVariables(VipPlateTextFormat, VipRewardUtility::GetMaxVipLevel(reward.Get()), 2));
    if (VipPlate)
        VipPlate->SetActive(vip);
    // Without a reward the slot keeps what it showed before, its taken mark included, while the
    // day's number and the colours are still updated.
    if (RewardSlot && reward) {
        RewardSlot->SetData(reward, reward->GetSlotData(), {});
        RewardSlot->SetEquipped(equipped);
    }
    if (DayText) {
        DayText->Node().SetActive(true);
        // The number is shown as given; the popup has already turned its zero-based index into a
        // day that starts at 1.
        DayText->SetText(LocalizedWithVariables(DayTextFormat, day));
        DayText->SetColor(vip ? DayTextColorVip : DayTextColor);
    }
    if (ItemBack)
        ItemBack->SetColor(vip ? ItemBackColorVip : ItemBackColor);
}

} // namespace corvane
