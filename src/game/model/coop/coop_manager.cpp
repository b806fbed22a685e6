/*
 * Turns pushed server events into changes of the single invitation in _data and signals to the
 * listeners. A record goes through Build, which resolves its mission and validates it, and then
 * Apply, which makes the result current or leaves nothing current. The event handlers raise a
 * signal on success and call Reject with the cause on failure. Accept, Ready and Reject go the
 * other way and send requests to the server. Each update replaces the CoopData object, so
 * invitations are compared by id and not by pointer.
 */
#include "game/model/coop/coop_manager.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/social/i_info_manager.h"

namespace corvane {
namespace {

// The assistant is logged as 0 when the record has no assistantInfo.
std::string Describe(const ServerData::Coop& record) {
    return Args("{{id {0}, mode {1}, point {2}, complexity {3}, starter {4}, assistant {5}}}", record.id,
                record.mode.Id, record.point, record.complexity, record.starter.Id,
                record.assistantInfo ? record.assistantInfo->Uid.Id : 0);
}

// The response's own flag; false without one.
bool Succeeded(const Ptr<CoopResponseWithData>& answer) {
    return answer && answer->response && answer->response->status;
}

} // namespace

void CoopManager::Declare(Dependencies& needs) {
    // Init takes just the connection and the clock from the container. The mode, shop, info,
    // tutorial and team-up managers are reached through AppController when an invitation is
    // handled.
    needs.Require<IConnectionManager, ITimeManager, IInfoManager, IPlayerManager, IShopManager, IShipManager,
                  IModeManager, ITutorialManager, TeamUpManager>();
}

void CoopManager::Init(IContainer& container, Action ready) {
    _connection = container.Get<IConnectionManager>();
    _time = container.Get<ITimeManager>();
    // The tokens are kept so that OnShutdown can end the subscriptions. The array in the header
    // has exactly five places, so another listener needs a larger one.
    _eventTokens = {
        _connection->AddEventListener<CoopInviteEventResponse>(
            {this, [this](const CoopInviteEventResponse& event) { OnInvite(event); }}),
        _connection->AddEventListener<CoopChangedEventResponse>(
            {this, [this](const CoopChangedEventResponse& event) { OnChanged(event); }}),
        _connection->AddEventListener<CoopConfirmEventResponse>(
            {this, [this](const CoopConfirmEventResponse& event) { OnConfirm(event); }}),
        _connection->AddEventListener<CoopRejectedEventResponse>(
            {this, [this](const CoopRejectedEventResponse& event) { OnRejected(event); }}),
        _connection->AddEventListener<StartMissionEventResponse>(
            {this, [this](const StartMissionEventResponse& event) { OnStartMission(event); }}),
    };
    _lockFlags.Reset();
    ready();
}

void CoopManager::OnShutdown() {
    // The listeners go first, then the state they write to. MinValue in _inviteDisableTime means
    // that no hold is running.
    for (Token& token : _eventTokens)
        token.Dispose();
    _data = nullptr;
    _inviteDisableTime = DateTime::MinValue;
    _lockFlags.Reset();
}

bool CoopManager::IsDisabled() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // A missing gameplay manager, or one without data, counts as no battle.
    return gameplay && gameplay->Data() && gameplay->Data()->State != GameplayState::None;
}

DateTime CoopManager::Now() const {
    return _time->SystemTimeUTC();
}

void CoopManager::DisableInvites() {
    // This stores the start of the hold, not its end; WantsNew compares the time passed since then
    // with the configured length.
    _inviteDisableTime = Now();
}

bool CoopManager::IsStarter(const CoopData& data) const {
    return data.Starter == _connection->Uid();
}

void CoopManager::LogRecord(std::string_view format, const ServerData::Coop& record) const {
    Log::Info(format, Describe(record), (record.expire - Now()).ToString());
}

