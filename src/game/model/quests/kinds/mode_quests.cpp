/*
 * Ties the settings of seven quest kinds about modes, missions and points to named fields. Each
 * Describe sets the config id, takes in the fields of IQuestConfig and then adds its own keys.
 * Some settings, such as Number and ShowCountOnlyInDescription, also shape the text that the quest
 * classes build in play_quests.cpp. The list at the end has to name a type for it to be registered
 * here.
 */
#include "game/model/quests/kinds/mode_quests.h"

#include "base/fields/fields.h"

namespace corvane {

void CoopPlayQuestConfig::Describe(Fields<CoopPlayQuestConfig>& f) {
    f.With(ConfigTypeId{60});
    f.Base<IQuestConfig>();
    f("ModeConfig", &CoopPlayQuestConfig::ModeConfig);
    f("CoopType", &CoopPlayQuestConfig::CoopType);
    f("NeedCount", &CoopPlayQuestConfig::NeedCount);
    f("NeedWin", &CoopPlayQuestConfig::NeedWin);
    f("Start", &CoopPlayQuestConfig::Start);
}

void MissionPlayQuestConfig::Describe(Fields<MissionPlayQuestConfig>& f) {
    f.With(ConfigTypeId{68});
    f.Base<IQuestConfig>();
    f("Mission", &MissionPlayQuestConfig::Mission);
    f("NeedCount", &MissionPlayQuestConfig::NeedCount);
    f("NeedWin", &MissionPlayQuestConfig::NeedWin);
}

void ModeMissionPlayQuestConfig::Describe(Fields<ModeMissionPlayQuestConfig>& f) {
    f.With(ConfigTypeId{69});
    f.Base<IQuestConfig>();
    // The order of this list matters for the text: the quest's description is built from the first
    // mode alone.
    f("ModeConfigs", &ModeMissionPlayQuestConfig::ModeConfigs);
    f("NeedCount", &ModeMissionPlayQuestConfig::NeedCount);
    f("NeedWin", &ModeMissionPlayQuestConfig::NeedWin);
    f("MinComplexity", &ModeMissionPlayQuestConfig::MinComplexity);
    f("ComplexityModifiers", &ModeMissionPlayQuestConfig::ComplexityModifiers);
}

void ModePointPlayQuestConfig::Describe(Fields<ModePointPlayQuestConfig>& f) {
    f.With(ConfigTypeId{70});
    f.Base<IQuestConfig>();
    f("Mode", &ModePointPlayQuestConfig::Mode);
    f("Number", &ModePointPlayQuestConfig::Number);
    // The member starts at 0 here, while the NeedCount of the other kinds in this group starts at
    // 1.
    f("NeedCount", &ModePointPlayQuestConfig::NeedCount);
    f("CheckProgress", &ModePointPlayQuestConfig::CheckProgress);
    f("ProgressDelta", &ModePointPlayQuestConfig::ProgressDelta);
    // When set, the description gets NeedCount() alone; otherwise it gets the mode's title and
    // Number, and the count is left out.
    f("ShowCountOnlyInDescription", &ModePointPlayQuestConfig::ShowCountOnlyInDescription);
}

void ModePointPlayStarsQuestConfig::Describe(Fields<ModePointPlayStarsQuestConfig>& f) {
    f.With(ConfigTypeId{71});
    f.Base<IQuestConfig>();
    f("Mode", &ModePointPlayStarsQuestConfig::Mode);
    f("Number", &ModePointPlayStarsQuestConfig::Number);
    // This is not the quest's needed count: the class does not override NeededCount, and the stars
    // go to the description as a value of their own.
    f("StarsCount", &ModePointPlayStarsQuestConfig::StarsCount);
}

void PVPPlayQuestConfig::Describe(Fields<PVPPlayQuestConfig>& f) {
    f.With(ConfigTypeId{73});
    f.Base<IQuestConfig>();
    f("NeedCount", &PVPPlayQuestConfig::NeedCount);
    f("NeedWin", &PVPPlayQuestConfig::NeedWin);
    // The quest's description does not use this mode; it is built from the count and NeedWin.
    f("RecommendModeConfig", &PVPPlayQuestConfig::RecommendModeConfig);
}

void ResetModeQuestConfig::Describe(Fields<ResetModeQuestConfig>& f) {
    f.With(ConfigTypeId{77});
    f.Base<IQuestConfig>();
    f("Modes", &ResetModeQuestConfig::Modes);
    f("NeedCount", &ResetModeQuestConfig::NeedCount);
}

namespace {
const Registered<CoopPlayQuestConfig, MissionPlayQuestConfig, ModeMissionPlayQuestConfig, ModePointPlayQuestConfig,
                 ModePointPlayStarsQuestConfig, PVPPlayQuestConfig, ResetModeQuestConfig>
    registered;
}

} // namespace corvane
