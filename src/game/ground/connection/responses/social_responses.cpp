/*
 * Tells the serializers how the answers about friends, players and mail are laid out. Each
 * Describe pairs a field's name with its member, and the table at the end enters the classes under
 * the Responses scope. A new answer needs its row there, and a Describe as well if it adds fields
 * to RequestResponse.
 */
#include "game/ground/connection/responses/social_responses.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void GetFriendsResponse::Describe(Fields<GetFriendsResponse>& f) {
    // Adds the inherited fields to the description. The lines after it cover only what this class
    // declares.
    f.Base<RequestResponse>();
    // The key is a path of two steps: the payload lies in a "response" inside the outer
    // "response".
    f("Response", &GetFriendsResponse::Response).With(JsonKey{"response.response"});
}

void GetFriendsResponse::Data::Describe(Fields<Data>& f) {
    // Data has no base to bring in, and its fields go by their names alone, with no key of their
    // own.
    f("ExpireTime", &Data::ExpireTime);
    f("Invites", &Data::Invites);
    f("Type", &Data::Type);
    f("Uid", &Data::Uid);
    f("UserId", &Data::UserId);
}

void InviteFriendResponse::Describe(Fields<InviteFriendResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &InviteFriendResponse::Response).With(JsonKey{"response.response"});
}

void GetPlayersInfoResponse::Describe(Fields<GetPlayersInfoResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetPlayersInfoResponse::Response).With(JsonKey{"response.response"});
}

void GetShortPlayersInfoResponse::Describe(Fields<GetShortPlayersInfoResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetShortPlayersInfoResponse::Response).With(JsonKey{"response.response"});
}

void GetSystemMailListResponse::Describe(Fields<GetSystemMailListResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetSystemMailListResponse::Response).With(JsonKey{"response.response"});
}

void GetFriendMailListResponse::Describe(Fields<GetFriendMailListResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetFriendMailListResponse::Response).With(JsonKey{"response.response"});
}

void ReceiveMailResponse::Describe(Fields<ReceiveMailResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &ReceiveMailResponse::Response).With(JsonKey{"response.response"});
}

void SendMailResponse::Describe(Fields<SendMailResponse>& f) {
    f.Base<RequestResponse>();
    f("response", &SendMailResponse::response).With(JsonKey{"response.response"});
}

namespace {

// GetFriendsResponse::Data has a row of its own because a nested record is looked up as a class
// too. RemoveFriendResponse, RegFriendsResponse and CheckNewMailDistributionResponse have rows but
// no Describe above, since they add no fields.
const WireTypes types = {
    WireScope::Responses,
    Wire<GetFriendsResponse>(3176999776),
    Wire<GetFriendsResponse::Data>(2950198866),
    Wire<InviteFriendResponse>(2802307089),
    Wire<RemoveFriendResponse>(2874896227),
    Wire<RegFriendsResponse>(2196107080),
    Wire<GetPlayersInfoResponse>(1121604412),
    Wire<GetShortPlayersInfoResponse>(3898801990),
    Wire<GetSystemMailListResponse>(822421784),
    Wire<GetFriendMailListResponse>(3305771666),
    Wire<CheckNewMailDistributionResponse>(3243503441),
    Wire<ReceiveMailResponse>(4239967250),
    Wire<SendMailResponse>(1415507566),
};

} // namespace
} // namespace corvane
