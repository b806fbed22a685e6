#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/ground/connection/events/social_events.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/economy/limits/limit_config.h"

namespace corvane {

class GameplayData;

// The partner's revival of the player in a battle together. The two clients do not talk for it: each sends its step
// to the game server, which pushes it to the other as "RemoteResurrect", and after an acceptance pushes the revival
// itself to the dead player. One partner revival per battle.
class GameplayRemoteResurrectServer final : public Object, public IGameplayRemoteResurrectSystem {
public:
    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override;

    bool CanSendResurrect() const override;
    bool CanSendResurrectRequest() const override;
    void SendResurrect() override;
    void SendResurrectRequest() override;
    void AcceptRemoteResurrect() override;
    void DeclineRemoteResurrect() override;

    // What the mode's limit leaves, or unlimited without limit data.
    int32_t RemoteResurrectCount() const;
    bool HasRequest() const { return _hasRemoteResurrectRequest; }
    bool HasAnswer() const { return _hasRemoteResurrectAnswer; }
    bool RemoteResurrected() const { return _remoteResurrected; }

    void OnEvent(const RemoteResurrectEventResponse& event);

private:
    static Ptr<GameplayData> Data();
    static bool IsCoop();
    static bool IsPartnerConnected();
    static void Send(ResurrectState state);

    bool _hasRemoteResurrectAnswer = false;
    bool _hasRemoteResurrectRequest = false;
    bool _remoteResurrected = false;
    ConfigId<LimitConfig> _remoteResurrectPlayerLimit;
    Token _eventToken;
};

} // namespace corvane
