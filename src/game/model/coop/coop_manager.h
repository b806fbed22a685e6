#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/engine_utils/flag.h"
#include "game/model/coop/coop_data.h"

#include <array>

namespace corvane {

class IConnectionManager;
class ITimeManager;

// The player's one current co-op invitation. The server proposes it with pushed events; the manager checks it
// against the player's modes, points, wallet and team-up set, and either keeps it and tells the screens, or turns it
// down with a cause. The screens accept it, report readiness and decline it here.
class CoopManager final : public Object, public IManager {
public:
    Signal<const Ptr<CoopData>&> InviteEvent;
    Signal<const Ptr<CoopData>&> ConfirmEvent;
    Signal<const Ptr<CoopData>&> ChangeEvent;
    Signal<uint64_t, CoopRejectType> RejectEvent;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // Null when there is none.
    const Ptr<CoopData>& Data() const { return _data; }
    // An invitation that nobody has joined yet; the lobby opens it.
    bool HasInvite() const { return _data && _data->Assistant == PlayerId::Invalid; }
    // While a battle is starting, running or ending.
    static bool IsDisabled();
    void Clear() { _data = nullptr; }

    // While any holder is registered, new invitations are ignored.
    void Lock(const Holder& holder) { _lockFlags.Add(holder); }
    void UnLock(const Holder& holder) { _lockFlags.Remove(holder); }
    bool IsLocked() const { return _lockFlags.IsSet(); }
    // After the player has declined: other players' invitations wait for a while.
    void DisableInvites();

    // Both answer false at once for an invitation that is no longer the current one.
    void Accept(const CoopData& coopData, Callback<void(bool)> callback);
    void Ready(const CoopData& coopData, Callback<void(bool)> callback = {});
    // Tells the server only about the current invitation, or about any when forced, and never about one that has
    // run out.
    void Reject(const CoopPathIdentifier& coopPath, CoopRejectCause cause, bool forced, Action callback = {});

private:
    struct Built {
        CoopRejectCause Cause = CoopRejectCause::None;
        Ptr<CoopData> Data;
    };

    Built Build(const ServerData::Coop& record);
    CoopRejectCause Validate(const CoopData& data, const Ptr<MissionData>& realMission) const;
    bool CheckTeamUp(const MissionData& mission, const Ptr<MissionData>& realMission) const;
    CoopRejectCause Apply(const ServerData::Coop& record);
    bool WantsNew(const CoopData& data) const;
    bool IsStarter(const CoopData& data) const;
    void LogRecord(std::string_view format, const ServerData::Coop& record) const;
    DateTime Now() const;

    void OnInvite(const CoopInviteEventResponse& event);
    void OnChanged(const CoopChangedEventResponse& event);
    void OnConfirm(const CoopConfirmEventResponse& event);
    void OnRejected(const CoopRejectedEventResponse& event);
    void OnStartMission(const StartMissionEventResponse& event);

    Ptr<CoopData> _data;
    Flag _lockFlags;
    DateTime _inviteDisableTime = DateTime::MinValue;
    std::array<Token, 5> _eventTokens;
    Ref<IConnectionManager> _connection;
    Ref<ITimeManager> _time;
};

} // namespace corvane
