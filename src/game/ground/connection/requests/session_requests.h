/*
 * Declares the messages a client sends about its session, account, settings and tutorials.
 * Deriving from RequestBase<...> ties a request to the type of its answer, and the constructor
 * hands that base a RequestAction and, where it accepts one, the caller's Reply callback. Payload
 * fields are filled by the constructor, or set by the caller before sending, and Describe makes
 * them known by key. Callbacks, texts and arrays are taken by value and moved into place, so
 * passing a temporary avoids a needless copy.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/session_responses.h"
#include "game/ground/foundation/utils/time_utils.h"

#include <cmath>

namespace corvane {

// The first request on every socket. Its session id alone picks the account.
struct TarsilLoginRequest : RequestBase<LoginResponse>, ITarsilLoginRequest {
    struct EntryPoint {
        // A plain uint32_t here, whereas AppendEntryPointRequest and the requests after it hold a
        // SocialNetwork, so a value of that enum has to be converted before it is stored.
        uint32_t Type = 0;
        WireText UserId;

        static void Describe(Fields<EntryPoint>& f);
    };

    WireText sid;
    WireText language;
    WireText version;
    // Starts from an explicit empty vector, unlike ClientLoggingRequest::logs, which starts as a
    // default WireArray. Keep that in mind before making the two initialisers alike.
    WireArray<EntryPoint> entryPoints = std::vector<EntryPoint>();
    WireText udid;

    // Takes just the callback, so the caller must fill sid and the other fields before sending, or
    // they go out in their default state.
    explicit TarsilLoginRequest(Reply callback = {}) : RequestBase(RequestAction::Login, std::move(callback)) {}
    static void Describe(Fields<TarsilLoginRequest>& f);
};

// Asks for the server's time. It also keeps an idle connection alive, and tests one after a pause.
struct PingRequest : RequestBase<PingResponse> {
    explicit PingRequest(Reply callback = {}) : RequestBase(RequestAction::Ping, std::move(callback)) {}
    // Passes the ping by reference to the common helper, which adds SkipOnReconnect to the text.
    // The request has no payload of its own to show.
    std::string DebugText() const { return TextWithFlag(*this); }
};

struct ClientLoggingRequest : RequestBase<ClientLoggingResponse> {
    struct TagData {
        WireText Tag;
        WireText Data;

        static void Describe(Fields<TagData>& f);
    };

    WireArray<TagData> logs;

    // There is no callback parameter: the base gets an empty Reply, so a caller cannot ask through
    // this constructor to be told of the answer.
    explicit ClientLoggingRequest(WireArray<TagData> logs = {})
        : RequestBase(RequestAction::ClientLoggingRequest, {}), logs(std::move(logs)) {}
    static void Describe(Fields<ClientLoggingRequest>& f);
};

// The client never sends it.
struct ReconnectRequest : RequestBase<ReconnectResponse> {
    WireText sid;

    // In sid(std::move(sid)) the outer name is the member and the inner one the parameter. In a
    // constructor body the bare name would mean the parameter, which has been moved from by then.
    // The other constructors here that reuse member names follow the same rule.
    explicit ReconnectRequest(WireText sid = {}, Reply callback = {})
        : RequestBase(RequestAction::Reconnect, std::move(callback)), sid(std::move(sid)) {}
    static void Describe(Fields<ReconnectRequest>& f);
};

// Links a way of signing in to the account; with force, also one that another account has.
struct AppendEntryPointRequest : RequestBase<AppendEntryPointResponse> {
    // type and force have no initialisers of their own and rely on the defaults of the
    // constructor, which give a zero type and false. Another constructor would have to set them as
    // well.
    SocialNetwork type;
    WireText userId;
    bool force;

    explicit AppendEntryPointRequest(SocialNetwork type = {}, WireText userId = {}, bool force = {},
                                     Reply callback = {})
        : RequestBase(RequestAction::AppendEntryPointRequest, std::move(callback)),
          type(type),
          userId(std::move(userId)),
          force(force) {}
    static void Describe(Fields<AppendEntryPointRequest>& f);
};

struct ShowEntryPointsRequest : RequestBase<ShowEntryPointsResponse> {
    // Just the network goes out, with no user id, unlike the requests to append, remove or check
    // an entry point.
    SocialNetwork type;

    explicit ShowEntryPointsRequest(SocialNetwork type = {}, Reply callback = {})
        : RequestBase(RequestAction::ShowEntryPointsRequest, std::move(callback)), type(type) {}
    static void Describe(Fields<ShowEntryPointsRequest>& f);
};

struct RemoveEntryPointRequest : RequestBase<RemoveEntryPointResponse> {
    SocialNetwork type;
    WireText userId;

    explicit RemoveEntryPointRequest(SocialNetwork type = {}, WireText userId = {}, Reply callback = {})
        : RequestBase(RequestAction::RemoveEntryPointRequest, std::move(callback)),
          type(type),
          userId(std::move(userId)) {}
    static void Describe(Fields<RemoveEntryPointRequest>& f);
};

// Asks whose it is.
struct CheckEntryPointRequest : RequestBase<CheckEntryPointResponse> {
    SocialNetwork type;
    WireText userId;

    explicit CheckEntryPointRequest(SocialNetwork type = {}, WireText userId = {}, Reply callback = {})
        : RequestBase(RequestAction::CheckEntryPointRequest, std::move(callback)),
          type(type),
          userId(std::move(userId)) {}
    static void Describe(Fields<CheckEntryPointRequest>& f);
};

// The time is in Unix seconds.
struct CreateAccountDeletionRequest : RequestBase<CreateAccountDeletionResponse> {
    int64_t restoreExpire;
    int64_t ticketId;

    // Callers pass a DateTime, but the field holds the result of ToUnixTime. The conversion
    // happens once, here, so code that assigns restoreExpire afterwards must supply seconds
    // itself.
    explicit CreateAccountDeletionRequest(DateTime restoreExpire = TimeUtils::Epoch, int64_t ticketId = 0,
                                          Reply callback = {})
        : RequestBase(RequestAction::CreateAccountDeletionRequest, std::move(callback)),
          restoreExpire(TimeUtils::ToUnixTime(restoreExpire)),
          ticketId(ticketId) {}
    static void Describe(Fields<CreateAccountDeletionRequest>& f);
};

struct RemoveAccountDeletionRequest : RequestBase<RemoveAccountDeletionResponse> {
    int64_t ticketId;

    explicit RemoveAccountDeletionRequest(int64_t ticketId = {}, Reply callback = {})
        : RequestBase(RequestAction::RemoveAccountDeletionRequest, std::move(callback)), ticketId(ticketId) {}
    static void Describe(Fields<RemoveAccountDeletionRequest>& f);
};

struct UpdateChunkRequest : RequestBase<UpdateChunkResponse> {
    // Says which chunk the text in value belongs to, so the two must be set together; one request
    // carries one chunk.
    ChunkType chunk;
    WireText value;

    explicit UpdateChunkRequest(ChunkType chunk = {}, WireText value = {}, Reply callback = {})
        : RequestBase(RequestAction::UpdateChunkRequest, std::move(callback)), chunk(chunk), value(std::move(value)) {}
    static void Describe(Fields<UpdateChunkRequest>& f);
};

// In seconds.
struct UpdateLocalTimeRequest : RequestBase<UpdateLocalTimeResponse> {
    int32_t utcOffset;

    // floor rounds towards minus infinity, while the cast alone would round towards zero: an
    // offset of -12600.5 seconds becomes -12601, not -12600. Whole offsets stay exact, since a
    // float holds integers of this size without loss; UTC+5:30 gives 19800.
    explicit UpdateLocalTimeRequest(TimeSpan offset = {}, Reply callback = {})
        : RequestBase(RequestAction::UpdateLocalTimeRequest, std::move(callback)),
          utcOffset(static_cast<int32_t>(std::floor(static_cast<float>(offset.TotalSeconds())))) {}
    static void Describe(Fields<UpdateLocalTimeRequest>& f);
};

// The window is in minutes of the day.
struct SetNotificationSettingsRequest : RequestBase<SetNotificationSettingsResponse> {
    // 24 * 60. It is itself allowed as the end of the window, meaning the end of the day.
    static constexpr int32_t MinutesInDay = 1440;

    int32_t from;
    int32_t mask;
    int32_t to;

    // Limits the start from below and the end from above, so -30 and 1500 become 0 and 1440. The
    // two are not compared with each other: 1320 and 420 go out just as given. mask is passed on
    // unchanged. The limits apply during construction, not to later assignments to the fields.
    explicit SetNotificationSettingsRequest(int32_t from = 0, int32_t mask = 0, int32_t to = 0, Reply callback = {})
        : RequestBase(RequestAction::SetNotificationSettingsRequest, std::move(callback)),
          from(std::max(from, 0)),
          mask(mask),
          to(std::min(to, MinutesInDay)) {}
    static void Describe(Fields<SetNotificationSettingsRequest>& f);
};

// One event for the statistics.
struct CustomEventRequest : RequestBase<CustomEventResponse> {
    int32_t type;

    explicit CustomEventRequest(int32_t type = {}, Reply callback = {})
        : RequestBase(RequestAction::CustomEventRequest, std::move(callback)), type(type) {}
    static void Describe(Fields<CustomEventRequest>& f);
};

struct UnlockTutorialRequest : RequestBase<UnlockTutorialResponse> {
    // A ResourceId, whose default has Id 0, so in a default-built request tutorial.Valid() is
    // false; callers should pass a real id.
    ResourceId tutorial;
    int32_t level;

    explicit UnlockTutorialRequest(ResourceId tutorial = {}, int32_t level = {}, Reply callback = {})
        : RequestBase(RequestAction::UnlockTutorialRequest, std::move(callback)), tutorial(tutorial), level(level) {}
    static void Describe(Fields<UnlockTutorialRequest>& f);
};

struct CompleteTutorialStepRequest : RequestBase<CompleteTutorialStepResponse> {
    int16_t stage;
    int16_t step;
    int16_t eventType;

    // Mind the order of arguments: the event type comes first, so (2, 5, 1) means eventType 2,
    // stage 5 and step 1. The values are narrowed from int to int16_t and must lie between -32768
    // and 32767; 40000 would be stored as -25536.
    explicit CompleteTutorialStepRequest(int eventType = 0, int stage = 0, int step = 0, Reply callback = {})
        : RequestBase(RequestAction::CompleteTutorialStepRequest, std::move(callback)),
          stage(static_cast<int16_t>(stage)),
          step(static_cast<int16_t>(step)),
          eventType(static_cast<int16_t>(eventType)) {}
    static void Describe(Fields<CompleteTutorialStepRequest>& f);
};

struct SetNicknameRequest : RequestBase<SetNicknameResponse> {
    WireText nickname;

    explicit SetNicknameRequest(WireText nickname = {}, Reply callback = {})
        : RequestBase(RequestAction::SetNicknameRequest, std::move(callback)), nickname(std::move(nickname)) {}
    // Returns a reference to the member, so it is valid just as long as the request lives; copy
    // the text to keep it longer.
    const WireText& Nickname() const { return nickname; }
    static void Describe(Fields<SetNicknameRequest>& f);
};

struct SetAvatarRequest : RequestBase<SetAvatarResponse> {
    AvatarId avatar;

    explicit SetAvatarRequest(AvatarId avatar = {}, Reply callback = {})
        : RequestBase(RequestAction::SetAvatarRequest, std::move(callback)), avatar(avatar) {}
    // Returned by value, so unlike the result of Nickname() it can outlive the request.
    AvatarId Avatar() const { return avatar; }
    static void Describe(Fields<SetAvatarRequest>& f);
};

struct SetCountryRequest : RequestBase<SetCountryResponse> {
    CountryId country;

    explicit SetCountryRequest(CountryId country = {}, Reply callback = {})
        : RequestBase(RequestAction::SetCountryRequest, std::move(callback)), country(country) {}
    CountryId Country() const { return country; }
    static void Describe(Fields<SetCountryRequest>& f);
};

} // namespace corvane
