/*
 * Maps the fields of the session requests to the keys they carry in a message and gives the
 * request types their numbers. A Describe method for a request first takes in the common part with
 * Base<IRequest>(), then pairs a key with a member pointer. Records nested in a request have no
 * such base and list just their own fields. The table at the end ties the C++ types to numbers
 * under WireScope::Requests. A new field therefore needs a member in the header and an entry in
 * Describe, and a new type also needs a line in the table.
 */
#include "game/ground/connection/requests/session_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void TarsilLoginRequest::Describe(Fields<TarsilLoginRequest>& f) {
    f.Base<IRequest>();
    f("sid", &TarsilLoginRequest::sid);
    f("language", &TarsilLoginRequest::language);
    f("version", &TarsilLoginRequest::version);
    f("entryPoints", &TarsilLoginRequest::entryPoints);
    f("udid", &TarsilLoginRequest::udid);
}

void TarsilLoginRequest::EntryPoint::Describe(Fields<EntryPoint>& f) {
    // The keys are capitalised in this record, unlike those of the requests around it: UserId
    // here, but userId in AppendEntryPointRequest. They are plain string literals, so renaming a
    // member leaves its key alone, while changing the case of a literal changes the key.
    f("Type", &EntryPoint::Type);
    f("UserId", &EntryPoint::UserId);
}

// PingRequest::DebugText passes itself here to get the flag into its text. The doubled braces in
// the format come out as single ones, so a request value printed as 7 gives the type name in
// parentheses followed by { request=7, and then the flag.
std::string TextWithFlag(const IRequest& request) {
    return Args("({0}){{ request={1}, SkipOnReconnect={2} }}", TypeName(typeid(request)), request.request,
                request.SkipOnReconnect);
}

void ClientLoggingRequest::Describe(Fields<ClientLoggingRequest>& f) {
    f.Base<IRequest>();
    f("logs", &ClientLoggingRequest::logs);
}

void ClientLoggingRequest::TagData::Describe(Fields<TagData>& f) {
    // $Tag and $Data refer to the keys given to f below, so a renamed key must be changed in this
    // pattern too. The lower-case words are just text for the reader.
    f.With(TextForm{"{ tag=$Tag, data=$Data }"});
    f("Tag", &TagData::Tag);
    f("Data", &TagData::Data);
}

void ReconnectRequest::Describe(Fields<ReconnectRequest>& f) {
    f.Base<IRequest>();
    f("sid", &ReconnectRequest::sid);
}

void AppendEntryPointRequest::Describe(Fields<AppendEntryPointRequest>& f) {
    f.Base<IRequest>();
    f("type", &AppendEntryPointRequest::type);
    f("userId", &AppendEntryPointRequest::userId);
    f("force", &AppendEntryPointRequest::force);
}

void ShowEntryPointsRequest::Describe(Fields<ShowEntryPointsRequest>& f) {
    f.Base<IRequest>();
    f("type", &ShowEntryPointsRequest::type);
}

void RemoveEntryPointRequest::Describe(Fields<RemoveEntryPointRequest>& f) {
    f.Base<IRequest>();
    f("type", &RemoveEntryPointRequest::type);
    f("userId", &RemoveEntryPointRequest::userId);
}

void CheckEntryPointRequest::Describe(Fields<CheckEntryPointRequest>& f) {
    f.Base<IRequest>();
    f("type", &CheckEntryPointRequest::type);
    f("userId", &CheckEntryPointRequest::userId);
}

void CreateAccountDeletionRequest::Describe(Fields<CreateAccountDeletionRequest>& f) {
    f.Base<IRequest>();
    // Already a count of seconds: the constructor has converted the DateTime, so this entry needs
    // no time handling.
    f("restoreExpire", &CreateAccountDeletionRequest::restoreExpire);
    f("ticketId", &CreateAccountDeletionRequest::ticketId);
}

void RemoveAccountDeletionRequest::Describe(Fields<RemoveAccountDeletionRequest>& f) {
    f.Base<IRequest>();
    f("ticketId", &RemoveAccountDeletionRequest::ticketId);
}

