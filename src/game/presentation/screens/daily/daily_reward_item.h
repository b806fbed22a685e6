#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"

#include <string>

namespace corvane {

class IRewardObject;
class Image;
class Label;
class UniSlot;

// One day of the daily bonus calendar: the day's reward in its slot, the day's number, and a plate for a reward that
// pays VIP players more.
class DailyRewardItem final : public Component {
public:
    Ref<UniSlot> RewardSlot;
    Ref<SceneObject> VipPlate;
    Ref<Label> VipPlateText;
    Ref<Label> DayText;
    Ref<Image> ItemBack;
    std::string VipPlateTextFormat; // With the VIP level and 2.
    std::string DayTextFormat;      // With the day.
    Color DayTextColor;
    Color DayTextColorVip;
    Color ItemBackColor;
    Color ItemBackColorVip;

    static void Describe(Fields<DailyRewardItem>& f);

    // `equipped`: the day's reward has been taken.
    void SetData(const Ptr<IRewardObject>& reward, int32_t day, bool equipped);
};

} // namespace corvane
