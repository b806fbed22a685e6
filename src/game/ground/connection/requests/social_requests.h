/*
 * Declares the requests for player details, friends and mail, with the answer type of a request
 * fixed by its RequestBase argument. Requests with a payload take it in the constructor and
 * describe it by key; those that just ask for a list pass on an action and a callback. Because the
 * parameters have defaults, a request can also be built empty and filled before it is sent.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/social_responses.h"

// The requests about other players and mail.

namespace corvane {

struct GetPlayersInfoRequest : RequestBase<GetPlayersInfoResponse> {
    WireArray<PlayerId> uids;

    explicit GetPlayersInfoRequest(WireArray<PlayerId> uids = {}, Reply callback = {})
        : RequestBase(RequestAction::GetPlayersInfoRequest, std::move(callback)), uids(std::move(uids)) {}
    static void Describe(Fields<GetPlayersInfoRequest>& f);
};

// Sends the same payload as GetPlayersInfoRequest; the action and the answer type are what set
// them apart, so a caller picks between them by the answer it needs.
struct GetShortPlayersInfoRequest : RequestBase<GetShortPlayersInfoResponse> {
    WireArray<PlayerId> uids;

    explicit GetShortPlayersInfoRequest(WireArray<PlayerId> uids = {}, Reply callback = {})
        : RequestBase(RequestAction::GetShortPlayersInfoRequest, std::move(callback)), uids(std::move(uids)) {}
    // A reference into the request, so it must not be kept after the request is gone.
    const WireArray<PlayerId>& Uids() const { return uids; }
    static void Describe(Fields<GetShortPlayersInfoRequest>& f);
};

struct GetFriendsRequest : RequestBase<GetFriendsResponse> {
    explicit GetFriendsRequest(Reply callback = {})
        : RequestBase(RequestAction::GetFriendsRequest, std::move(callback)) {}
};

// By the id, or else by the nickname with the invalid id.
struct InviteFriendRequest : RequestBase<InviteFriendResponse> {
    // Both fields are part of the payload whichever way the friend is named, so a caller inviting
    // by nickname must leave the id invalid rather than put some other player's id here.
    PlayerId uid;
    WireText nickname;

    explicit InviteFriendRequest(PlayerId uid = {}, WireText nickname = {}, Reply callback = {})
        : RequestBase(RequestAction::InviteFriendRequest, std::move(callback)),
          uid(uid),
          nickname(std::move(nickname)) {}
    PlayerId UID() const { return uid; }
    static void Describe(Fields<InviteFriendRequest>& f);
};

struct RemoveFriendRequest : RequestBase<RemoveFriendResponse> {
    PlayerId uid;

    explicit RemoveFriendRequest(PlayerId uid = {}, Reply callback = {})
        : RequestBase(RequestAction::RemoveFriendRequest, std::move(callback)), uid(uid) {}
    PlayerId UID() const { return uid; }
    static void Describe(Fields<RemoveFriendRequest>& f);
};

// The client never sends it.
struct RegFriendsRequest : RequestBase<RegFriendsResponse> {
    struct SocialData {
        // The order of these members matters: the constructor of RegFriendsRequest fills the
        // record by position, with the network first, then the flag, then the ids. Its own
        // parameters come with the flag first, so (true, network, ids) becomes the record
        // {network, true, ids}.
        SocialNetwork Sn = SocialNetwork::Unknown;
        bool ResetBefore = false;
        WireArray<WireText> UserIds;

        static void Describe(Fields<SocialData>& f);
    };

    // Holds one record per network, each with its own reset flag. The longer constructor wraps its
    // arguments in a vector of one record; for several networks, start from the default
    // constructor and fill the array.
    WireArray<SocialData> friends;

    // Leaves friends as a default WireArray and passes no callback.
    RegFriendsRequest() : RequestBase(RequestAction::RegFriendsRequest, {}) {}
    // The friends of one network, as one entry.
    RegFriendsRequest(bool resetBefore, SocialNetwork network, WireArray<WireText> userIds, Reply callback = {})
        : RequestBase(RequestAction::RegFriendsRequest, std::move(callback)),
          friends(std::vector{SocialData{network, resetBefore, std::move(userIds)}}) {}
    static void Describe(Fields<RegFriendsRequest>& f);
};

struct GetSystemMailListRequest : RequestBase<GetSystemMailListResponse> {
    explicit GetSystemMailListRequest(Reply callback = {})
        : RequestBase(RequestAction::GetSystemMailListRequest, std::move(callback)) {}
};

struct GetFriendMailListRequest : RequestBase<GetFriendMailListResponse> {
    explicit GetFriendMailListRequest(Reply callback = {})
        : RequestBase(RequestAction::GetFriendMailListRequest, std::move(callback)) {}
};

struct CheckNewMailDistributionRequest : RequestBase<CheckNewMailDistributionResponse> {
    explicit CheckNewMailDistributionRequest(Reply callback = {})
        : RequestBase(RequestAction::CheckNewMailDistributionRequest, std::move(callback)) {}
};

struct ReceiveMailRequest : RequestBase<ReceiveMailResponse> {
    // Several mails can be named in one request, so a caller need not send one per id.
    WireArray<MailId> Ids;

    explicit ReceiveMailRequest(WireArray<MailId> ids = {}, Reply callback = {})
        : RequestBase(RequestAction::ReceiveMailRequest, std::move(callback)), Ids(std::move(ids)) {}
    static void Describe(Fields<ReceiveMailRequest>& f);
};

struct SendMailRequest : RequestBase<SendMailResponse> {
    // One template goes with the whole list in uids, so different texts need separate requests.
    // The default has Id 0, for which Valid() is false.
    ResourceId mailTemplate;
    WireArray<PlayerId> uids;

    explicit SendMailRequest(ResourceId mailTemplate = {}, WireArray<PlayerId> uids = {}, Reply callback = {})
        : RequestBase(RequestAction::SendMailRequest, std::move(callback)),
          mailTemplate(mailTemplate),
          uids(std::move(uids)) {}
    static void Describe(Fields<SendMailRequest>& f);
};

} // namespace corvane
