/*
 * Works through a queue of invitations, settling each one locally where it can and asking the
 * server otherwise. Enqueue joins or appends an item and Send starts a pass once the friends are
 * loaded; the pass stops at the first item that needs the server, and OnAnswer finishes that item
 * and starts the next pass. The item being asked about stays at the front until its answer
 * arrives. One flag covers both waits, for the load and for the server, so that no two passes
 * overlap.
 */
#include "game/model/social/friends/invite_friend_interactor.h"

#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/social/friends/i_friends_manager.h"

namespace corvane {

void InviteFriendInteractor::Declare(Dependencies& needs) {
    needs.Inject(_friendsManager, "_friendsManager");
    needs.Inject(_serverManager, "_serverManager");
}

void InviteFriendInteractor::QueueItem::Call(bool result) const {
    for (const Callback<void(bool)>& callback : Callbacks)
        callback(result);
}

void InviteFriendInteractor::Invite(PlayerId uid, Callback<void(bool)> callback) {
    Enqueue({.Type = Type::UID, .Uid = uid}, std::move(callback));
}

void InviteFriendInteractor::Invite(const std::string& nickname, Callback<void(bool)> callback) {
    Enqueue({.Type = Type::NickName, .Uid = PlayerId::Invalid, .NickName = nickname}, std::move(callback));
}

void InviteFriendInteractor::Enqueue(QueueItem item, Callback<void(bool)> callback) {
    // The search includes the front item whose request is already out, so a late caller shares
    // that answer too. An id and a nickname never match each other, even if they mean the same
    // player.
    const auto same = std::ranges::find_if(_queue, [&](const QueueItem& queued) {
        return queued.Type == item.Type &&
               (item.Type == Type::UID ? queued.Uid == item.Uid : queued.NickName == item.NickName);
    });
    QueueItem& target = same != _queue.end() ? *same : _queue.emplace_back(std::move(item));
    target.Callbacks.push_back(std::move(callback));
    Send();
}

void InviteFriendInteractor::Send() {
    if (_processing)
        return;
    // Set before the load is asked for, since Pass clears it. If the load answered at once and the
    // flag were set afterwards, it would stay set and block later sends.
    _processing = true;
    _load = _friendsManager->WithLoad({this, [this] { Pass(); }});
}

// Each item leaves the queue before its callbacks run, so that a callback may invite again.
void InviteFriendInteractor::Pass() {
    _processing = false;
    while (!_queue.empty()) {
        QueueItem& head = _queue.front();
        const UserFriendStatus status =
            head.Type == Type::UID ? _friendsManager->GetFriendStatus(head.Uid) : UserFriendStatus::None;
        std::optional<bool> result;
        // Checked before CanAdd, so an invitation that already stands is reported as true even
        // when no further friend can be added.
        if (head.Type == Type::UID && HasInvitedByMe(status)) {
            result = true;
        } else if (!_friendsManager->CanAdd()) {
            result = false;
        } else if (head.Type == Type::UID && !head.Uid.IsReal()) {
            // A player who is not real is never sent to the server by id; the invited bit is added
            // locally and the bits already in the status are kept.
            const auto accepted =
                static_cast<UserFriendStatus>(static_cast<int32_t>(status) | FriendStatusBits::InvitedByMe);
            _friendsManager->SetFriendStatus(head.Uid, accepted);
            result = true;
        }
        if (!result) {
            _processing = true;
            const Callback<void(bool)> answer(this, [this](bool invited) { OnAnswer(invited); });
            if (head.Type == Type::UID)
                _serverManager->InviteFriend(head.Uid, answer);
            else
                _serverManager->InviteFriend(head.NickName, answer);
            return;
        }
        const QueueItem done = std::move(head);
        _queue.pop_front();
        done.Call(*result);
        // A callback that invited again has started a pass of its own, which may already wait for the server.
        if (_processing)
            return;
    }
    _friendsManager->Check();
}

void InviteFriendInteractor::OnAnswer(bool result) {
    // Cleared before the callbacks so that one of them may start a new pass; the Send below then
    // returns early. The queue may be empty here if shutdown cleared it during the request. With
    // nothing left to do, Send still leads to a pass that ends in Check.
    _processing = false;
    if (!_queue.empty()) {
        const QueueItem done = std::move(_queue.front());
        _queue.pop_front();
        done.Call(result);
    }
    Send();
}

} // namespace corvane
