/*
 * Lays out the answers about login, connection, entry points and the player's account, and
 * registers them with their numbers. As with the other answers, RequestResponse comes first and
 * the type's own payload after it. What differs most is where the payload sits in JSON: some
 * fields have no explicit key, others a single top-level name, and others a dotted path. Check the
 * path of the answer at hand before copying a line from its neighbour.
 */
#include "game/ground/connection/responses/session_responses.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void LoginResponse::Describe(Fields<LoginResponse>& f) {
    f.Base<RequestResponse>();
    // No JsonKey is given for the payload here or in PingResponse.
    f("Response", &LoginResponse::Response);
}

void LoginResponse::Data::Describe(Fields<Data>& f) {
    f("Model", &Data::Model);
    f("Sid", &Data::Sid);
}

void PingResponse::Describe(Fields<PingResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &PingResponse::Response);
}

void PingResponse::Data::Describe(Fields<Data>& f) {
    f("Ts", &Data::Ts);
}

void ReconnectResponse::Describe(Fields<ReconnectResponse>& f) {
    f.Base<RequestResponse>();
    // The key has a single step, so the record is the outer response object itself and not a
    // second response within it.
    f("ResponseData", &ReconnectResponse::ResponseData).With(JsonKey{"response"});
}

void ReconnectResponse::Response::Describe(Fields<Response>& f) {
    f("NeedReloadModel", &Response::NeedReloadModel);
    f("Sid", &Response::Sid);
    // The JSON name is spelled out in lowercase for this field, while its two neighbours go
    // without a key.
    f("UID", &Response::UID).With(JsonKey{"uid"});
}

void AppendEntryPointResponse::Describe(Fields<AppendEntryPointResponse>& f) {
    f.Base<RequestResponse>();
    // This path ends at a Data record, and Uid is a field inside it.
    f("response", &AppendEntryPointResponse::response).With(JsonKey{"response.response"});
}

void AppendEntryPointResponse::Data::Describe(Fields<Data>& f) {
    f("Uid", &Data::Uid);
}

void CheckEntryPointResponse::Describe(Fields<CheckEntryPointResponse>& f) {
    f.Base<RequestResponse>();
    // Here uid is read directly from the outer response object, one level higher than in
    // AppendEntryPointResponse, which wraps it in Data.
    f("Uid", &CheckEntryPointResponse::Uid).With(JsonKey{"response.uid"});
}

void ShowEntryPointsResponse::Describe(Fields<ShowEntryPointsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &ShowEntryPointsResponse::Response).With(JsonKey{"response.response"});
}

void ShowEntryPointsResponse::Data::Describe(Fields<Data>& f) {
    f("Type", &Data::Type);
    f("UserId", &Data::UserId);
}

void SetNicknameResponse::Describe(Fields<SetNicknameResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &SetNicknameResponse::Response).With(JsonKey{"response.response"});
}

void PlayerUpgradeResponse::Describe(Fields<PlayerUpgradeResponse>& f) {
    f.Base<RequestResponse>();
    // The payload lies under data at the top of the answer, beside response and not inside it.
    f("Response", &PlayerUpgradeResponse::Response).With(JsonKey{"data"});
}

void PlayerUpgradeResponse::Data::Describe(Fields<Data>& f) {
    f("Experience", &Data::Experience);
    f("Level", &Data::Level);
}

void CheatAccountResponse::Describe(Fields<CheatAccountResponse>& f) {
    f.Base<RequestResponse>();
    // Also named data, but one level deeper than in PlayerUpgradeResponse: it sits within the
    // response object.
    f("data", &CheatAccountResponse::data).With(JsonKey{"response.data"});
}

namespace {

// Holds the described answers, their nested records and further answers that are only paired with
// a number here, such as SetAvatarResponse. ReconnectResponse::Response is a nested record despite
// its name, and is listed next to the answer that contains it.
const WireTypes types = {
    WireScope::Responses,
    Wire<LoginResponse>(2119036914),
    Wire<LoginResponse::Data>(1070271353),
    Wire<PingResponse>(2053644935),
    Wire<PingResponse::Data>(1404721360),
    Wire<ReconnectResponse>(1892869555),
    Wire<ReconnectResponse::Response>(3454541280),
    Wire<AppendEntryPointResponse>(4509720),
    Wire<AppendEntryPointResponse::Data>(3496167369),
    Wire<CheckEntryPointResponse>(1185700996),
    Wire<ShowEntryPointsResponse>(2981498557),
    Wire<ShowEntryPointsResponse::Data>(3469535388),
    Wire<SetNicknameResponse>(2190070693),
    Wire<PlayerUpgradeResponse>(1977530297),
    Wire<PlayerUpgradeResponse::Data>(2724007120),
    Wire<CheatAccountResponse>(1897500726),
    Wire<RemoveEntryPointResponse>(1820103118),
    Wire<CreateAccountDeletionResponse>(1922651901),
    Wire<RemoveAccountDeletionResponse>(223330613),
    Wire<ClientLoggingResponse>(2782007967),
    Wire<UpdateLocalTimeResponse>(4244605587),
    Wire<UpdateChunkResponse>(4013501169),
    Wire<UnlockTutorialResponse>(1616522981),
    Wire<CompleteTutorialStepResponse>(2583357498),
    Wire<SetAvatarResponse>(4265399555),
    Wire<SetCountryResponse>(666729093),
    Wire<SetNotificationSettingsResponse>(3689759360),
    Wire<CustomEventResponse>(4229542987),
};

} // namespace
} // namespace corvane
