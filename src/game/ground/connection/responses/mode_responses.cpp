/*
 * Lays out and registers the answers of the challenge, helper, team-up, universal-event and
 * game-board modes. Most fields are bound by name and JSON path in Describe alone. Two payloads
 * need handwritten JSON code: the helper list, which arrives in one of two shapes, and the team-up
 * timetable, whose keys are times turned into text. For those, ReadJson brings the JSON into the
 * ordinary members and WriteJson produces it again, so a change to one side has to be matched in
 * the other.
 */
#include "game/ground/connection/responses/mode_responses.h"

#include "base/numbers.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {

void GetChallengeInfoResponse::Describe(Fields<GetChallengeInfoResponse>& f) {
    f.Base<RequestResponse>();
    // The path leads to a ResponseData record, whose two slot lists and expiry time are described
    // separately below.
    f("Response", &GetChallengeInfoResponse::Response).With(JsonKey{"response.response"});
}

void GetChallengeInfoResponse::ResponseData::Describe(Fields<ResponseData>& f) {
    f("CurrentList", &ResponseData::CurrentList);
    f("Expire", &ResponseData::Expire);
    f("NextList", &ResponseData::NextList);
}

void GetChallengeInfoResponse::Data::Describe(Fields<Data>& f) {
    f("Point", &Data::Point);
    f("Ship", &Data::Ship);
}

void RerollChallengeShipResponse::Describe(Fields<RerollChallengeShipResponse>& f) {
    f.Base<RequestResponse>();
    // Both fields are taken straight from the outer response object, so there is no record between
    // the answer and its list.
    f("NextDay", &RerollChallengeShipResponse::NextDay).With(JsonKey{"response.nextDay"});
    f("ShipsList", &RerollChallengeShipResponse::ShipsList).With(JsonKey{"response.shipsList"});
}

void RerollChallengeShipResponse::Data::Describe(Fields<Data>& f) {
    // Same fields as the challenge info slots, but a type of its own with its own entry in the
    // types list.
    f("Point", &Data::Point);
    f("Ship", &Data::Ship);
}

void GetHelpersByConditionsResponse::Describe(Fields<GetHelpersByConditionsResponse>& f) {
    f.Base<RequestResponse>();
    // Neither field has a JSON key here; ReadJson and WriteJson below name the path
    // response.oldResponse themselves.
    f("Response", &GetHelpersByConditionsResponse::Response).With(GeneratedOnly());
    f("oldResponse", &GetHelpersByConditionsResponse::oldResponse).With(GeneratedOnly());
}

void GetHelpersByConditionsResponse::PlayerHelper::Describe(Fields<PlayerHelper>& f) {
    f("Id", &PlayerHelper::Id);
    f("Status", &PlayerHelper::Status);
}

void GetModeUsedShipsResponse::Describe(Fields<GetModeUsedShipsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetModeUsedShipsResponse::Response).With(JsonKey{"response.response"});
}

void GetModeUsedShipsResponse::Data::Describe(Fields<Data>& f) {
    f("Ships", &Data::Ships);
}

void GetTeamUpModePointsResponse::Describe(Fields<GetTeamUpModePointsResponse>& f) {
    f.Base<RequestResponse>();
    // The path ends in responseData, and ExtData::ReadJson then looks for teamUpModePoints inside
    // that object.
    f("ResponseData", &GetTeamUpModePointsResponse::ResponseData).With(JsonKey{"response.responseData"});
}

void GetTeamUpModePointsResponse::ExtData::Describe(Fields<ExtData>& f) {
    // The timetable's JSON form is handled in ExtData::ReadJson and ExtData::WriteJson, because
    // its object keys must be converted to times.
    f("TeamUpModePoints", &ExtData::TeamUpModePoints).With(GeneratedOnly());
}

void GetTeamUpModePointsResponse::TeamUpComplexityPoint::Describe(Fields<TeamUpComplexityPoint>& f) {
    f("complexity", &TeamUpComplexityPoint::complexity);
    f("point", &TeamUpComplexityPoint::point);
}