void UpdateChunkRequest::Describe(Fields<UpdateChunkRequest>& f) {
    f.Base<IRequest>();
    f("chunk", &UpdateChunkRequest::chunk);
    f("value", &UpdateChunkRequest::value);
}

void UpdateLocalTimeRequest::Describe(Fields<UpdateLocalTimeRequest>& f) {
    f.Base<IRequest>();
    f("utcOffset", &UpdateLocalTimeRequest::utcOffset);
}

void SetNotificationSettingsRequest::Describe(Fields<SetNotificationSettingsRequest>& f) {
    // The pattern also uses $request, which none of the three entries below provides; it depends
    // on the fields that Base<IRequest>() brings in.
    f.With(TextForm{"(SetNotificationSettings){ request=$request, from=$from, mask=$mask, to=$to }"});
    f.Base<IRequest>();
    f("from", &SetNotificationSettingsRequest::from);
    f("mask", &SetNotificationSettingsRequest::mask);
    f("to", &SetNotificationSettingsRequest::to);
}

void CustomEventRequest::Describe(Fields<CustomEventRequest>& f) {
    f.Base<IRequest>();
    f("type", &CustomEventRequest::type);
}

void UnlockTutorialRequest::Describe(Fields<UnlockTutorialRequest>& f) {
    f.Base<IRequest>();
    f("tutorial", &UnlockTutorialRequest::tutorial);
    f("level", &UnlockTutorialRequest::level);
}

void CompleteTutorialStepRequest::Describe(Fields<CompleteTutorialStepRequest>& f) {
    f.Base<IRequest>();
    // The constructor takes eventType first, but here stage and step come before it, as in the
    // struct.
    f("stage", &CompleteTutorialStepRequest::stage);
    f("step", &CompleteTutorialStepRequest::step);
    f("eventType", &CompleteTutorialStepRequest::eventType);
}

void SetNicknameRequest::Describe(Fields<SetNicknameRequest>& f) {
    f.Base<IRequest>();
    f("nickname", &SetNicknameRequest::nickname);
}

void SetAvatarRequest::Describe(Fields<SetAvatarRequest>& f) {
    f.Base<IRequest>();
    f("avatar", &SetAvatarRequest::avatar);
}

void SetCountryRequest::Describe(Fields<SetCountryRequest>& f) {
    f.Base<IRequest>();
    f("country", &SetCountryRequest::country);
}

namespace {

// Constructed by static initialisation, not by a call. The unnamed namespace lets other source
// files have their own table called types. PingRequest is listed although it has no Describe of
// its own, since it adds no fields. Nested records such as EntryPoint and TagData need their own
// lines. Several numbers exceed 2147483647, so they do not fit in int32_t.
const WireTypes types = {
    WireScope::Requests,
    Wire<TarsilLoginRequest>(1666512586),
    Wire<TarsilLoginRequest::EntryPoint>(2300860078),
    Wire<PingRequest>(2940311636),
    Wire<ClientLoggingRequest>(3506272908),
    Wire<ClientLoggingRequest::TagData>(3170624931),
    Wire<ReconnectRequest>(1658326978),
    Wire<AppendEntryPointRequest>(3694823336),
    Wire<ShowEntryPointsRequest>(808654920),
    Wire<RemoveEntryPointRequest>(2092833855),
    Wire<CheckEntryPointRequest>(3540431129),
    Wire<CreateAccountDeletionRequest>(1753946027),
    Wire<RemoveAccountDeletionRequest>(1517588715),
    Wire<UpdateChunkRequest>(1119151470),
    Wire<UpdateLocalTimeRequest>(1308580984),
    Wire<SetNotificationSettingsRequest>(3176823121),
    Wire<CustomEventRequest>(3064132384),
    Wire<UnlockTutorialRequest>(1690612406),
    Wire<CompleteTutorialStepRequest>(3515631696),
    Wire<SetNicknameRequest>(3035628105),
    Wire<SetAvatarRequest>(410286370),
    Wire<SetCountryRequest>(2884701531),
};

} // namespace
} // namespace corvane
