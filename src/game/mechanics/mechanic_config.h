#pragma once

#include "base/math/color.h"
#include "engine/tweens/ease.h"
#include "game/content/configs/config_links.h"
#include "game/content/configs/manager_config.h"
#include "game/mechanics/balance/star_reward_config.h"
#include "game/mechanics/balance/tip_values.h"
#include "game/mechanics/maintenance_config.h"

namespace corvane {

// The global balance values.
class MechanicConfig final : public ManagerConfig<MechanicConfig> {
public:
    // The shares of the screen's height that the battle keeps free.
    float TopScreenOffset = 0.05f;
    float BottomScreenOffset = 0.03f;
    int MaxNicknameLength = 16; // Both in 16-bit units.
    int MinNicknameLength = 5;
    bool SkipConfigUpdate = true;
    // The characters that a nickname keeps, as the inside of a bracket expression; empty keeps all.
    std::string NickNameFilterRegExp = R"(\w\.\s@-)";
    // How windows open and close, unless a window says otherwise.
    float OpenWindowTweenTime = 0; // Seconds.
    Ease OpenAlphaEase = Ease::Unset;
    Ease OpenScaleEase = Ease::Unset;
    float CloseWindowTweenTime = 0;
    Ease CloseAlphaEase = Ease::Unset;
    Ease CloseScaleEase = Ease::Unset;
    Color BackImageColor; // Of the shade behind a window.
    MaintenanceConfig Maintenance;
    std::string SupportRateCategory; // Of the support page that low ratings open.
    // Parts of device model names whose display has a cut-out that the game must leave free.
    std::vector<std::string> DevicesWithAspect;
    std::vector<Ptr<StarRewardConfig>> StarRewards; // One for each story chapter that has one.
    Ptr<StarRewardConfig> EmptyCarouselReward;      // An empty place of the chest carousel.
    IQuestConfigLink FacebookQuestConfig;           // Rewards the first sign-in with the social network.
    std::vector<TipValues> Tips;                    // Of the loading screen.

    static void Describe(Fields<MechanicConfig>& f);

    // The first for the chapter, or null: a chapter without one shows no slot for it.
    Ptr<StarRewardConfig> GetStarReward(int chapter) const;
};

} // namespace corvane
