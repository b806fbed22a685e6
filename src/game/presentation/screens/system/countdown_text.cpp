/*
 * Turns a time span into a short localized text by walking its days, hours, minutes and seconds
 * from the largest down.
 */
#include "game/presentation/screens/system/countdown_text.h"

#include "game/ground/content/strings/string_system.h"

#include <array>

namespace corvane {

std::string CountdownText(TimeSpan left, int units, bool showZero) {
    if (left.TotalSeconds() < 1)
        return Localized("time_seconds_short", 0);
    const std::array<std::pair<int, std::string_view>, 4> parts{{{left.Days(), "time_days_short"},
                                                                 {left.Hours(), "time_hours_short"},
                                                                 {left.Minutes(), "time_minutes_short"},
                                                                 {left.Seconds(), "time_seconds_short"}}};
    std::string text;
    int taken = 0;
    for (const auto& [count, key] : parts) {
        if (taken == 0 && count == 0)
            continue;
        // A zero unit uses up a place too: with `units` 2, 1 h 0 min 5 s stops at the seconds and
        // gives "1 h", or "1 h 0 min" with `showZero`.
        if (taken++ == units)
            break;
        if (count == 0 && !showZero)
            continue;
        if (!text.empty())
            text += ' ';
        text += Localized(key, count);
    }
    return text;
}

} // namespace corvane