// Leaves _data alone, so a record can be checked without losing the current invitation. Data is
// set only when the cause is None; with any other cause it is null.
CoopManager::Built CoopManager::Build(const ServerData::Coop& record) {
    const auto mission = Make<MissionData>(ConfigId<ModeConfig>(record.mode.Id), record.point, record.complexity);
    if (!mission->Mode) {
        Log::Error("Mode not found for #{0}", record.id);
        return {CoopRejectCause::ConfigNotFound};
    }
    if (!mission->Point) {
        Log::Error("No Point for mode #{0} found!", record.id);
        return {CoopRejectCause::ConfigNotFound};
    }
    Ptr<MissionData> realMission;
    // The real mission serves the team-up check alone and is not stored in the CoopData. Its mode
    // may fail to resolve here; CheckTeamUp deals with that.
    if (record.RealMissionInfo)
        realMission = Make<MissionData>(ConfigId<ModeConfig>(record.RealMissionInfo->Mode.Id),
                                        record.RealMissionInfo->Point, record.complexity);

    auto data = Make<CoopData>(record.id, mission);
    data->Expire = record.expire;
    data->CarrierMission = record.CarrierMission;
    data->Starter = record.starterInfo ? record.starterInfo->Uid : record.starter;
    // The price depends on who pays it, so the starter is known before the checks; the profiles are kept only after.
    if (const CoopRejectCause cause = Validate(*data, realMission); cause != CoopRejectCause::None)
        return {cause};
    const Ref<IInfoManager> info = AppController::Info();
    // Without an info manager the profile is skipped, but the assistant's id is still set, since
    // HasInvite depends on it.
    if (record.assistantInfo) {
        if (info)
            info->FullUser(PlayerInfo(*record.assistantInfo));
        data->Assistant = record.assistantInfo->Uid;
    }
    if (record.starterInfo && info)
        info->FullUser(PlayerInfo(*record.starterInfo));
    return {CoopRejectCause::None, data};
}

// Needs a mission whose Mode and Point are resolved, which Build ensures. The first failed check
// decides the cause, so the order matters: an invitation that has run out and also costs too much
// is Expired, and Reject sends no request for that cause.
CoopRejectCause CoopManager::Validate(const CoopData& data, const Ptr<MissionData>& realMission) const {
    const MissionData& mission = *data.Mission;
    const ModePointData& point = *mission.Point;
    if (data.Expire <= Now())
        return CoopRejectCause::Expired;
    if (!mission.Mode->Available())
        return CoopRejectCause::ModeUnavailable;
    if (!CheckTeamUp(mission, realMission))
        return CoopRejectCause::TeamUpNotAvailable;
    if (point.ChallengeLeft() < 1)
        return CoopRejectCause::ChallengeNotAvailable;
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IShopManager> shop = AppController::Shop();
    // The last argument of GetPrice is true for the player who was invited and false for the
    // starter. No price means nothing to pay, while a price that cannot be resolved, for instance
    // without a shop, counts as not affordable.
    if (const Ptr<ShopItemConfigPrice> price = modes->GetPrice(point, mission.Complexity, !IsStarter(data))) {
        const Ptr<ShopItemConfigPrice> real = shop ? shop->GetRealPrice(*price) : nullptr;
        if (!real || !shop->CheckPrice(*real))
            return CoopRejectCause::DontHaveCurrency;
    }
    if (!point.IsAvailable(mission.Complexity))
        return CoopRejectCause::ModePointUnavailable;
    return CoopRejectCause::None;
}

// Modes of other gameplay types pass at once. For a team-up, the point's number must be available,
// and if the record names a real mission, that mission must also be valid for this number.
bool CoopManager::CheckTeamUp(const MissionData& mission, const Ptr<MissionData>& realMission) const {
    if (mission.Mode->Config()->GameplayType != ModeGameplayType::TeamUp)
        return true;
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    const int32_t number = mission.Point->Number();
    if (!teamUp || !teamUp->IsAvailable(number))
        return false;
    if (!realMission)
        return true;
    if (!realMission->Mode) {
        Log::Error("Invalid real mode");
        return false;
    }
    // A real mission without a point is checked with number 0 and not refused here.
    const int32_t realNumber = realMission->Point ? realMission->Point->Number() : 0;
    return teamUp->IsValidPoint(number, *realMission->Mode->Config(), realNumber);
}

