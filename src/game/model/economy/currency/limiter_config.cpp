/*
 * Works out how much of a currency fits, and builds the slot and popup texts that show it. The
 * core-level limiter searches its Params list on each query, while the tournament one answers from
 * a fixed MaxCount. Calls that take no level read the current core level through AppController and
 * pass it to the overload that takes one, so the turret manager must be available by then. The
 * Describe functions bind the members to their configuration keys.
 */
#include "game/model/economy/currency/limiter_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/i_turret_manager.h"

namespace corvane {

void LimiterConfig::Describe(Fields<LimiterConfig>&) {}

// Shared by both limiters. InfoPrefab stays as UnislotData made it when the prefab config is not
// available, so the slot still carries its icon, rank and title.
Ptr<UnislotData> LimiterConfig::SlotData(const SpriteLink& icon, Rank rank, const std::string& title) {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(icon);
    slot->Rank = rank;
    slot->Title = title;
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PopupSmallInfo;
    return slot;
}

int32_t CoreLevelLimiterConfig::GetLimit() const {
    return GetLimit(AppController::Turret()->CoreLevel());
}

// Needs an exact match, with no fallback to a lower level. With levels 1 and 3 listed, level 2
// gives 0.
int32_t CoreLevelLimiterConfig::GetLimit(int32_t coreLevel) const {
    for (const std::optional<CapacityParam>& param : Params)
        if (param && param->CoreLevel == coreLevel)
            return param->MaxCapacity;
    return 0;
}

// Takes the first entry in list order with room for more than the value, so Params must stay
// sorted by capacity. With 100 at level 1 and 200 at level 2, a value of 99 gives 1, 100 gives 2
// and 200 gives -1.
int32_t CoreLevelLimiterConfig::GetLevelForValue(int32_t value) const {
    for (const std::optional<CapacityParam>& param : Params)
        if (param && param->MaxCapacity > value)
            return param->CoreLevel;
    return -1;
}

Ptr<PopupInfoCustomData> CoreLevelLimiterConfig::GetPopupData() const {
    return GetPopupData(AppController::Turret()->CoreLevel());
}

Ptr<PopupInfoCustomData> CoreLevelLimiterConfig::GetPopupData(int32_t coreLevel) const {
    const auto data = Make<PopupInfoCustomData>();
    data->Header = Title;
    // The next level is looked up as coreLevel + 1, so Params should list consecutive levels: a
    // gap would put a capacity of 0 in the text. From the highest level on, DescriptionMax is used
    // without variables.
    data->Description =
        coreLevel < GetMaxCoreLevel() ? LocalizedWithVariables(Description, GetLimit(coreLevel + 1)) : DescriptionMax;
    data->Count = Localized(CountFormat, GetLimit(coreLevel));
    return data;
}

Ptr<PopupInfoCustomData> TournamentLimiterConfig::GetPopupData() const {
    const auto data = Make<PopupInfoCustomData>();
    data->Header = Title;
    data->Description = Description;
    data->Count = Localized(CountFormat, MaxCount);
    return data;
}

int32_t CoreLevelLimiterConfig::GetMaxCoreLevel() const {
    int32_t level = 0;
    bool any = false;
    for (const std::optional<CapacityParam>& param : Params)
        if (param) {
            // The first entry is taken as it is, and only later ones are compared, so the starting
            // 0 does not count as a level. It is returned only when the list has no filled entry.
            level = any ? std::max(level, param->CoreLevel) : param->CoreLevel;
            any = true;
        }
    return level;
}

void CoreLevelLimiterConfig::CapacityParam::Describe(Fields<CapacityParam>& f) {
    f("CoreLevel", &CapacityParam::CoreLevel);
    f("MaxCapacity", &CapacityParam::MaxCapacity);
}

void CoreLevelLimiterConfig::Describe(Fields<CoreLevelLimiterConfig>& f) {
    f.With(ConfigTypeId{1230});
    f.Base<LimiterConfig>();
    f("CountFormat", &CoreLevelLimiterConfig::CountFormat);
    f("Description", &CoreLevelLimiterConfig::Description);
    f("DescriptionMax", &CoreLevelLimiterConfig::DescriptionMax);
    f("Icon", &CoreLevelLimiterConfig::Icon);
    f("Params", &CoreLevelLimiterConfig::Params);
    f("Rank", &CoreLevelLimiterConfig::Rank);
    f("Title", &CoreLevelLimiterConfig::Title);
}

void TournamentLimiterConfig::Describe(Fields<TournamentLimiterConfig>& f) {
    f.With(ConfigTypeId{1231});
    f.Base<LimiterConfig>();
    f("CountFormat", &TournamentLimiterConfig::CountFormat);
    f("Description", &TournamentLimiterConfig::Description);
    f("MaxCount", &TournamentLimiterConfig::MaxCount);
    f("Icon", &TournamentLimiterConfig::Icon);
    f("Rank", &TournamentLimiterConfig::Rank);
    f("Title", &TournamentLimiterConfig::Title);
}

namespace {
const Registered<CoreLevelLimiterConfig, TournamentLimiterConfig> registered;
}

} // namespace corvane
