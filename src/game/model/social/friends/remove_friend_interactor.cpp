/*
 * Works through a table of removals, with one entry per player holding the callbacks that wait for
 * it. Remove adds to the table, Send starts a pass once the friends are loaded, and Pass handles
 * entries until one needs the server; OnAnswer then completes that entry and starts over. A single
 * flag keeps a second pass from starting during either wait.
 */
#include "game/model/social/friends/remove_friend_interactor.h"

#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/social/friends/i_friends_manager.h"

namespace corvane {

void RemoveFriendInteractor::Declare(Dependencies& needs) {
    needs.Inject(_friendsManager, "_friendsManager");
    needs.Inject(_serverManager, "_serverManager");
}

void RemoveFriendInteractor::Remove(PlayerId uid, Action callback) {
    _toRemove[uid].push_back(std::move(callback));
    Send();
}

void RemoveFriendInteractor::Send() {
    if (_processing)
        return;
    _processing = true;
    _load = _friendsManager->WithLoad({this, [this] { Pass(); }});
}

// The entry leaves the table before its callbacks run.
void RemoveFriendInteractor::Call(PlayerId uid) {
    // The copy keeps the callbacks alive after the entry is gone. A callback that removes the same
    // player again therefore opens a new entry and does not extend the list being run.
    const std::vector<Action> callbacks = _toRemove.GetOr(uid);
    _toRemove.Remove(uid);
    for (const Action& callback : callbacks)
        callback();
}

void RemoveFriendInteractor::Pass() {
    _processing = false;
    while (!_toRemove.IsEmpty()) {
        const PlayerId uid = _toRemove.begin()->first;
        const UserFriendStatus status = _friendsManager->GetFriendStatus(uid);
        // Only a real player with some status needs the server. A status of None means there is
        // nothing to remove, and other players are reset locally.
        if (status != UserFriendStatus::None && uid.IsReal()) {
            _processing = true;
            _serverManager->RemoveFriend(uid, {this, [this, uid](bool) { OnAnswer(uid); }});
            return;
        }
        if (status != UserFriendStatus::None)
            _friendsManager->SetFriendStatus(uid, UserFriendStatus::None);
        Call(uid);
        // A callback that removed again has started a pass of its own, which may already wait for the server.
        if (_processing)
            return;
    }
    _friendsManager->Check();
}

void RemoveFriendInteractor::OnAnswer(PlayerId uid) {
    _processing = false;
    // The entry is dropped even when the server refused, so a failing removal is not retried
    // without end.
    Call(uid);
    Send();
}

} // namespace corvane
