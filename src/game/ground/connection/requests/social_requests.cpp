/*
 * Lists the keyed fields of the requests about players, friends and mail, and numbers their types
 * under WireScope::Requests. The Describe methods supply the fields of a type, while the table at
 * the end makes the type itself known, so the two must be kept in step.
 */
#include "game/ground/connection/requests/social_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void RegFriendsRequest::SocialData::Describe(Fields<SocialData>& f) {
    f("Sn", &SocialData::Sn);
    f("ResetBefore", &SocialData::ResetBefore);
    // The list is still described as a field, but NotInText() keeps it out of the text form, where
    // a long row of ids would drown the rest.
    f("UserIds", &SocialData::UserIds).With(NotInText());
}

void GetPlayersInfoRequest::Describe(Fields<GetPlayersInfoRequest>& f) {
    f.Base<IRequest>();
    f("uids", &GetPlayersInfoRequest::uids);
}

void GetShortPlayersInfoRequest::Describe(Fields<GetShortPlayersInfoRequest>& f) {
    f.Base<IRequest>();
    f("uids", &GetShortPlayersInfoRequest::uids);
}

void InviteFriendRequest::Describe(Fields<InviteFriendRequest>& f) {
    f.Base<IRequest>();
    f("uid", &InviteFriendRequest::uid);
    f("nickname", &InviteFriendRequest::nickname);
}

void RemoveFriendRequest::Describe(Fields<RemoveFriendRequest>& f) {
    f.Base<IRequest>();
    f("uid", &RemoveFriendRequest::uid);
}

void RegFriendsRequest::Describe(Fields<RegFriendsRequest>& f) {
    f.Base<IRequest>();
    f("friends", &RegFriendsRequest::friends);
}

void ReceiveMailRequest::Describe(Fields<ReceiveMailRequest>& f) {
    f.Base<IRequest>();
    f("Ids", &ReceiveMailRequest::Ids);
}

void SendMailRequest::Describe(Fields<SendMailRequest>& f) {
    f.Base<IRequest>();
    // The key differs from the member's name because template is a reserved word in C++ and cannot
    // name a member.
    f("template", &SendMailRequest::mailTemplate);
    f("uids", &SendMailRequest::uids);
}

namespace {

// GetFriendsRequest and the three requests without payload for mail are listed too, though they
// have no Describe of their own here.
const WireTypes types = {
    WireScope::Requests,
    Wire<RegFriendsRequest::SocialData>(3172736433),
    Wire<GetPlayersInfoRequest>(2369415197),
    Wire<GetShortPlayersInfoRequest>(3541297629),
    Wire<GetFriendsRequest>(1717982175),
    Wire<InviteFriendRequest>(433357292),
    Wire<RemoveFriendRequest>(3747461716),
    Wire<RegFriendsRequest>(1590121241),
    Wire<GetSystemMailListRequest>(935871581),
    Wire<GetFriendMailListRequest>(751862275),
    Wire<CheckNewMailDistributionRequest>(2759035728),
    Wire<ReceiveMailRequest>(3400888291),
    Wire<SendMailRequest>(3393528035),
};

} // namespace
} // namespace corvane
