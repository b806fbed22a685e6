/*
 * Names the fields of a flight's report and of the records nested in it, so that the wire layer
 * can write and read them. MissionResultData is the root: Overdrive and Boosters hold
 * UsedOverdrive, Enemies and Collectables hold ResultTagData, Quests holds ClientQuestInfo and
 * PlatformData holds PlatformInfo. KeptMissionResult stores the same report inside a JSON request
 * and reads it back at a later start.
 */
#include "game/ground/connection/data/mission_result_data.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void UsedOverdrive::Describe(Fields<UsedOverdrive>& f) {
    f("count", &UsedOverdrive::count);
    f("gameplayCount", &UsedOverdrive::gameplayCount);
    f("mateCount", &UsedOverdrive::mateCount);
}

void ResultTagData::Describe(Fields<ResultTagData>& f) {
    f("Tag", &ResultTagData::Tag);
    f("Count", &ResultTagData::Count);
}

void ClientQuestInfo::Describe(Fields<ClientQuestInfo>& f) {
    f("Quest", &ClientQuestInfo::Quest);
    f("Count", &ClientQuestInfo::Count);
}

void PlatformInfo::Describe(Fields<PlatformInfo>& f) {
    f("PlatformIndex", &PlatformInfo::PlatformIndex);
    // A platform that was not reached keeps 9999 here, because 0 already means the first one
    // reached, with no other complete.
    f("PickIndex", &PlatformInfo::PickIndex);
    f("AutoPick", &PlatformInfo::AutoPick);
    f("DeathCount", &PlatformInfo::DeathCount);
    f("RespawnCount", &PlatformInfo::RespawnCount);
    f("Completed", &PlatformInfo::Completed);
    f("Locked", &PlatformInfo::Locked);
    f("TurretKillCount", &PlatformInfo::TurretKillCount);
    f("TurretCount", &PlatformInfo::TurretCount);
    f("PlatformTime", &PlatformInfo::PlatformTime);
    f("Passed", &PlatformInfo::Passed).With(GeneratedOnly());
    // The text leaves out Locked, the turret counts and the time, so two slots that differ just in
    // those print alike.
    f.With(TextForm{"(PlatformInfo) { platformIndex=$PlatformIndex pickIndex=$PickIndex autoPick=$AutoPick "
                    "deathCount=$DeathCount respawnCount=$RespawnCount completed=$Completed passed=$Passed}"});
}

// The plain JSON form names the ship's gear score before the carrier's.
void MissionResultData::Describe(Fields<MissionResultData>& f) {
    f("Coins", &MissionResultData::Coins);
    f("TechCoins", &MissionResultData::TechCoins);
    f("Distance", &MissionResultData::Distance);
    // KeptMissionResult matches a kept report to its battle by this number, and does not keep a
    // report whose flight is 0.
    f("Flight", &MissionResultData::Flight);
    f("IsVictory", &MissionResultData::IsVictory);
    f("CoopStatus", &MissionResultData::CoopStatus);
    f("Rewards", &MissionResultData::Rewards);
    f("Boosters", &MissionResultData::Boosters);
    f("Overdrive", &MissionResultData::Overdrive);
    f("Enemies", &MissionResultData::Enemies);
    f("Collectables", &MissionResultData::Collectables);
    f("Spawns", &MissionResultData::Spawns);
    f("Kills", &MissionResultData::Kills);
    f("Damages", &MissionResultData::Damages);
    f("Heal", &MissionResultData::Heal);
    f("PlayerDamage", &MissionResultData::PlayerDamage);
    f("Deaths", &MissionResultData::Deaths);
    // The other arrays start out empty, while this one starts out absent, which tells a flight
    // without a carrier from one with a carrier. Its elements are optional too, so a reader has to
    // check each entry.
    f("PlatformData", &MissionResultData::PlatformData);
    f("Slots", &MissionResultData::Slots);
    f("LocalShips", &MissionResultData::LocalShips);
    f("RemoteSlots", &MissionResultData::RemoteSlots);
    f("CustomCounters", &MissionResultData::CustomCounters);
    f("RemoteShips", &MissionResultData::RemoteShips);
    f("ShipGearScore", &MissionResultData::ShipGearScore);
    f("CarrierGearScore", &MissionResultData::CarrierGearScore);
    f("Scores", &MissionResultData::Scores);
    f("Quests", &MissionResultData::Quests);
}

namespace {

// These records are registered with NoTypeId, unlike the numbered ones of the mode points.
const WireTypes types = {
    WireScope::Data,
    Wire<MissionResultData>(NoTypeId),
    Wire<UsedOverdrive>(NoTypeId),
    Wire<ResultTagData>(NoTypeId),
    Wire<ClientQuestInfo>(NoTypeId),
    Wire<PlatformInfo>(NoTypeId),
};

} // namespace
} // namespace corvane
