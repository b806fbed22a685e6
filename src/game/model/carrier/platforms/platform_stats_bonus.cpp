/*
 * Names the members of the class bonus and of its minimum-count entries for the field system; one
 * static object registers both types while the program's static objects are built.
 */
#include "game/model/carrier/platforms/platform_stats_bonus.h"

#include "base/fields/fields.h"

namespace corvane {

void PlatformStatsEntry::Describe(Fields<PlatformStatsEntry>& f) {
    f("TurretClass", &PlatformStatsEntry::TurretClass);
    f("MinCount", &PlatformStatsEntry::MinCount);
}

void PlatformStatsBonus::Describe(Fields<PlatformStatsBonus>& f) {
    f("TurretClass", &PlatformStatsBonus::TurretClass);
    f("MinTurretsCount", &PlatformStatsBonus::MinTurretsCount);
    f("Stats", &PlatformStatsBonus::Stats);
}

namespace {
const Registered<PlatformStatsEntry, PlatformStatsBonus> registered;
}

} // namespace corvane
