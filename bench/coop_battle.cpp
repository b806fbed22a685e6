// The battle step of a co-op battle: the scene of the solo step, with the battle's network game joined to a partner's
// over an in-memory relay. The partner's ship on this side is mirrored from the messages that a partner sends (its
// places at the network's rate, its hit points, the stage time once a second), and the local ship, which follows a
// finger, sends its own. What co-op adds to a step (encoding, the relay's delivery, decoding, the network objects'
// updates) is in the figure, against the same stock Box2D world as the solo figure.

#include "battle_scene.h"
#include "figure.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "support/coop/fake_relay.h"
#include "swarm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvane {
namespace {

constexpr int Bullets = 2000;
constexpr int Rounds = 21;
constexpr uint64_t LocalShipId = 1001;
constexpr uint64_t PartnerShipId = 2001;
// One ship in ten is on the player's side; the first is the local player's, the second the partner's.
constexpr int PartnerShip = 10;

// What the partner's client sends each frame while it flies: its ship's place whenever it moved, at the rate that the
// network's position timeout allows, its hit points as they change, and the stage time once a second. It also moves
// the local ship along a finger's path, so that the local side's own positions go out as they do in play.
class PartnerPlayer final : public Object, public IUpdateListener {
public:
    PartnerPlayer(NetworkManager& partner, Ship& local)
        : _partner(partner), _local(local), _start(local.Node().Position()) {
        LoopManager::Register(this);
        _partner.ReceivedEvent.Add(this, &PartnerPlayer::OnHeard);
    }
    ~PartnerPlayer() override { LoopManager::Unregister(this); }
    PartnerPlayer(const PartnerPlayer&) = delete;
    PartnerPlayer& operator=(const PartnerPlayer&) = delete;

    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Network; }

    void OnUpdate(float deltaTime) override {
        _time += deltaTime;
        _sinceSent += deltaTime;
        const float angle = _time * 0.7f;
        // A small circle, within the ship's own width: the scene's few hits of the player's side stay as they are.
        _local.Node().SetPosition(_start + Vector3(0.5f * std::cos(angle), 0.5f * std::sin(angle), 0));
        if (_sinceSent >= NetworkManagerConfig::Instance()->FastPositionSendTimeout) {
            _sinceSent = 0;
            const ScreenPoint point{static_cast<int32_t>(128 + 100 * std::sin(angle)),
                                    static_cast<int32_t>(60 + 30 * std::cos(angle))};
            _partner.Send(FastUpdatePositionMessage(PartnerShipId, point, false));
            _partner.Send(HitpointsChangedMessage(PartnerShipId, -1));
        }
        if (std::floor(_time) != std::floor(_time - deltaTime))
            _partner.Send(SyncTimeMessage(_time));
    }

    // The local side's messages that reached the partner's client.
    int Heard = 0;

private:
    void OnHeard(const MessageBase&) { ++Heard; }

    NetworkManager& _partner;
    Ship& _local;
    Vector3 _start;
    float _time = 0;
    float _sinceSent = 0;
};

class CoopBattle {
public:
    CoopBattle() : _scene(Bullets) {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        _relay.Install();
        // What the relay double writes down for tests is not kept, so that a long run does not grow.
        _relay.RecordsSent = false;
        for (Ptr<NetworkManager>* manager : {&_partner, &_local}) {
            *manager = Make<NetworkManager>();
            (*manager)->Init(*_container, {});
        }
        AppController::Set(Service::Of<INetworkManager>(_local));
        _partner->StartGame({.RoomName = "Bench", .IsMaster = true, .MaxPower = 10, .CurrentPower = 8});
        Settle();
        _local->StartGame({.RoomName = "Bench", .IsMaster = false, .MaxPower = 10, .CurrentPower = 8});
        Settle();
        _partner->SetReady();
        _local->SetReady();
        Settle();
        _partner->Play();
        _local->Play();
        Settle();
        if (!_local->IsPlaying() || !_partner->IsPlaying() || _local->IsSinglePlayer())
            throw StateError("The two sides of the co-op battle did not come to play");
        Networked(*_scene.Ships()[0], LocalShipId, false);
        Networked(*_scene.Ships()[PartnerShip], PartnerShipId, true);
        _player.emplace(*_partner, *_scene.Ships()[0]);
        _scene.WarmUp();
    }
    ~CoopBattle() {
        _player.reset();
        _local->OnShutdown();
        _partner->OnShutdown();
    }
    CoopBattle(const CoopBattle&) = delete;
    CoopBattle& operator=(const CoopBattle&) = delete;

