/*
 * Holds what the server answers to requests about friends, other players' data and mail. Each
 * payload is a list, a flag or a number next to the inherited status, and the matching Describe
 * functions name it for the serializers.
 */
#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/ground/services/social_network.h"

// The answers about other players and mail.

namespace corvane {

// The binary form sends the position, not the name: None is 0 and Friends is 3. Inserting a value
// in the middle would change the meaning of those after it. The list in the macro below has to
// match.
enum class UserFriendStatus : int32_t { None, InviteToMe, InviteFromMe, Friends };
CORVANE_ENUM(UserFriendStatus, None, InviteToMe, InviteFromMe, Friends)

struct GetFriendsResponse : RequestResponse {
    struct Data {
        // A plain integer, so the readers apply none of the conversion that they give a DateTime.
        int32_t ExpireTime = 0;
        UserFriendStatus Invites = {};
        SocialNetwork Type = {};
        PlayerId Uid;
        WireText UserId;

        static void Describe(Fields<Data>& f);
    };

    WireArray<Data> Response;

    static void Describe(Fields<GetFriendsResponse>& f);
};

struct InviteFriendResponse : RequestResponse {
    bool Response = false;

    static void Describe(Fields<InviteFriendResponse>& f);
};

struct GetPlayersInfoResponse : RequestResponse {
    WireArray<ServerData::PlayerData> Response;

    static void Describe(Fields<GetPlayersInfoResponse>& f);
};

struct GetShortPlayersInfoResponse : RequestResponse {
    WireArray<ServerData::PlayerData> Response;

    static void Describe(Fields<GetShortPlayersInfoResponse>& f);
};

struct GetSystemMailListResponse : RequestResponse {
    WireArray<ServerData::Mail> Response;

    static void Describe(Fields<GetSystemMailListResponse>& f);
};

struct GetFriendMailListResponse : RequestResponse {
    WireArray<ServerData::Mail> Response;

    static void Describe(Fields<GetFriendMailListResponse>& f);
};

struct ReceiveMailResponse : RequestResponse {
    // Held by pointer, unlike the other lists here, so an entry may be null and has to be checked
    // before use.
    WireArray<Ptr<RewardResponse>> Response;

    static void Describe(Fields<ReceiveMailResponse>& f);
};

struct SendMailResponse : RequestResponse {
    int32_t response = 0;

    static void Describe(Fields<SendMailResponse>& f);
};

// These carry only their status.
struct RemoveFriendResponse : RequestResponse {};
struct RegFriendsResponse : RequestResponse {};
struct CheckNewMailDistributionResponse : RequestResponse {};

} // namespace corvane
