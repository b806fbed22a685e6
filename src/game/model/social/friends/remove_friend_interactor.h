#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/player_id.h"

namespace corvane {

class IFriendsManager;
class IServerManager;

// Sends the player's removals one at a time. Removing is also how an invitation is declined or withdrawn. Each
// callback runs once its removal has been handled, whatever the server said.
class RemoveFriendInteractor final : public Object, public IInstant, public IShutdownListener {
public:
    void Declare(Dependencies& needs) override;
    void OnShutdown() override { _toRemove.Clear(); }

    void Remove(PlayerId uid, Action callback);

private:
    void Send();
    void Pass();
    void OnAnswer(PlayerId uid);
    void Call(PlayerId uid);

    OrderedMap<PlayerId, std::vector<Action>> _toRemove;
    bool _processing = false;
    Token _load;
    Ref<IFriendsManager> _friendsManager;
    Ref<IServerManager> _serverManager;
};

} // namespace corvane
