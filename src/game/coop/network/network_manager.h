#pragma once

#include "base/object.h"
#include "game/coop/network/i_network_manager.h"
#include "game/coop/network/objects_manager.h"

#include <vector>

namespace corvane {

// The co-op network manager. A game alone touches no login data, socket or thread: its handshake completes on the
// spot and everything it is asked to send is dropped. The relay side of a co-op game comes with co-op battles.
class NetworkManager final : public Object, public INetworkManager {
public:
    NetworkManager();

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    int32_t PauseLimit() const override { return _pauseLimit; }
    void SetPauseLimit(int32_t limit) override { _pauseLimit = limit; }
    IObjectsManager& Objects() override;
    bool IsPrimaryPlayer() const override { return false; }
    bool IsMaster() const override { return _isMaster; }
    bool IsSinglePlayer() const override { return _parameters.SinglePlayer; }
    bool IsRemotePlayerConnected() const override { return false; }
    bool IsConnected() const override { return false; }

    void ProcessMessagesFromCache(const Callback<bool(const MessageBase&)>& processor) override;
    void Send(const MessageBase& message) override;
    void SetReady() override;
    void StartGame(const StartParameters& parameters) override;
    void Play() override;
    void Exit() override;
    void MoveAlone() override;
    void ForceDisconnect() override;

    bool LocalPlayerReady() const { return _localPlayerReady; }
    bool RemotePlayerReady() const { return _remotePlayerReady; }
    bool LocalPlayerPlay() const { return _localPlayerPlay; }
    bool RemotePlayerPlay() const { return _remotePlayerPlay; }
    bool IsPlaying() const { return _isPlaying; }
    bool IsStarted() const { return _isStarted; }
    bool IsEndMissionReceived() const { return _isEndMissionReceived; }
    const std::string& RoomName() const { return _roomName; }

private:
    void TakePathAlone();
    void CheckReady();
    void CheckPlay();
    void StartWait(std::string_view event);
    void StopWait(std::string_view event);
    void CleanUp();
    void ResetState();
    // The game that a call started in is still the current one: a listener may have left it or begun the next.
    bool StillIn(uint64_t game) const { return _game == game; }

    std::vector<std::unique_ptr<MessageBase>> _messageCache;
    Ptr<ObjectsManager> _objectsManager;
    Ptr<WaitTimer> _waitTimer;
    StartParameters _parameters;
    uint64_t _game = 0;
    int32_t _pauseLimit = 3;
    bool _started = false;
    bool _remoteLeave = false;
    bool _playerEventSend = false;
    bool _matchedEventSend = false;
    bool _readyEventSend = false;
    bool _playEventSend = false;
    bool _localPlayerReady = false;
    bool _remotePlayerReady = false;
    bool _localPlayerPlay = false;
    bool _remotePlayerPlay = false;
    bool _isPlaying = false;
    bool _isStarted = false;
    bool _isMaster = false;
    bool _isEndMissionReceived = false;
    std::string _roomName;
};

} // namespace corvane