void GetTeamUpModePointsResponse::TeamUpPoint::Describe(Fields<TeamUpPoint>& f) {
    f("modeId", &TeamUpPoint::modeId);
    f("number", &TeamUpPoint::number);
}

void RerollBonusShipsResponse::Describe(Fields<RerollBonusShipsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &RerollBonusShipsResponse::Response).With(JsonKey{"response.response"});
}

void RerollPointBonusShipsResponse::Describe(Fields<RerollPointBonusShipsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &RerollPointBonusShipsResponse::Response).With(JsonKey{"response.response"});
}

void GetUniversalEventModeInfoResponse::Describe(Fields<GetUniversalEventModeInfoResponse>& f) {
    f.Base<RequestResponse>();
    // These three paths are repeated in ResetUniversalEventModeResponse, so keep both places in
    // step.
    f("GenerateTime", &GetUniversalEventModeInfoResponse::GenerateTime).With(JsonKey{"response.generateTime"});
    f("Modifiers", &GetUniversalEventModeInfoResponse::Modifiers).With(JsonKey{"response.modifiers"});
    f("Points", &GetUniversalEventModeInfoResponse::Points).With(JsonKey{"response.points"});
}

void ResetUniversalEventModeResponse::Describe(Fields<ResetUniversalEventModeResponse>& f) {
    f.Base<RequestResponse>();
    f("GenerateTime", &ResetUniversalEventModeResponse::GenerateTime).With(JsonKey{"response.generateTime"});
    f("Modifiers", &ResetUniversalEventModeResponse::Modifiers).With(JsonKey{"response.modifiers"});
    f("Points", &ResetUniversalEventModeResponse::Points).With(JsonKey{"response.points"});
}

void GetUniversalEventModifiersResponse::Describe(Fields<GetUniversalEventModifiersResponse>& f) {
    f.Base<RequestResponse>();
    // This and the three answers that follow give their payload no JsonKey, unlike the combined
    // mode answers above.
    f("Response", &GetUniversalEventModifiersResponse::Response);
}

void ResetUniversalEventModifiersResponse::Describe(Fields<ResetUniversalEventModifiersResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &ResetUniversalEventModifiersResponse::Response);
}

void GetUniversalEventPointsResponse::Describe(Fields<GetUniversalEventPointsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetUniversalEventPointsResponse::Response);
}

void ResetUniversalEventPointsResponse::Describe(Fields<ResetUniversalEventPointsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &ResetUniversalEventPointsResponse::Response);
}

void RollGameBoardResponse::Describe(Fields<RollGameBoardResponse>& f) {
    f.Base<RequestResponse>();
    f("CubeNumber", &RollGameBoardResponse::CubeNumber).With(JsonKey{"response.cubeNumber"});
    // Two options are chained on one field: the path, and a JSON mode that CubeNumber does not
    // have.
    f("Results", &RollGameBoardResponse::Results).With(JsonKey{"response.results"}).With(JsonMode::AsArray);
}

// The server sends either records or plain ids, which then all count as ready.
void GetHelpersByConditionsResponse::ReadJson(JsonView json) {
    // Despite its name, the key oldResponse may hold either shape, so both are looked for in this
    // one place.
    const JsonView helpers = json.Find("response.oldResponse");
    // Makes the list present but empty before anything can return early, so a missing, non-array
    // or empty value leaves no helpers and not an absent list.
    Response.emplace();
    // The size test also guards the look at element 0 below.
    if (!helpers.IsArray() || helpers.Size() == 0)
        return;
    // The first element decides for the whole array: if it is an object, all elements are read as
    // PlayerHelper records and oldResponse is left untouched.
    if (helpers.At(0).IsObject())
        return helpers.Read(Response);
    helpers.Read(oldResponse);
    // For example, the ids 17 and 42 become the records 17 Ready and 42 Ready, so callers can work
    // from Response whichever shape arrived.
    for (const int32_t id : *oldResponse)
        Response->push_back({id, HelperStatus::Ready});
}

