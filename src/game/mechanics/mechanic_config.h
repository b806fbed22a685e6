#pragma once

#include "base/math/color.h"
#include "engine/tweens/ease.h"
#include "game/content/configs/manager_config.h"
#include "game/mechanics/maintenance_config.h"
#include "game/mechanics/stats/stat_param.h"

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
    // The stat table: one row for each group.
    std::vector<StatParam> StatParams;
    // The slopes of the level shift, per level up to the first bend, to the second and beyond it.
    float StatAddCoeffPlayer1 = 0;
    float StatAddCoeffPlayer100 = 0.5f;
    float StatAddCoeffPlayer200 = 2.25f;
    float StatAddCoeffEnemy1 = 0;
    float StatAddCoeffEnemy100 = 0.95f;
    float StatAddCoeffEnemy200 = 4.525f;

    // Lookups in the table of the loaded config. Each throws when the table has no such row.
    static const corvane::StatBonusConfig& GetStatBonusConfig(StatGroup group, corvane::Rank rank);
    static const ParamValues& GetParamValuesBase(StatGroup group);
    static const ParamValues& GetParamValuesPerLevel(StatGroup group);
    static const ParamValues& GetParamValuesPerRank(StatGroup group, corvane::Rank rank);

    static void Describe(Fields<MechanicConfig>& f);
};

} // namespace corvane