CoopRejectCause CoopManager::Apply(const ServerData::Coop& record) {
    Built built = Build(record);
    // An update of the same invitation may leave out what is already known. If a partner has
    // joined and the next record has no assistantInfo, the old Assistant is carried over;
    // otherwise HasInvite would turn true again.
    if (built.Data && _data && _data->Id == built.Data->Id) {
        built.Data->LockForReplace = _data->LockForReplace;
        if (built.Data->Assistant == PlayerId::Invalid)
            built.Data->Assistant = _data->Assistant;
        if (built.Data->Starter == PlayerId::Invalid)
            built.Data->Starter = _data->Starter;
    }
    // On failure this stores null, so the current invitation is gone before the caller sees the
    // cause. Reject then no longer finds it as current, which is why the handlers pass forced =
    // true after a failed Apply.
    _data = built.Data;
    return built.Cause;
}

// The player's own invitation always passes. One from somebody else needs both no live current
// invitation and no running hold. Ids are not compared, so a repeated push of another player's
// live invitation is refused too.
bool CoopManager::WantsNew(const CoopData& data) const {
    if (IsStarter(data))
        return true;
    const TimeSpan hold = TimeSpan::FromSeconds(MechanicConfig::Instance()->CoopDisableOtherInviteTime);
    // One that has run out is over, though nobody has dropped it yet: it holds nothing back.
    const bool current = _data && _data->Expire > Now();
    // The hold ends exactly at its length: with 60 seconds and a refusal at 12:00:00, an
    // invitation at 12:00:59 is ignored and one at 12:01:00 is let through.
    return !current && (_inviteDisableTime == DateTime::MinValue || Now() - _inviteDisableTime >= hold);
}

// The callback must be set, unlike in Ready. Success changes nothing in _data; the joined state
// arrives with the server's events.
void CoopManager::Accept(const CoopData& coopData, Callback<void(bool)> callback) {
    if (!_data || _data->Id != coopData.Id)
        return callback(false);
    _connection->SendRequest(Make<CoopAcceptRequest>(
        _data->Path(), CoopAcceptRequest::Reply(this, [callback](const Ptr<CoopAcceptResponse>& answer) {
            const bool accepted = Succeeded(answer);
            if (!accepted)
                Log::Warning("[COOP] Accept fail:  {0}",
                             answer && answer->response ? answer->response->message.value_or("") : "");
            callback(accepted);
        })));
}

void CoopManager::Ready(const CoopData& coopData, Callback<void(bool)> callback) {
    if (!_data || _data->Id != coopData.Id) {
        if (callback)
            callback(false);
        return;
    }
    const MissionData& mission = *_data->Mission;
    const Ptr<ShipData> ship = mission.Point->PlayerShip(mission.Complexity);
    // With no ship chosen for this point and complexity, or a ship without a config, the request
    // goes out with an empty ship id.
    const ConfigId<ShipConfig> shipId =
        ship && ship->Config ? ConfigId<ShipConfig>(ship->Config) : ConfigId<ShipConfig>();
    _connection->SendRequest(Make<CoopReadyRequest>(
        _data->Path(), shipId, CoopReadyRequest::Reply(this, [callback](const Ptr<CoopReadyResponse>& answer) {
            if (callback)
                callback(Succeeded(answer));
        })));
}

void CoopManager::Reject(const CoopPathIdentifier& coopPath, CoopRejectCause cause, bool forced, Action callback) {
    // This is worked out before _data is cleared, because the decision to send depends on it. The
    // invitation is dropped locally even if no request follows.
    const bool wasCurrent = _data && _data->Id == coopPath.Id;
    if (wasCurrent)
        _data = nullptr;
    // Only the cause tells: whatever invitation is still current is another one, whose end says nothing of this.
    const bool expired = cause == CoopRejectCause::Expired;
    if (!(wasCurrent || forced) || expired) {
        if (callback)
            callback();
        return;
    }
    // The id is captured by value because coopPath is a reference and may be gone when the reply
    // comes. RejectEvent waits for the server's success, while the callback runs after any reply.
    _connection->SendRequest(Make<CoopRejectRequest>(
        coopPath, static_cast<int32_t>(cause),
        CoopRejectRequest::Reply(this, [this, id = coopPath.Id, callback](const Ptr<CoopRejectResponse>& answer) {
            if (Succeeded(answer))
                RejectEvent(id, CoopRejectType::Reject);
            if (callback)
                callback();
        })));
}

