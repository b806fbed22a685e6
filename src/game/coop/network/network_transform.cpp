/*
 * Sends an object's position to the partner as it moves, at a limited rate. OnUpdate builds a
 * message when the position has reached another step of the screen grid, and a newer message
 * replaces one not yet sent; OnLateUpdate adds up frame time and sends the waiting one. The ready
 * event forces some messages without movement, and Initialize subscribes to it again on every
 * enable.
 */
#include "game/coop/network/network_transform.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/app/loop/loop_manager.h"
#include "game/coop/network/i_network_manager.h"
#include "game/coop/network_id.h"
#include "game/engine_utils/camera/game_camera.h"

namespace corvane {

namespace {

// About 30 messages a second at most.
constexpr float FastPositionSendTimeout = 0.03333f;
// After every enable, so that the partner's copy finds its place even when the ship stands still.
constexpr int32_t ForcedMessagesAfterEnable = 5;

} // namespace

void NetworkTransform::Describe(Fields<NetworkTransform>& f) {
    f("NetId", &NetworkTransform::_netId);
    f("RemoteZPlaneOffset", &NetworkTransform::_remoteZPlaneOffset);
}

void NetworkTransform::OnPrepare() {
    if (!_netId)
        _netId = Node().GetComponent<NetworkId>();
}

void NetworkTransform::OnEnable() {
    LoopManager::Register(this);
    _messageToSend.reset();
    _forceSync = false;
    _sendTime = 0;
    _forceSyncCount = ForcedMessagesAfterEnable;
    _sendTimeout = FastPositionSendTimeout;
    Initialize();
    Updated = false;
}

void NetworkTransform::OnDisable() {
    _readyToken.Dispose();
    LoopManager::Unregister(this);
}

void NetworkTransform::SetIsRemote(bool isRemote) {
    if (isRemote)
        NotBuilt("the partner's copy of a moving co-op object");
    else
        _isRemote = false;
    Initialize();
}

void NetworkTransform::Initialize() {
    if (IsActiveAndEnabled())
        _targetPosition = Node().Position();
    // Dropped before subscribing again, since both OnEnable and SetIsRemote come here.
    _readyToken.Dispose();
    if (const Ref<INetworkManager> network = AppController::Network())
        _readyToken = network->ReadyEvent.Subscribe({this, &NetworkTransform::OnReady});
}

void NetworkTransform::OnReady() {
    _forceSync = true;
    _readyToken.Dispose();
}

void NetworkTransform::OnUpdate(float deltaTime) {
    Updated = false;
    _frameDelta = deltaTime;
    if (!IsRemote())
        MakeMessage(false);
}

void NetworkTransform::SendForceUpdate() {
    if (!IsRemote())
        MakeMessage(true);
}

void NetworkTransform::MakeMessage(bool force) {
    const Vector3 position = Node().Position();
    const ScreenPoint point = FastUpdatePositionMessage::ToPoint(position, GameCamera::ScreenRect());
    // Compared in grid steps, so movement that stays within one step sends nothing.
    if (!_forceSync && !force && point == _targetPoint)
        return;
    // From 5 the count reaches 0 in the fifth call, which still builds its message; after that
    // only movement or force does.
    if (_forceSync && --_forceSyncCount <= 0)
        _forceSync = false;
    _targetPoint = point;
    _targetPosition = position;
    _messageToSend.emplace(_netId ? _netId->ObjectId() : 0, point, force);
    Updated = true;
}

void NetworkTransform::OnLateUpdate() {
    if (_messageToSend) {
        _sendTime += _frameDelta;
        // With frames of 0.02 s, a message built in the first one waits at 0.02 and goes out in
        // the second at 0.04. Without a network manager it is dropped at the same moment.
        if (_sendTime > _sendTimeout) {
            if (const Ref<INetworkManager> network = AppController::Network())
                network->Send(*_messageToSend);
            _messageToSend.reset();
        }
    }
    // With nothing waiting the time starts again, so a pause does not count towards the next
    // message.
    if (!_messageToSend)
        _sendTime = 0;
}

const Registered<NetworkTransform> registered;

} // namespace corvane
