/*
 * Lays out the fields of the progress events and their nested payloads for the serializer, and
 * pairs each type with its wire number. Each event takes in the fields of EventResponse first and
 * then adds its own, while a nested payload lists only what belongs to it. JsonKey gives a dotted
 * path where the member sits elsewhere in the JSON than its name tells. The team-up points leave
 * this scheme: a pair of handwritten methods reads and writes them as JSON.
 */
#include "game/ground/connection/events/progress_events.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void CoreRewardTimeEventResponse::Describe(Fields<CoreRewardTimeEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &CoreRewardTimeEventResponse::Data);
}

void CoreRewardTimeEventResponse::CoreRewardTimeData::Describe(Fields<CoreRewardTimeData>& f) {
    f("LastCoreRewardTime", &CoreRewardTimeData::LastCoreRewardTime);
}

void TutorialLevelChangedEventResponse::Describe(Fields<TutorialLevelChangedEventResponse>& f) {
    f.Base<EventResponse>();
    // The path leads through the data object to its level, so the struct can hold a plain integer
    // without a nested payload type.
    f("NewLevel", &TutorialLevelChangedEventResponse::NewLevel).With(JsonKey{"data.level"});
}

void BattlePassScoresChangedEventResponse::Describe(Fields<BattlePassScoresChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &BattlePassScoresChangedEventResponse::Data).With(JsonKey{"data.battlePass"});
}

void QuestChangedEventResponse::Describe(Fields<QuestChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &QuestChangedEventResponse::Data).With(JsonKey{"data.quest"});
}

void RuleChangedEventResponse::Describe(Fields<RuleChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &RuleChangedEventResponse::Data).With(JsonKey{"data.data"});
}

void SyncGameEventActivatedEventResponse::Describe(Fields<SyncGameEventActivatedEventResponse>& f) {
    f.Base<EventResponse>();
    f("GameEvent", &SyncGameEventActivatedEventResponse::GameEvent).With(JsonKey{"data.gameEvent"});
    // Listed beside the game event rather than inside it: data.gameEvent and data.rewards are
    // siblings under data.
    f("rewardResponse", &SyncGameEventActivatedEventResponse::rewardResponse)
        .With(JsonKey{"data.rewards"})
        .With(JsonMode::NeverAbsent);
}

void GameBoardChangedEventResponse::Describe(Fields<GameBoardChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &GameBoardChangedEventResponse::Data).With(JsonKey{"data.gameBoard"});
}

void ModeChangedEventResponse::Describe(Fields<ModeChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &ModeChangedEventResponse::Data);
}

void ModeChangedEventResponse::ModeChangedData::Describe(Fields<ModeChangedData>& f) {
    f("Config", &ModeChangedData::Config);
    f("Expire", &ModeChangedData::Expire);
}

void ModePointChangedEventResponse::Describe(Fields<ModePointChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &ModePointChangedEventResponse::Data);
}

void ModePointChangedEventResponse::ModePointChangedData::Describe(Fields<ModePointChangedData>& f) {
    // The payload is itself a map point, so the fields of MapModePoint are taken in before Config
    // is added. Without this line only Config would be described.
    f.Base<ServerData::MapModePoint>();
    f("Config", &ModePointChangedData::Config);
}

void BonusShipsEventResponse::Describe(Fields<BonusShipsEventResponse>& f) {
    f.Base<EventResponse>();
    f("BonusShipsData", &BonusShipsEventResponse::BonusShipsData).With(JsonKey{"data.bonusShipsData"});
}

void UpdatePatrolPointRatingsEventResponse::Describe(Fields<UpdatePatrolPointRatingsEventResponse>& f) {
    f.Base<EventResponse>();
    f("Point", &UpdatePatrolPointRatingsEventResponse::Point).With(JsonKey{"data.point"});
    f("RatingPercent", &UpdatePatrolPointRatingsEventResponse::RatingPercent).With(JsonKey{"data.ratingPercent"});
}

void TeamUpModePointsChangedEventResponse::Describe(Fields<TeamUpModePointsChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("data", &TeamUpModePointsChangedEventResponse::data);
}

void TeamUpModePointsChangedEventResponse::ExtData::Describe(Fields<ExtData>& f) {
    f("modeId", &ExtData::modeId);
    // Keeps this member out of the JSON that is derived from the description, as ReadJson and
    // WriteJson below handle it there. The three must be changed together.
    f("teamUpModePoints", &ExtData::teamUpModePoints).With(GeneratedOnly());
}

void TeamUpModePointsChangedEventResponse::ExtData::ReadJson(JsonView json) {
    // The key is looked up in the payload's own object, not from the root of the event. The
    // parsing is that of GetTeamUpModePointsResponse, so the event and that response share one
    // format for the points.
    teamUpModePoints = GetTeamUpModePointsResponse::DeserializePoints(json["teamUpModePoints"]);
}

void TeamUpModePointsChangedEventResponse::ExtData::WriteJson(JsonBuilder json) const {
    // Mirrors ReadJson with the same key and the matching SerializePoints, so that what is written
    // here can be read back there.
    GetTeamUpModePointsResponse::SerializePoints(teamUpModePoints, json["teamUpModePoints"]);
}

namespace {

// Nothing here uses the table by name: constructing it during static initialization is what
// counts. A nested payload has an entry of its own beside its event, and a new type needs one too,
// with a number not yet in the list.
const WireTypes types = {
    WireScope::Events,
    Wire<CoreRewardTimeEventResponse>(66880117),
    Wire<CoreRewardTimeEventResponse::CoreRewardTimeData>(4092709288),
    Wire<TutorialLevelChangedEventResponse>(3691955896),
    Wire<BattlePassScoresChangedEventResponse>(2209296506),
    Wire<QuestChangedEventResponse>(1465971468),
    Wire<RuleChangedEventResponse>(1907965973),
    Wire<SyncGameEventActivatedEventResponse>(2439811884),
    Wire<GameBoardChangedEventResponse>(710232125),
    Wire<ModeChangedEventResponse>(467717601),
    Wire<ModeChangedEventResponse::ModeChangedData>(4191805959),
    Wire<ModePointChangedEventResponse>(1497153796),
    Wire<ModePointChangedEventResponse::ModePointChangedData>(1739905416),
    Wire<BonusShipsEventResponse>(2808745225),
    Wire<UpdatePatrolPointRatingsEventResponse>(340972304),
    Wire<TeamUpModePointsChangedEventResponse>(1874786464),
    Wire<TeamUpModePointsChangedEventResponse::ExtData>(4093484217),
};

} // namespace
} // namespace corvane
