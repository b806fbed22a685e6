#include "game/mechanics/mechanic_config.h"

namespace corvane {

void MechanicConfig::Describe(Fields<MechanicConfig>& f) {
    f.With(ConfigTypeId{1002});
    f("TopScreenOffset", &MechanicConfig::TopScreenOffset);
    f("BottomScreenOffset", &MechanicConfig::BottomScreenOffset);
    f("MaxNicknameLength", &MechanicConfig::MaxNicknameLength);
    f("MinNicknameLength", &MechanicConfig::MinNicknameLength);
    f("SkipConfigUpdate", &MechanicConfig::SkipConfigUpdate);
    f("NickNameFilterRegExp", &MechanicConfig::NickNameFilterRegExp);
    f("OpenWindowTweenTime", &MechanicConfig::OpenWindowTweenTime);
    f("OpenAlphaEase", &MechanicConfig::OpenAlphaEase);
    f("OpenScaleEase", &MechanicConfig::OpenScaleEase);
    f("CloseWindowTweenTime", &MechanicConfig::CloseWindowTweenTime);
    f("CloseAlphaEase", &MechanicConfig::CloseAlphaEase);
    f("CloseScaleEase", &MechanicConfig::CloseScaleEase);
    f("BackImageColor", &MechanicConfig::BackImageColor);
    f("Maintenance", &MechanicConfig::Maintenance);
    f("SupportRateCategory", &MechanicConfig::SupportRateCategory);
    f("DevicesWithAspect", &MechanicConfig::DevicesWithAspect);
    f("StarRewards", &MechanicConfig::StarRewards);
    f("EmptyCarouselReward", &MechanicConfig::EmptyCarouselReward);
    f("FacebookQuestConfig", &MechanicConfig::FacebookQuestConfig);
    f("Tips", &MechanicConfig::Tips);
}

Ptr<StarRewardConfig> MechanicConfig::GetStarReward(int chapter) const {
    for (const Ptr<StarRewardConfig>& reward : StarRewards) {
        if (reward && reward->Chapter == chapter)
            return reward;
    }
    return nullptr;
}

const Registered<MechanicConfig> registered;

} // namespace corvane
