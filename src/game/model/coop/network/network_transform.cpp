#include "game/model/coop/network/network_transform.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network_id.h"

#include <algorithm>

namespace corvane {

namespace {

// After every enable, so that the partner's copy finds its place even when the ship stands still.
constexpr int32_t ForcedMessagesAfterEnable = 5;
// Nearer than this, the partner's copy is where it should be.
constexpr float ArrivedDistanceSquared = 0.0001f;

} // namespace

void NetworkTransform::Describe(Fields<NetworkTransform>& f) {
    f("NetId", &NetworkTransform::_netId);
    f("RemoteZPlaneOffset", &NetworkTransform::_remoteZPlaneOffset);
}

void NetworkTransform::OnPrepare() {
    if (!_netId)
        _netId = Node().GetComponent<NetworkId>();
}

void NetworkTransform::OnCreate() {
    // A copy added in code, rather than made from a template, finds its identity here.
    if (!_netId)
        _netId = Node().GetComponent<NetworkId>();
    // Fewer than one step would overshoot the target each frame and never settle, and none would divide by zero: the
    // copy then moves the whole way at once.
    _positionSteps = std::max(1.0f, NetworkManagerConfig::Instance()->PositionInterpolateSteps);
}

void NetworkTransform::OnEnable() {
    LoopManager::Register(this);
    _messageToSend.reset();
    _forceSync = false;
    _sendTime = 0;
    _forceSyncCount = ForcedMessagesAfterEnable;
    _sendTimeout = NetworkManagerConfig::Instance()->FastPositionSendTimeout;
    Initialize();
    Updated = false;
}

void NetworkTransform::OnDisable() {
    _readyToken.Dispose();
    _messageToken.Dispose();
    LoopManager::Unregister(this);
}

void NetworkTransform::SetIsRemote(bool isRemote) {
    _isRemote = isRemote;
    Initialize();
}

void NetworkTransform::Initialize() {
    const Ref<INetworkManager> network = AppController::Network();
    if (IsActiveAndEnabled()) {
        float plane = 0;
        _messageToken.Dispose();
        if (IsRemote()) {
            if (network)
                _messageToken = network->ReceivedEvent.Subscribe({this, &NetworkTransform::OnMessage});
            plane = _remoteZPlaneOffset;
        }
        Node().SetPosition(MathUtils::ProjectToCamera(Node().Position(), plane));
        _targetPosition = Node().Position();
    }
    _readyToken.Dispose();
    if (network)
        _readyToken = network->ReadyEvent.Subscribe({this, &NetworkTransform::OnReady});
}

void NetworkTransform::OnReady() {
    _forceSync = true;
    _readyToken.Dispose();
}

void NetworkTransform::OnUpdate(float deltaTime) {
    Updated = false;
    _frameDelta = deltaTime;
    if (!IsRemote()) {
        MakeMessage(false);
        return;
    }
    const Vector3 position = Node().Position();
    if (Vector3::DistanceSquared(position, _targetPosition) <= ArrivedDistanceSquared)
        return;
    Node().SetPosition(Vector3::LerpUnclamped(position, _targetPosition, 1 / _positionSteps));
    Updated = true;
}

void NetworkTransform::OnMessage(const MessageBase& message) {
    if (!IsRemote() || message.Type() != MessageType::FastUpdatePosition)
        return;
    const auto& update = static_cast<const FastUpdatePositionMessage&>(message);
    if (!_netId->IsIdsEqual(update.ObjectId))
        return;
    // The same place on this side's screen, seen on the plane of the partner's copy.
    _targetPosition = MathUtils::ProjectToCamera(update.GetPosition(GameCamera::ScreenRect()), _remoteZPlaneOffset);
}

void NetworkTransform::SendForceUpdate() {
    if (!IsRemote())
        MakeMessage(true);
}

void NetworkTransform::MakeMessage(bool force) {
    const Vector3 position = Node().Position();
    const ScreenPoint point = FastUpdatePositionMessage::ToPoint(position, GameCamera::ScreenRect());
    if (!_forceSync && !force && point == _targetPoint)
        return;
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
        if (_sendTime > _sendTimeout) {
            if (const Ref<INetworkManager> network = AppController::Network())
                network->Send(*_messageToSend);
            _messageToSend.reset();
        }
    }
    if (!_messageToSend)
        _sendTime = 0;
}

const Registered<NetworkTransform> registered;

} // namespace corvane
