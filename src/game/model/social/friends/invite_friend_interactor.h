#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/connection/player_id.h"

#include <deque>

namespace corvane {

class IFriendsManager;
class IServerManager;

// Sends the player's invitations one at a time, in the order asked. Inviting one's inviter is how an invitation is
// accepted. Callers that ask for the same invitation while it waits share its answer.
class InviteFriendInteractor final : public Object, public IInstant, public IShutdownListener {
public:
    enum class Type : int32_t { UID, NickName };

    void Declare(Dependencies& needs) override;
    void OnShutdown() override { _queue.clear(); }

    // True once the invitation stands: sent and taken by the server, or already made.
    void Invite(PlayerId uid, Callback<void(bool)> callback);
    void Invite(const std::string& nickname, Callback<void(bool)> callback);

private:
    struct QueueItem {
        InviteFriendInteractor::Type Type = Type::UID;
        PlayerId Uid;
        std::string NickName;
        std::vector<Callback<void(bool)>> Callbacks;

        void Call(bool result) const;
    };

    void Enqueue(QueueItem item, Callback<void(bool)> callback);
    void Send();
    void Pass();
    void OnAnswer(bool result);

    std::deque<QueueItem> _queue;
    bool _processing = false;
    Token _load;
    Ref<IFriendsManager> _friendsManager;
    Ref<IServerManager> _serverManager;
};

} // namespace corvane