    void Play() { _scene.Play(); }

    // Throws unless both ways of the link carried the battle in the last round and the bullets hit.
    void Check() {
        const double damage = _scene.DamageTaken();
        const int heard = _player->Heard;
        const Vector3 mirrored = _scene.Ships()[PartnerShip]->Node().Position();
        Play();
        if (_scene.DamageTaken() <= damage)
            throw StateError("No bullet hit a ship in a round of the co-op battle");
        if (_player->Heard <= heard)
            throw StateError("The partner heard nothing of the local ship in a round");
        if (_scene.Ships()[PartnerShip]->Node().Position() == mirrored)
            throw StateError("The partner's ship did not follow the partner's messages");
    }

    BattleScene& Scene() { return _scene; }

private:
    void Settle() {
        for (int i = 0; i < 1; ++i)
            _scene.Play();
    }

    // As the spawn of a player's ship makes it: a networked part with the object id, and a transform that sends the
    // owner's places or follows the partner's.
    static void Networked(Ship& ship, uint64_t objectId, bool remote) {
        SceneObject& node = ship.Node();
        const Ref<NetworkId> id = node.AddComponent<NetworkId>();
        id->SetObjectId(objectId);
        SetField(*ship.Body(), "NetworkId", id);
        node.AddComponent<NetworkTransform>()->SetIsRemote(remote);
        ship.OnPrepare();
    }

    BattleScene _scene;
    FakeRelay _relay;
    Ptr<AppContainer> _container = Make<AppContainer>();
    Ptr<NetworkManager> _partner;
    Ptr<NetworkManager> _local;
    std::optional<PartnerPlayer> _player;
};

const Figure versusBox2D("coop_battle_vs_box2d", "ratio", [] {
    CoopBattle battle;
    const std::vector<swarm::Mover> movers = swarm::MakeScene(Bullets);
    swarm::Box2DRun stock(movers);
    static_assert(BattleScene::StepsPerRound == swarm::StepsPerRound);
    const double ratio = TimeRatio([&] { battle.Play(); }, [&] { stock.Play(); }, Rounds);
    battle.Check();
    if (stock.Hits == 0)
        throw StateError("The Box2D world reported no contact");
    return ratio;
});

// The busiest round of a whole period of the ships' shield trigger, so that the figure does not hang on which second
// of the period a single round meets.
const Figure allocations("coop_battle_allocations", "allocations", [] {
    constexpr int periodRounds = 8; // The trigger's eight seconds, a round being a second of play.
    CoopBattle battle;
    // A whole period first: each ship has fired its trigger once, and what a firing keeps has found its room.
    for (int round = 0; round < periodRounds; ++round)
        battle.Play();
    size_t most = 0;
    size_t fewestBonuses = SIZE_MAX;
    size_t mostBonuses = 0;
    for (int round = 0; round < periodRounds; ++round) {
        most = std::max(most, AllocationsOf([&] { battle.Play(); }));
        const size_t held = battle.Scene().BonusesHeld();
        fewestBonuses = std::min(fewestBonuses, held);
        mostBonuses = std::max(mostBonuses, held);
    }
    if (mostBonuses <= fewestBonuses)
        throw StateError("No shield came or went while the allocations were counted");
    battle.Check();
    return static_cast<double>(most);
});

} // namespace
} // namespace corvane
