/*
 * These are the shapes of the server's answers about the session, the account and its entry
 * points. Where an answer has a payload, it keeps it in a member beside what it inherits from
 * RequestResponse, and a static Describe lists that member for the serializers, which fill it in.
 * Payloads made of several values are mostly a nested struct with a Describe of its own. Code that
 * handles an answer has to allow for a payload that never came: an empty optional, an empty array
 * or a default value.
 */
#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/protocol/response.h"
#include "game/ground/services/social_network.h"

namespace corvane {

// Model() is null when there is no payload, and also when the payload came without a model, so a
// caller can't tell the two apart through ILoginResponse.
struct LoginResponse : RequestResponse, ILoginResponse {
    struct Data {
        Ptr<ServerData> Model;
        WireText Sid;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    static void Describe(Fields<LoginResponse>& f);
    Ptr<IModelData> Model() const override { return Response ? Response->Model : nullptr; }
};

// The server's clock, in UTC.
struct PingResponse : RequestResponse {
    struct Data {
        DateTime Ts;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    static void Describe(Fields<PingResponse>& f);
};

struct ReconnectResponse : RequestResponse {
    // The nested type has taken the name Response here, so the member that holds it has to be
    // called something else.
    struct Response {
        bool NeedReloadModel = false;
        WireText Sid;
        int32_t UID = 0;

        static void Describe(Fields<Response>& f);
    };

    std::optional<Response> ResponseData;

    static void Describe(Fields<ReconnectResponse>& f);
};

// Says whose the entry point is now.
struct AppendEntryPointResponse : RequestResponse {
    struct Data {
        int32_t Uid = 0;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> response;

    static void Describe(Fields<AppendEntryPointResponse>& f);
    // Gives 0 both for a missing payload and for a payload whose Uid is 0. Read `response` itself
    // where that matters.
    int32_t Uid() const { return response ? response->Uid : 0; }
};

struct CheckEntryPointResponse : RequestResponse {
    // Sits in the answer itself, not in a nested payload, so there is no optional to check.
    int32_t Uid = 0;

    static void Describe(Fields<CheckEntryPointResponse>& f);
};

struct ShowEntryPointsResponse : RequestResponse {
    struct Data {
        SocialNetwork Type = SocialNetwork::Unknown;
        WireText UserId;

        static void Describe(Fields<Data>& f);
    };

    WireArray<Data> Response;

    static void Describe(Fields<ShowEntryPointsResponse>& f);
};

// Whether the server took the nickname.
struct SetNicknameResponse : RequestResponse {
    // Starts as false, so an answer that was never filled in reads as a refusal.
    bool Response = false;

    static void Describe(Fields<SetNicknameResponse>& f);
};

struct PlayerUpgradeResponse : RequestResponse {
    struct Data {
        int32_t Experience = 0;
        int32_t Level = 0;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    static void Describe(Fields<PlayerUpgradeResponse>& f);
};

struct CheatAccountResponse : RequestResponse {
    WireText data;

    // The reference points into this answer and must not outlive it.
    const WireText& GetData() const { return data; }
    static void Describe(Fields<CheatAccountResponse>& f);
};

// These carry only their status.
struct RemoveEntryPointResponse : RequestResponse {};
struct CreateAccountDeletionResponse : RequestResponse {};
struct RemoveAccountDeletionResponse : RequestResponse {};
struct ClientLoggingResponse : RequestResponse {};
struct UpdateLocalTimeResponse : RequestResponse {};
struct UpdateChunkResponse : RequestResponse {};
struct UnlockTutorialResponse : RequestResponse {};
struct CompleteTutorialStepResponse : RequestResponse {};
struct SetAvatarResponse : RequestResponse {};
struct SetCountryResponse : RequestResponse {};
struct SetNotificationSettingsResponse : RequestResponse {};
struct CustomEventResponse : RequestResponse {};

} // namespace corvane
