/*
 * Keeps a table of friend statuses, filled by the list that WithLoad requests and by pushed
 * changes. Both paths write through SetFriendStatus, which only records the change and marks dirty
 * flags, and then call Check, which raises the signals. Code that sets a status itself must call
 * Check afterwards, or listeners hear nothing until the next one.
 */
#include "game/model/social/friends/friends_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/disposable_utils.h"
#include "game/model/social/social_manager_config.h"

namespace corvane {

void FriendsManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
}

void FriendsManager::Init(IContainer&, Action ready) {
    _users.Clear();
    _hasFriends = false;
    _eventToken = _serverManager->AddEventListener<FriendChangedEventResponse>(
        {this, [this](const FriendChangedEventResponse& event) {
             if (!event.Data)
                 return;
             SetFriendStatus(event.Data->Uid, event.Data->Invites);
             Check();
         }});
    _hasFriendsInvites = _serverManager->Data()->hasFrendsInvites;
    // Counts invitations already waiting at the start as a change, so the first Check announces
    // them.
    _invitesDirty = _hasFriendsInvites;
    ready();
}

void FriendsManager::OnShutdown() {
    _hasFriends = false;
    _hasFriendsInvites = false;
    _users.Clear();
    _eventToken.Dispose();
    _serverManager = nullptr;
}

bool FriendsManager::HasInvites() const {
    // Before the list arrives the table may hold only pushed entries, so the flag answers instead.
    if (!_hasFriends)
        return _hasFriendsInvites;
    return std::ranges::any_of(_users, [](const auto& entry) { return entry.second == UserFriendStatus::InviteToMe; });
}

int FriendsManager::FriendsCount() const {
    return static_cast<int>(
        std::ranges::count_if(_users, [](const auto& entry) { return entry.second == UserFriendStatus::Friends; }));
}

bool FriendsManager::CanAdd() const {
    // Friends and sent invitations both carry the bit: with a maximum of 50, 30 friends and 19
    // sent invitations leave room for one more.
    const auto added = std::ranges::count_if(_users, [](const auto& entry) { return HasInvitedByMe(entry.second); });
    return added < SocialManagerConfig::Instance()->IngameFriendsMax;
}

// Every call before the list arrives asks for it again. A failed answer counts as the list too, an empty one: the
// screens show no friends rather than asking the server on every visit, and the pushed events fill the table in.
Token FriendsManager::WithLoad(Action callback) {
    if (_hasFriends) {
        // With the list present the callback runs inside this call, before the caller receives the
        // empty token.
        callback();
        Check();
        return {};
    }
    const auto token = Make<utils::DisposableToken>();
    _users.Clear();
    _serverManager->GetFriends({this, [this, token, callback](bool, std::vector<GetFriendsResponse::Data> list) {
                                    // Here the table is filled and the signals are raised before
                                    // the callback runs.
                                    OnList(list);
                                    if (token->IsActive())
                                        callback();
                                }});
    return Token(token);
}

void FriendsManager::OnList(const std::vector<GetFriendsResponse::Data>& list) {
    // Set before Check raises the signals, so a listener that calls HasInvites is answered from
    // the table.
    _hasFriends = true;
    for (const GetFriendsResponse::Data& entry : list)
        SetFriendStatus(entry.Uid, entry.Invites);
    Check();
}

UserFriendStatus FriendsManager::GetFriendStatus(PlayerId uid) const {
    return _users.GetOr(uid, UserFriendStatus::None);
}

void FriendsManager::SetFriendStatus(PlayerId uid, UserFriendStatus status) {
    // Read before the table changes, for the comparison at the end.
    const UserFriendStatus previous = GetFriendStatus(uid);
    if (status == UserFriendStatus::None) {
        // Removing a player who has no entry changes nothing and so announces nothing.
        if (_users.Remove(uid))
            _usersDirty = true;
    } else {
        _users.Set(uid, status);
        _usersDirty = true;
        if (status == UserFriendStatus::InviteToMe) {
            _hasFriendsInvites = true;
            _invitesDirty = true;
        }
    }
    // An accepted, withdrawn or declined invitation changes the badge as much as a new one.
    if (previous == UserFriendStatus::InviteToMe && status != UserFriendStatus::InviteToMe)
        _invitesDirty = true;
}

void FriendsManager::Check() {
    if (_usersDirty) {
        // Cleared before the signal, so a change that a listener makes marks the flag anew and is
        // not lost.
        _usersDirty = false;
        UpdateEvent();
    }
    if (_invitesDirty) {
        _invitesDirty = false;
        InvitesUpdateEvent();
    }
}

} // namespace corvane