void CoopManager::OnInvite(const CoopInviteEventResponse& event) {
    if (!event.Data)
        return;
    const ServerData::Coop& record = *event.Data;
    LogRecord("[CoopManager] CoopInviteData: {0} TimeLeft: {1}", record);
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    // During a battle, a hard tutorial or a lock the invitation is ignored without an answer to
    // the server.
    if (IsDisabled() || (tutorial && (tutorial->HardStarted() || tutorial->CanStartHardTutorial())) || IsLocked())
        return;
    // This first build is only a check. An unusable invitation is answered with its cause even
    // while another one is current, and that other one stays.
    const Built built = Build(record);
    if (!built.Data)
        return Reject(CoopPathIdentifier(record), built.Cause, true);
    if (!WantsNew(*built.Data))
        return;
    // Reached when the player's own new invitation replaces another, or when the current one has
    // run out. The cause is NewCoop and not Expired, so the server is told in both cases. With the
    // same id, _data stays for Apply to merge from.
    if (_data && _data->Id != built.Data->Id)
        Reject(_data->Path(), CoopRejectCause::NewCoop, true);
    if (const CoopRejectCause cause = Apply(record); cause == CoopRejectCause::None)
        InviteEvent(_data);
    else
        Reject(CoopPathIdentifier(record), cause, true);
}

// Locks and the tutorial are not checked here, so they do not stop updates. With no current
// invitation the record is adopted, and listeners get ChangeEvent, not InviteEvent.
void CoopManager::OnChanged(const CoopChangedEventResponse& event) {
    if (!event.Data)
        return;
    const ServerData::Coop& record = *event.Data;
    LogRecord("[CoopManager] CoopChangedData: {0} TimeLeft: {1}", record);
    if (IsDisabled())
        return;
    if (_data && _data->Id != record.id) {
        Log::Error("[CoopManager] Unexpected CoopChangedEvent {0}", Describe(record));
        Reject(_data->Path(), CoopRejectCause::NewCoop, true);
    }
    if (const CoopRejectCause cause = Apply(record); cause == CoopRejectCause::None)
        ChangeEvent(_data);
    else
        Reject(CoopPathIdentifier(record), cause, true);
}

void CoopManager::OnConfirm(const CoopConfirmEventResponse& event) {
    if (!event.Data)
        return;
    const ServerData::Coop& record = *event.Data;
    LogRecord("[CoopManager] CoopConfirmData: {0} TimeLeft: {1}", record);
    if (IsDisabled() || !_data || _data->Id != record.id)
        return;
    if (const CoopRejectCause cause = Apply(record); cause != CoopRejectCause::None)
        return Reject(CoopPathIdentifier(record), cause, true);
    // The starter is ready as soon as a partner has joined.
    if (IsStarter(*_data))
        Ready(*_data);
    // The copy keeps the invitation alive and the same for both signals, even if a ConfirmEvent
    // listener clears or rejects the current one.
    const Ptr<CoopData> current = _data;
    ConfirmEvent(current);
    ChangeEvent(current);
}

void CoopManager::OnRejected(const CoopRejectedEventResponse& event) {
    if (!event.Data)
        return;
    Log::Info("[CoopManager] CoopRejectedData: {0}", Args("{{id {0}, cause {1}}}", event.Data->Id, event.Data->Cause));
    // Nothing is raised when no invitation is kept, for example after Reject has dropped it and
    // raises the event from its own reply.
    if (!_data)
        return;
    if (_data->Id == event.Data->Id)
        _data = nullptr;
    // This also fires for an id other than the current one, so listeners have to compare the id.
    RejectEvent(event.Data->Id, event.Data->Cause);
}

// Listeners get no signal when the invitation is dropped here. A flight with another id leaves it
// in place.
void CoopManager::OnStartMission(const StartMissionEventResponse& event) {
    // The mission's own flow takes over from here.
    if (event.Data && _data && event.Data->Flight == _data->Id)
        _data = nullptr;
}

} // namespace corvane