void GetHelpersByConditionsResponse::WriteJson(JsonBuilder json) const {
    // Records are written even if plain ids were received, and ReadJson accepts them under the
    // same key. The oldResponse member is not written.
    json["response"]["oldResponse"].Write(Response);
}

// Turns an object of time keys and point lists into a Timetable. Anything other than an object
// gives an empty table, since the loop condition fails at once.
GetTeamUpModePointsResponse::Timetable GetTeamUpModePointsResponse::DeserializePoints(JsonView json) {
    Timetable points;
    for (size_t i = 0; json.IsObject() && i < json.Size(); ++i) {
        // The key 86400 becomes the time one day after the Unix epoch. Text that does not parse as
        // a number counts as 0.
        const DateTime until = TimeUtils::FromUnixTime(TryParse<int64_t>(json.KeyAt(i)).value_or(0));
        // The array test comes before Add, so a value of another type leaves no entry. Add inserts
        // an empty list and Read fills it in place; an empty array therefore still keeps its time
        // in the table.
        if (json.At(i).IsArray())
            json.At(i).Read(points.Add(until, {}));
    }
    return points;
}

// The inverse of DeserializePoints: each time goes back to Unix seconds and then to text, as
// object keys must be strings.
void GetTeamUpModePointsResponse::SerializePoints(const std::optional<Timetable>& points, JsonBuilder json) {
    // An absent table is treated as an empty one, so neither writes an entry.
    for (const auto& [until, offered] : OrEmpty(points))
        json[std::to_string(TimeUtils::ToUnixTime(until))].Write(offered);
}

void GetTeamUpModePointsResponse::ExtData::ReadJson(JsonView json) {
    // The result is assigned in every case, so after a JSON read the optional is set, if only to
    // an empty table.
    TeamUpModePoints = DeserializePoints(json["teamUpModePoints"]);
}

void GetTeamUpModePointsResponse::ExtData::WriteJson(JsonBuilder json) const {
    SerializePoints(TeamUpModePoints, json["teamUpModePoints"]);
}

namespace {

// RollGameBoardCheatResponse has no Describe of its own and shares the roll layout, but it still
// needs its own number.
const WireTypes types = {
    WireScope::Responses,
    Wire<GetChallengeInfoResponse>(2915506210),
    Wire<GetChallengeInfoResponse::ResponseData>(3271617459),
    Wire<GetChallengeInfoResponse::Data>(2738358532),
    Wire<RerollChallengeShipResponse>(585695787),
    Wire<RerollChallengeShipResponse::Data>(39461303),
    Wire<GetHelpersByConditionsResponse>(2753906029),
    Wire<GetHelpersByConditionsResponse::PlayerHelper>(2355336273),
    Wire<GetModeUsedShipsResponse>(3590551188),
    Wire<GetModeUsedShipsResponse::Data>(947909251),
    Wire<GetTeamUpModePointsResponse>(526843422),
    Wire<GetTeamUpModePointsResponse::ExtData>(695488244),
    Wire<GetTeamUpModePointsResponse::TeamUpComplexityPoint>(3724827728),
    Wire<GetTeamUpModePointsResponse::TeamUpPoint>(1096585921),
    Wire<RerollBonusShipsResponse>(2357822081),
    Wire<RerollPointBonusShipsResponse>(802350926),
    Wire<GetUniversalEventModeInfoResponse>(3730192073),
    Wire<ResetUniversalEventModeResponse>(1295374373),
    Wire<GetUniversalEventModifiersResponse>(3032072318),
    Wire<ResetUniversalEventModifiersResponse>(1305914087),
    Wire<GetUniversalEventPointsResponse>(4086638037),
    Wire<ResetUniversalEventPointsResponse>(1363950882),
    Wire<RollGameBoardResponse>(2446554781),
    Wire<RollGameBoardCheatResponse>(3488939305),
};

} // namespace
} // namespace corvane
