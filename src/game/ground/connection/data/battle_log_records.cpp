/*
 * Counts the platforms in a raid's bit set and describes the raid log records for serialization.
 * Both kinds of log entry build on the fields of PVPLogMission, and a defence entry adds those
 * about revenge.
 */
#include "game/ground/connection/data/battle_log_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// Adds one for each set bit. The value 11, binary 1011, over two stages gives 1 destroyed platform
// (bit 0) and 2 active ones (bits 1 and 3). A count of zero or less gives 0, and stages from 16 on
// would count the first ones again.
int32_t PlatformDestroyedInfo::DestroyedPlatformCount(int32_t stageCount) const {
    int32_t count = 0;
    for (int32_t stage = 0; stage < stageCount; ++stage)
        count += PlatformDestroyed(stage);
    return count;
}

int32_t PlatformDestroyedInfo::ActivePlatformCount(int32_t stageCount) const {
    int32_t count = 0;
    for (int32_t stage = 0; stage < stageCount; ++stage)
        count += PlatformActive(stage);
    return count;
}

std::string PlatformDestroyedInfo::ToString() const {
    return Args("(PlatformDestroyedInfo){{ value={0} }}", _value);
}

void RevengeResult::Describe(Fields<RevengeResult>& f) {
    f("RevengedGold", &RevengeResult::RevengedGold);
    f("RevengedTechPoints", &RevengeResult::RevengedTechPoints);
    // The field is private, and its wire name starts in lower case, unlike the two above.
    f("revengedPlatforms", &RevengeResult::_revengedPlatforms);
}

void PVPLogMission::Describe(Fields<PVPLogMission>& f) {
    f("Enemy", &PVPLogMission::Enemy);
    f("Timestamp", &PVPLogMission::Timestamp);
    f("DestroyedPlatforms", &PVPLogMission::DestroyedPlatforms);
    f("RobbedGold", &PVPLogMission::RobbedGold);
    f("RobbedTechPoints", &PVPLogMission::RobbedTechPoints);
}

// Adds no fields to the base, and its text is headed PVPLogMission, so a log line does not show
// the derived class.
void PVPLogAttack::Describe(Fields<PVPLogAttack>& f) {
    f.With(TextForm{"(PVPLogMission) { enemy=$Enemy, timestamp=$Timestamp, destroyedPlatforms=$DestroyedPlatforms, "
                    "robbedGold=$RobbedGold, robbedTechPoints=$RobbedTechPoints}"});
    f.Base<PVPLogMission>();
}

// The text form leaves out RevengeResult, which is still described as a field below.
void PVPDefenceLogMission::Describe(Fields<PVPDefenceLogMission>& f) {
    f.With(TextForm{"(PVPDefenceLogMission) { enemy=$Enemy, timestamp=$Timestamp, maxRevengeTime=$MaxRevengeTime, "
                    "destroyedPlatforms=$DestroyedPlatforms, robbedGold=$RobbedGold, "
                    "robbedTechPoints=$RobbedTechPoints, flightId=$FlightId, revenged=$Revenged}"});
    f.Base<PVPLogMission>();
    f("RevengeResult", &PVPDefenceLogMission::RevengeResult);
    f("Revenged", &PVPDefenceLogMission::Revenged);
    f("FlightId", &PVPDefenceLogMission::FlightId);
    f("MaxRevengeTime", &PVPDefenceLogMission::MaxRevengeTime);
}

namespace {

// The log entries have no type ids: with ids for tags they are written as 0, which reads back as the
// declared class.
const WireTypes types = {
    WireScope::Data,
    Wire<PVPLogMission>(NoTypeId),
    Wire<PVPLogAttack>(NoTypeId),
    Wire<PVPDefenceLogMission>(NoTypeId),
};

// Unlike the log entries, this record has a type id, and it belongs to the events scope although a
// defence entry also holds one.
const WireTypes events = {WireScope::Events, Wire<RevengeResult>(3861903815)};

} // namespace
} // namespace corvane
