/*
 * Lists the fields of the records on map points, modes, quests, events, dice boards and co-op
 * games for the serializer. Names given to f() are the default everywhere; JsonKey replaces one in
 * JSON, and TextForm lays out the debug text by $name. Mode and ClientMoveResult hold their
 * elements through Ptr, so an element may be of a type derived from the one named there.
 */
#include "game/ground/connection/data/model/progress_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane::server_data {

// Covers the fields that all points share. A derived record has to bring these in as its base.
void MapModePoint::Describe(Fields<MapModePoint>& f) {
    f("number", &MapModePoint::number);
    f("count", &MapModePoint::count);
    f("challengeCount", &MapModePoint::challengeCount);
    f("complexity", &MapModePoint::complexity);
    f("distance", &MapModePoint::distance);
    f("coins", &MapModePoint::coins);
    f("kills", &MapModePoint::kills);
    f("damages", &MapModePoint::damages);
}

void Mode::Describe(Fields<Mode>& f) {
    f("config", &Mode::config);
    f("points", &Mode::points).With(JsonMode::AsArray);
    // JSON spells this key with a small first letter, unlike the member. The text form below
    // leaves the time out.
    f("GenerateTime", &Mode::GenerateTime).With(JsonKey{"generateTime"});
    f.With(TextForm{"(Mode){ config=$config, points=[$points] }"});
}

void Quest::Describe(Fields<Quest>& f) {
    f("Config", &Quest::Config);
    f("Count", &Quest::Count);
    f("Expire", &Quest::Expire);
    f("EventTime", &Quest::EventTime);
    f("Completed", &Quest::Completed);
    // The text says "ServerQuest" although the type is Quest, so search logs for that word.
    f.With(TextForm{
        "(ServerQuest){ config=$Config, count=$Count, expire=$Expire, eventTime=$EventTime, completed=$Completed }"});
}

void SyncGameEvent::Describe(Fields<SyncGameEvent>& f) {
    f("eventResId", &SyncGameEvent::eventResId);
    f("activationTime", &SyncGameEvent::activationTime);
}

void PlayerGameBoard::Describe(Fields<PlayerGameBoard>& f) {
    f("Config", &PlayerGameBoard::Config);
    f("Created", &PlayerGameBoard::Created);
    f("Track", &PlayerGameBoard::Track);
    // The record holds no battle pass, so "battlePass=" is fixed text that no value follows.
    f.With(TextForm{"(PlayerGameBoard){ config=$Config, created=$Created, battlePass=, track=[$Track] }"});
}

void ClientMoveResult::Describe(Fields<ClientMoveResult>& f) {
    f("Number", &ClientMoveResult::Number);
    f("Results", &ClientMoveResult::Results);
    f.With(TextForm{"(ClientMoveResult){ number=$Number, results=[$Results] }"});
}

void Coop::Describe(Fields<Coop>& f) {
    // In JSON the id goes under "coop", and the debug text uses the same label. The placeholder
    // must still be $id, since it refers to the field name.
    f("id", &Coop::id).With(JsonKey{"coop"});
    f("mode", &Coop::mode);
    f("point", &Coop::point);
    f("complexity", &Coop::complexity);
    f("starter", &Coop::starter);
    f("starterInfo", &Coop::starterInfo);
    f("assistantInfo", &Coop::assistantInfo);
    f("CarrierMission", &Coop::CarrierMission);
    f("RealMissionInfo", &Coop::RealMissionInfo);
    f("expire", &Coop::expire);
    f("coopType", &Coop::coopType);
    // The value labelled "carrierOwner" is CarrierMission. Neither starterInfo, assistantInfo nor
    // coopType is printed, so a log line does not show whether the player records were there.
    f.With(TextForm{"(Coop){ coop=$id, mode=$mode, point=$point, complexity=$complexity, starter=$starter, "
                    "carrierOwner=$CarrierMission, realMissionInfo=$RealMissionInfo, expire=$expire }"});
}

namespace {

const WireTypes types = {
    WireScope::InServerData,           Wire<MapModePoint>(2644997195),  Wire<Mode>(1468599509),
    Wire<Quest>(3996850442),           Wire<SyncGameEvent>(3778618028), Wire<PlayerGameBoard>(3042692994),
    Wire<ClientMoveResult>(646852214), Wire<Coop>(3626321589),
};

} // namespace
} // namespace corvane::server_data
