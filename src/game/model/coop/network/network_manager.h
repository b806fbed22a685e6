#pragma once

#include "base/object.h"
#include "base/token.h"
#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvane {

class IRelayClient;
struct RelayEvent;
struct RelayOperationResponse;
enum class RelayState;

// The co-op network manager. Alone it touches no login data, socket or thread: its handshake completes on the spot and
// everything it is asked to send is dropped. A co-op game meets its partner in a relay room, runs the handshake over
// it, carries the peer messages and keeps the connection through drops, returns and trips to the background.
class NetworkManager final : public Object, public INetworkManager, public IUpdateListener, public IPauseListener {
public:
    NetworkManager();
    ~NetworkManager() override;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Network; }
    void OnPause(bool pause) override;

    int32_t PauseLimit() const override { return _pauseLimit; }
    void SetPauseLimit(int32_t limit) override { _pauseLimit = limit; }
    IObjectsManager& Objects() override;
    bool IsPrimaryPlayer() const override;
    bool IsMaster() const override { return _isMaster; }
    bool IsSinglePlayer() const override { return _parameters.SinglePlayer; }
    bool IsRemotePlayerConnected() const override;
    bool IsConnected() const override;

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
    // The hit-point changes that wait to be merged and sent.
    size_t PendingHitpointChanges() const { return _hitpointsChangedMessages.size(); }

private:
    // Keeps the relay connection alive while the main thread does not service the client, such as during a long
    // scene load. One runs for each client that started connecting; releasing the client stops and joins it.
    class AcknowledgementThread {
    public:
        AcknowledgementThread(IRelayClient& client, const std::atomic<bool>& pause);
        // Stops and joins it.
        ~AcknowledgementThread();

        // Asks it to end after the call that it is in, without waiting.
        void Stop();

    private:
        void Run(IRelayClient& client, const std::atomic<bool>& pause);

        std::mutex _mutex;
        std::condition_variable _wake;
        bool _stop = false;
        std::thread _thread;
    };

    // The connection.
    void Connect();
    void OnStateChanged(RelayState state);
    void OnRelayEvent(const RelayEvent& event);
    void OnOperationResponse(const RelayOperationResponse& response);
    void JoinOrCreate();
    void StartRoomTimer();
    void OnRoomTimeout();
    void OnJoinedRoom();
    void OnJoinEvent();
    void OnLeaveEvent(const RelayEvent& event);
    void PlayerLeave(bool local);
    void HandleDisconnect(std::optional<DisconnectReason> forced, bool mayReconnect);
    bool ReconnectAllowed() const;
    void OnReconnectPause();
    void ReleaseClient();
    void CancelTimers();

    // The handshake and the traffic.
    void OnMessageEvent(const RelayEvent& event);
    void HandleMessage(const std::shared_ptr<MessageBase>& message);
    void OnVersionCheck(const VersionCheckMessage& message);
    void OnSetup(const SetupMessage& message);
    void OnPlayerReady();
    void OnPlayerPlay();
    void SendAtOnce(const MessageBase& message);
    void FlushHitpoints(float deltaTime);
    void TakePathAlone();
    void CheckReady();
    void CheckPlay();
    void StartWait(std::string_view event);
    void StopWait(std::string_view event);

    void CleanUp();
    void ResetState();
    // The game that a call started in is still the current one: a listener may have left it or begun the next.
    bool StillIn(uint64_t game) const { return _game == game; }
    // The registry of the running game, held by the caller for as long as it uses it.
    Ptr<ObjectsManager> Registry();

    std::vector<std::shared_ptr<MessageBase>> _messageCache;
    std::vector<HitpointsChangedMessage> _hitpointsChangedMessages;
    // What is being sent, kept from message to message with its capacity.
    Bytes _sendBuffer;
    // The last message of each kind that arrived, by id, to be decoded into again.
    std::array<std::shared_ptr<MessageBase>, 256> _decoded;
    bool _started = false;
    std::unique_ptr<IRelayClient> _client;
    std::vector<Token> _clientTokens;
    // Clients released during a service call, and their threads, kept until that call returns.
    std::vector<std::unique_ptr<IRelayClient>> _releasedClients;
    std::vector<std::unique_ptr<AcknowledgementThread>> _releasedThreads;
    int _servicing = 0;
    Token _waitRoomToken;
    Token _waitRemoteReconnectToken;
    Token _reconnectPauseToken;
    Token _joinWaitToken;
    Ptr<ObjectsManager> _objectsManager;
    bool _remoteLeave = false;
    double _disconnectTime = -1;
    double _pauseStartTime = -1;
    std::atomic<bool> _pause = false;
    double _pauseRestoreTime = -1;
    int32_t _pauseAppCount = 0;
    bool _versionCheckDone = false;
    StartParameters _parameters;
    bool _playerEventSend = false;
    bool _matchedEventSend = false;
    bool _readyEventSend = false;
    bool _playEventSend = false;
    float _hpChangeTimeout = 0.1f;
    std::unique_ptr<AcknowledgementThread> _sendThread;
    Ptr<WaitTimer> _waitTimer;
    bool _registeredForPause = false;
    uint64_t _game = 0;
    int32_t _pauseLimit = 3;
    bool _localPlayerReady = false;
    bool _remotePlayerReady = false;
    bool _localPlayerPlay = false;
    bool _remotePlayerPlay = false;
    bool _isPlaying = false;
    bool _isStarted = false;
    bool _isMaster = false;
    bool _isEndMissionReceived = false;
    bool _messageCacheFull = false;
    std::string _roomName;
    // The game's session that the relay client was made with, whose hash every join carries: a sign-in of the game
    // on the way replaces it, and the relay admits only the current one.
    std::string _sessionId;
};

} // namespace corvane
