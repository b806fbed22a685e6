#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/time_accuracy.h"

namespace corvane {

// A date in any year, as an author writes it.
struct YearDateRule {
    int32_t Month = 0;
    int32_t Day = 0;

    static void Describe(Fields<YearDateRule>& f);
};

// Gives a schedule rule its id in the config database. The client goes by the server's record of the rule; the local
// server builds that record from these fields: times in seconds since 1970, offsets in seconds.
class RuleConfig final : public ConfigBase {
public:
    int64_t BeginTime = 0;
    int64_t EndTime = 0;
    float BeginOffset = 0;
    float EndOffset = 0;
    float NotificationOffset = 0;
    TimeAccuracy Period = TimeAccuracy::Zero;
    float CustomPeriod = 0;
    corvane::WeekDays WeekDays = {};
    std::optional<std::vector<YearDateRule>> YearDays;
    bool JoinDays = false;
    std::optional<std::vector<std::string>> Groups;

    static void Describe(Fields<RuleConfig>& f);
};

} // namespace corvane
