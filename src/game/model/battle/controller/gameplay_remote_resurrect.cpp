/*
 * Keeps one client's side of a revival that runs through the server. The dead player sends
 * Requested, the living partner replies with Answered, and the dead player closes with Accepted or
 * Declined. OnEvent turns the incoming steps into the request and answer flags that the sending
 * methods check, and the Resurrect push brings the ship back. Init clears the flags for a new
 * battle before Start subscribes to the events.
 */
#include "game/model/battle/controller/gameplay_remote_resurrect.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/modes/mode_config.h"

#include <limits>

namespace corvane {

const GameplayDefaultSystem<GameplayRemoteResurrectServer, IGameplayRemoteResurrectSystem>
    registeredRemoteResurrect(GameplaySystemKind::RemoteResurrect);

void GameplayRemoteResurrectServer::Init(IGameplayContext& context) {
    _hasRemoteResurrectAnswer = false;
    _hasRemoteResurrectRequest = false;
    _remoteResurrected = false;
    const Ptr<ModeConfig> mode = context.Options().Mode();
    // Reset first, so that a battle without a mode does not keep the previous battle's limit.
    _remoteResurrectPlayerLimit = {};
    if (mode)
        _remoteResurrectPlayerLimit = mode->RemoteResurrectPlayerLimitConfig.Id();
}

void GameplayRemoteResurrectServer::Start() {
    // Drops an earlier subscription, so that a repeated Start does not leave two in place.
    _eventToken.Dispose();
    if (const Ref<IServerManager> server = AppContainerHolder::GetOptional<IServerManager>())
        _eventToken =
            server->AddEventListener<RemoteResurrectEventResponse>({this, &GameplayRemoteResurrectServer::OnEvent});
}

void GameplayRemoteResurrectServer::Dispose() {
    _eventToken.Dispose();
}

// Null while there is no gameplay manager, so callers test the result before they read it.
Ptr<GameplayData> GameplayRemoteResurrectServer::Data() {
    const Ref<GameplayManager> controller = AppController::Gameplay();
    return controller ? controller->Data() : nullptr;
}

bool GameplayRemoteResurrectServer::IsCoop() {
    const Ptr<GameplayData> data = Data();
    return data && data->Coop;
}

bool GameplayRemoteResurrectServer::IsPartnerConnected() {
    const Ref<INetworkManager> network = AppController::Network();
    return network && network->IsRemotePlayerConnected();
}

void GameplayRemoteResurrectServer::Send(ResurrectState state) {
    if (const Ref<IServerManager> server = AppContainerHolder::GetOptional<IServerManager>())
        server->RemoteResurrect(state);
}

int32_t GameplayRemoteResurrectServer::RemoteResurrectCount() const {
    const Ref<ILimitManager> limits = AppContainerHolder::GetOptional<ILimitManager>();
    const Ptr<ILimitData> limit =
        limits && _remoteResurrectPlayerLimit.Valid() ? limits->Limit(_remoteResurrectPlayerLimit) : nullptr;
    // Without a valid limit or its data the count is the largest int32_t, so the checks for at
    // least one pass.
    return limit ? limit->ValueLeft() : std::numeric_limits<int32_t>::max();
}

// Tests what SendResurrectRequest tests, but without throwing, and also asks that the partner is
// connected.
bool GameplayRemoteResurrectServer::CanSendResurrectRequest() const {
    const Ptr<GameplayData> data = Data();
    return IsPartnerConnected() && data && data->Coop && !_remoteResurrected && data->IsLocalPlayerDead() &&
           RemoteResurrectCount() > 0;
}

bool GameplayRemoteResurrectServer::CanSendResurrect() const {
    const Ptr<GameplayData> data = Data();
    return IsPartnerConnected() && data && data->Coop && !data->IsLocalPlayerDead() && data->IsRemotePlayerDead() &&
           _hasRemoteResurrectRequest;
}

// Outside a battle together this returns silently, while a call in the wrong state throws, so
// callers should ask CanSendResurrectRequest first.
void GameplayRemoteResurrectServer::SendResurrectRequest() {
    const Ptr<GameplayData> data = Data();
    if (!data || !data->Coop)
        return;
    if (_remoteResurrected)
        throw StateError("Resurrected already");
    if (!data->IsLocalPlayerDead())
        throw StateError("Player is alive");
    if (RemoteResurrectCount() < 1)
        throw StateError("Remote resurrect not available now");
    Send(ResurrectState::Requested);
}

void GameplayRemoteResurrectServer::SendResurrect() {
    const Ptr<GameplayData> data = Data();
    if (!data || !data->Coop)
        return;
    if (data->IsLocalPlayerDead())
        throw StateError("Player is dead");
    if (!data->IsRemotePlayerDead())
        throw StateError("Remote player is alive");
    if (!_hasRemoteResurrectRequest)
        throw StateError("Has no resurrect request");
    Send(ResurrectState::Answered);
    // One answer uses the request up; the next needs a new Requested event.
    _hasRemoteResurrectRequest = false;
}

void GameplayRemoteResurrectServer::AcceptRemoteResurrect() {
    const Ptr<GameplayData> data = Data();
    if (!data || !data->Coop)
        return;
    // Back by other means: the life is not needed.
    if (!data->IsLocalPlayerDead())
        return DeclineRemoteResurrect();
    if (!_hasRemoteResurrectAnswer)
        throw StateError("Has no resurrect answer");
    Send(ResurrectState::Accepted);
    _hasRemoteResurrectAnswer = false;
}

void GameplayRemoteResurrectServer::DeclineRemoteResurrect() {
    // Does nothing without a pending answer, so it may be called twice or after an acceptance.
    if (!IsCoop() || !_hasRemoteResurrectAnswer)
        return;
    Send(ResurrectState::Declined);
    _hasRemoteResurrectAnswer = false;
}

void GameplayRemoteResurrectServer::OnEvent(const RemoteResurrectEventResponse& event) {
    switch (event.State) {
    case ResurrectState::Requested:
        // The flag is set before the event is raised, so a listener that calls CanSendResurrect or
        // SendResurrect already sees the request.
        _hasRemoteResurrectRequest = true;
        RemoteResurrectRequestEvent();
        break;
    case ResurrectState::Answered:
        _hasRemoteResurrectAnswer = true;
        RemoteResurrectAnswerEvent();
        break;
    // Declined and Accepted concern the partner who offered the life. Its request flag was cleared
    // on sending, so only listeners are told.
    case ResurrectState::Declined: RemoteResurrectAnswerDeclineEvent(); break;
    case ResurrectState::Accepted: RemoteResurrectAnswerAcceptEvent(); break;
    case ResurrectState::Resurrect:
        // Marks the partner's revival as spent: CanSendResurrectRequest is false from here until
        // the next Init.
        _remoteResurrected = true;
        if (const Ref<GameplayManager> controller = AppController::Gameplay())
            controller->ResurrectPlayer(SpawnType::RemoteResurrect);
        break;
    // Dead changes nothing here, as the checks read both players' deaths from GameplayData.
    case ResurrectState::Dead: break;
    }
}

} // namespace corvane
