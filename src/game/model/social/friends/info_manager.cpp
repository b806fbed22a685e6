/*
 * Keeps one shared profile object per cached player, hands it out before its data has arrived and
 * fills it when the server answers. A lookup creates the entry, marks its id as loading and sends
 * a request; the answer finds the entry again by id and updates that same object, so those who
 * hold it see the change. Callers that already have a record push it in directly, and a full
 * record also stores the item slots that presets are built from. Cache, loading marks and slots
 * are emptied together at start and at shutdown.
 */
#include "game/model/social/friends/info_manager.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"

namespace corvane {

void InfoManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
}

void InfoManager::Init(IContainer&, Action ready) {
    _allUsers.Clear();
    _loadingUsers.clear();
    _userSlots.clear();
    ready();
}

void InfoManager::OnShutdown() {
    _allUsers.Clear();
    _loadingUsers.clear();
    _userSlots.clear();
}

// Reached through the lazy provider and not listed in Declare, so the player manager is looked up
// when a profile is asked for.
Ptr<IUserInfo> InfoManager::Own() const {
    return _player.Instance().Lock();
}

Ptr<UserInfo> InfoManager::CachedUserInfo(PlayerId uid) const {
    const Ptr<IUserInfo>* cached = _allUsers.Find(uid);
    return cached ? cached->As<UserInfo>() : nullptr;
}

Ptr<IUserInfo> InfoManager::User(PlayerId uid) {
    if (uid == PlayerId::Invalid)
        return nullptr;
    if (uid.IsFake())
        return Make<FakeUserInfo>(uid);
    if (uid == _serverManager->Uid())
        return Own();
    Ptr<IUserInfo> user = _allUsers.GetOr(uid);
    if (!user) {
        if (!uid.IsReal())
            return Make<FakeUserInfo>(uid);
        user = _allUsers.Add(uid, Make<UserInfo>(uid));
    }
    if (user->Uid().IsReal() && !user->Loaded() && !_loadingUsers.contains(uid)) {
        // The mark is set before the request because the answer is ignored for ids that are not
        // marked. It also keeps a second lookup, made before the answer, from asking again.
        _loadingUsers.insert(uid);
        Request({uid});
    }
    return user;
}

OrderedMap<PlayerId, Ptr<IUserInfo>> InfoManager::Users(std::span<const PlayerId> uids) {
    OrderedMap<PlayerId, Ptr<IUserInfo>> result;
    std::vector<PlayerId> toLoad;
    const PlayerId own = _serverManager->Uid();
    for (const PlayerId uid : uids) {
        if (uid == PlayerId::Invalid)
            continue;
        if (!uid.IsReal()) {
            if (!result.Contains(uid))
                result.Add(uid, Make<FakeUserInfo>(uid));
            continue;
        }
        if (uid == own) {
            result.Set(uid, Own());
            continue;
        }
        Ptr<IUserInfo> user = _allUsers.GetOr(uid);
        if (!user)
            user = _allUsers.Add(uid, Make<UserInfo>(uid));
        result.Set(uid, user);
        if (!user->Loaded())
            toLoad.push_back(uid);
    }
    std::vector<PlayerId> requested;
    // Only ids newly marked here are requested. With {7, 7, 9} unloaded and 9 already loading, the
    // first 7 is inserted, the second 7 and the 9 are not, and the request carries just 7.
    for (const PlayerId uid : toLoad) {
        if (_loadingUsers.insert(uid).second)
            requested.push_back(uid);
    }
    if (!requested.empty())
        Request(requested);
    return result;
}

void InfoManager::Request(const std::vector<PlayerId>& uids) {
    _serverManager->GetShortPlayersInfo(uids, false,
                                        {this, [this](std::vector<PlayerInfo> records) { OnShortRecords(records); }});
}

void InfoManager::OnShortRecords(const std::vector<PlayerInfo>& records) {
    for (const PlayerInfo& record : records) {
        const PlayerId uid = record.Uid;
        // The mark can be gone, or the entry with it, if the caches were cleared while the request
        // was under way; such a record changes nothing.
        if (_loadingUsers.contains(uid)) {
            if (const Ptr<UserInfo> user = CachedUserInfo(uid))
                user->UpdateFrom(record);
        }
        _loadingUsers.erase(uid);
    }
}

Ptr<ShipPreset> InfoManager::Preset(PlayerId uid) {
    if (uid == PlayerId::Invalid)
        return nullptr;
    // Generated players show the player's own ship and drones.
    if (!uid.IsReal() || uid == _serverManager->Uid()) {
        const Ref<IShipManager> ships = AppController::Ship();
        return ships ? ships->Preset() : nullptr;
    }
    const auto slots = _userSlots.find(uid);
    return slots == _userSlots.end() ? nullptr : Make<ShipPreset>(slots->second);
}

void InfoManager::FullUser(const PlayerInfo& info) {
    if (!info.Uid.IsReal() || info.Uid == _serverManager->Uid())
        return;
    Ptr<UserInfo> user = CachedUserInfo(info.Uid);
    // An existing object is updated in place, not replaced, so screens that already hold it stay
    // current.
    if (!user)
        user = Make<UserInfo>(info.Uid);
    _allUsers.Set(info.Uid, user);
    user->UpdateFrom(info);
    // A record without slots stores an empty list. Preset then builds a preset from no slots,
    // where a player without a full record gets null.
    _userSlots[info.Uid] = info.Slots.value_or(std::vector<PlayerInfo::ItemSlot>());
}

void InfoManager::ShortUser(PlayerId uid, AvatarId avatarId, CountryId countryId,
                            const std::optional<std::string>& nickName, int32_t rating) {
    if (uid.IsFake() || uid == _serverManager->Uid())
        return;
    Ptr<UserInfo> user = CachedUserInfo(uid);
    if (!user) {
        user = Make<UserInfo>(uid);
        _allUsers.Set(uid, user);
    }
    user->UpdateFrom(avatarId, countryId, nickName, rating);
}

} // namespace corvane
