#pragma once

#include "base/date_time.h"
#include "base/fields/enum_info.h"
#include "game/ground/content/conditions/limit_condition.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

// The kind of period after which a limit starts again.
enum class LimitType : int32_t {
    None = 0,
    Day = 20,
    Week = 30,
    Month = 40,
    Gameplay = 50,
    Loop = 60,
    Custom = 70,
    WeekDays = 80,
    Forever = 100,
};
CORVANE_ENUM(LimitType, None, Day, Week, Month, Gameplay, Loop, Custom, WeekDays, Forever)

// Days of the week as flags: Sunday is 1, Saturday 64.
namespace WeekDayFlags {
inline constexpr int32_t All = 127;
constexpr int32_t Of(DayOfWeek day) {
    return 1 << static_cast<int32_t>(day);
}
} // namespace WeekDayFlags

// What a limit counts. It has no fields: its id names the resource.
class LimitResource final : public ConfigBase {
public:
    static void Describe(Fields<LimitResource>& f);
};

// So many of a counted resource, which the server applies with a grant.
struct LimitResourceValue {
    LimitResourceLink Resource;
    int32_t Count = 0;

    static void Describe(Fields<LimitResourceValue>& f);
};

// How often something may be used in a period. The server counts the uses; without its record a limit starts from
// these defaults.
class LimitConfig final : public ConfigBase {
public:
    // Reported as what is left of a limit without a maximum.
    static constexpr int32_t Unlimited = 2147483647;

    // A disabled limit does not exist for the client.
    bool Enabled = true;
    LimitResourceLink Resource;
    LimitType Type = LimitType::None;
    // The seconds past the limit's expiry for which a watched video's reward stays due.
    int32_t Duration = 0;
    int32_t WeekDays = 0;
    // Consecutive selected days form one period.
    bool JoinDays = false;
    // Kept for the server.
    bool IsTimer = false;
    // Periods turn at the player's local midnight.
    bool UseLocalTime = false;
    int32_t Start = 0;
    int32_t Max = 0;

    // The end of the period that holds now, reckoned in the clock that now is given in. The minimum for a limit that
    // only the server can open, the maximum for one without a local end.
    DateTime GetDefaultExpire(DateTime now) const;
    static DateTime GetDefaultExpireWeekDays(int32_t weekDays, DateTime now, bool joinDays);

    static void Describe(Fields<LimitConfig>& f);
};

} // namespace corvane
