#pragma once

#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/coop/network/network_messages.h"

#include <optional>

namespace corvane {

class NetworkId;

// Keeps the place of a moving networked object, a player ship, the same on both sides of a co-op battle. The owner's
// copy makes a position message whenever the quantised place changes, at most about 30 a second; the manager drops
// them while nobody is connected. The partner's copy glides toward the place that the newest message names, on its own
// screen, drawn on a plane behind the game plane.
class NetworkTransform final : public Component, public IUpdateListener, public ILateUpdateListener {
public:
    static void Describe(Fields<NetworkTransform>& f);

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Network; }
    void OnLateUpdate() override;

    bool IsRemote() const { return _netId && _isRemote; }
    void SetIsRemote(bool isRemote);
    // The next updates make messages even when the object did not move.
    void WakeUp() { _forceSync = true; }
    // A message at once, sent reliably, on the owner's copy only.
    void SendForceUpdate();

    // This frame made a position message.
    bool Updated = false;

private:
    void Initialize();
    void OnReady();
    void OnMessage(const MessageBase& message);
    void MakeMessage(bool force);

    Ref<NetworkId> _netId;
    // The depth of the partner's copy.
    float _remoteZPlaneOffset = 1;
    // The partner's copy covers this part of the remaining way each frame.
    float _positionSteps = 7;
    bool _isRemote = false;
    Vector3 _targetPosition;
    ScreenPoint _targetPoint;
    bool _forceSync = false;
    int32_t _forceSyncCount = 0;
    std::optional<FastUpdatePositionMessage> _messageToSend;
    float _sendTime = 0;
    float _sendTimeout = 0;
    float _frameDelta = 0;
    Token _readyToken;
    Token _messageToken;
};

} // namespace corvane
