#include "raid_flight.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "support/failures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace corvane {
namespace {

constexpr int StepsPerRound = swarm::StepsPerRound;
// Seconds of play before the figures: the turrets have opened fire, the summoner has launched, and every pool has met
// the fight's busiest moment. The slowest is the backdrop's far layer, whose objects take minutes to cross the view:
// until the first of them leave, each new one is a new copy in the backgrounds pool.
constexpr int WarmUpRounds = 200;

swarm::Layer Side(BodyLayer layer) {
    switch (layer) {
    case BodyLayer::LocalPlayer:
    case BodyLayer::RemotePlayer:
    case BodyLayer::LocalPlayerDrone:
    case BodyLayer::RemotePlayerDrone:
    case BodyLayer::PlayerFriendlyShip: return swarm::Friend;
    case BodyLayer::LocalPlayerBullets:
    case BodyLayer::RemotePlayerBullets:
    case BodyLayer::FragileLocalPlayerBullets:
    case BodyLayer::FragileRemotePlayerBullets: return swarm::FriendlyFire;
    case BodyLayer::EnemyBullets:
    case BodyLayer::FragileEnemyBullets: return swarm::HostileFire;
    default: return swarm::Foe;
    }
}

ConfigId<ModeConfig> RaidMode() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier"));
}

template <class T>
Ref<T> FindAny(World& world) {
    for (const Ref<SceneObject>& root : world.Roots())
        for (const Ref<T>& found : root->template GetComponentsInChildren<T>(Inactive::Include))
            if (found)
                return found;
    return nullptr;
}

} // namespace

// What the client's driver finds wrong while the raid is played (an error, an exception or a NotBuilt that it does not
// expect in the log) is counted from the start: a bench whose battle goes wrong measures nothing.
RaidFlight::RaidFlight(const std::string& serverUrl, bool willDraw, IRenderDevice* device,
                       const std::function<void(RaidFlight&)>& bring)
    : _failuresBefore(FailuresSoFar().size()) {
    _client.ChecksMirror = false;
    _client.Options.WillDraw = willDraw;
    if (!serverUrl.empty())
        _client.Options.Settings["Server.Url"] = serverUrl;
    _client.Boot();
    if (device)
        Graphics::Get().SetDevice(device);
    _battle = AppController::Gameplay();
    Start();
    Attack(BusiestStage);
    if (bring)
        bring(*this);
    for (int round = 0; round < WarmUpRounds; ++round)
        Play();
    if (const std::vector<std::string> failures = FailuresSoFar(); failures.size() > _failuresBefore)
        throw StateError(Args("The raid went wrong: {0}", failures[_failuresBefore]));
}

RaidFlight::~RaidFlight() {
    Input::Get().FeedTouchUp(0, _finger);
    Graphics::Get().SetDevice(nullptr);
}

void RaidFlight::Play() {
    for (int step = 0; step < StepsPerRound; ++step) {
        _time += Time::FixedDelta;
        const float angle = _time * 1.5f;
        _finger = _anchor + Vector2(40 * std::cos(angle), 25 * std::sin(angle));
        _client.Clock.Advance(TimeSpan(static_cast<int64_t>(Time::FixedDelta * TimeSpan::TicksPerSecond)));
        if (!Frames) {
            Input::Get().FeedTouchMove(0, _finger);
            _client.GetWorld().Step(Time::FixedDelta);
            continue;
        }
        const AllocationTally before = AllocatedSoFar();
        FrameTimer timer;
        timer.Start();
        Input::Get().FeedTouchMove(0, _finger);
        _client.GetWorld().Step(Time::FixedDelta);
        const double seconds = timer.Seconds();
        const AllocationTally after = AllocatedSoFar();
        Frames->push_back({seconds, after.Blocks - before.Blocks, after.Bytes - before.Bytes});
        if (AfterFrame)
            AfterFrame();
    }
}

void RaidFlight::Check() {
    // The platform's shield comes and goes, so that a single round can fall where none of the ship's shots lands on
    // it: the check plays until one does, for a few rounds at most.
    constexpr int mostRounds = 10;
    const double platform = _hitsOnPlatform;
    for (int round = 0; round < mostRounds && _hitsOnPlatform <= platform; ++round)
        Play();
    if (const std::vector<std::string> failures = FailuresSoFar(); failures.size() > _failuresBefore)
        throw StateError(Args("The raid went wrong: {0}", failures[_failuresBefore]));
    if (!Fighting() || _carrier->CurrentStage() != BusiestStage + 1)
        throw StateError("The raid is no longer fighting its platform");
    if (_hitsOnPlatform <= platform)
        throw StateError(Args("The pilot's shots did not hit the platform in {0} rounds of the raid", mostRounds));
    const std::vector<swarm::Mover> movers = Movers();
    for (const swarm::Layer side : {swarm::Friend, swarm::Foe, swarm::FriendlyFire, swarm::HostileFire})
        if (std::ranges::none_of(movers, [side](const swarm::Mover& mover) { return mover.OnLayer == side; }))
            throw StateError(Args("The raid has no body of side {0}: its ship, platform or fire is missing",
                                  static_cast<int>(side)));
}

std::vector<swarm::Mover> RaidFlight::Movers() {
    std::vector<swarm::Mover> movers;
    std::vector<int> onLayers;
    std::unordered_map<const KinematicBody*, int16_t> groups;
    for (const Ref<SceneObject>& root : _client.GetWorld().Roots())
        for (const Ref<Collider>& collider : root->GetComponentsInChildren<Collider>()) {
            if (!collider->IsSimulated())
                continue;
            const Bounds bounds = collider->WorldBounds();
            const Ref<KinematicBody> body = collider->Body();
            const Vector2 velocity = body ? body->Velocity : Vector2();
            constexpr int period = 75; // The stock scene's bullets, which live a second and a half.
            const int layer = collider->Node().Layer();
            const auto group = groups.try_emplace(body.Get(), static_cast<int16_t>(-1 - groups.size())).first;
            swarm::Mover mover{Side(static_cast<BodyLayer>(layer)),
                               std::max({bounds.Extents.x, bounds.Extents.y, 0.05f}),
                               {},
                               velocity,
                               period,
                               period / 2,
                               swarm::Filter{.Category = 0, .Mask = 0, .Group = group->second}};
            mover.Start = bounds.Center.XY() - velocity * (static_cast<float>(mover.Age) * Time::FixedDelta);
            movers.push_back(mover);
            onLayers.push_back(layer);
        }
    if (groups.size() > static_cast<size_t>(INT16_MAX))
        throw StateError(Args("The raid has {0} bodies, more than the stock world's groups", groups.size()));

    // The stock world has sixteen categories: one for each layer that a collider is on.
    std::vector<int> used = onLayers;
    std::ranges::sort(used);
    used.erase(std::ranges::unique(used).begin(), used.end());
    if (used.size() > 16)
        throw StateError(Args("The raid's colliders are on {0} layers, more than the stock world's 16", used.size()));
    const LayerMatrix& matrix = Physics::Current().Layers;
    for (size_t m = 0; m < movers.size(); ++m) {
        uint16_t mask = 0;
        for (size_t category = 0; category < used.size(); ++category) {
            if (matrix.Meet(onLayers[m], used[category]))
                mask |= static_cast<uint16_t>(1u << category);
            if (used[category] == onLayers[m])
                movers[m].Filter->Category = static_cast<uint16_t>(1u << category);
        }
        movers[m].Filter->Mask = mask;
    }
    return movers;
}

bool RaidFlight::Fighting() const {
    return _battle->Data() && _battle->Data()->State == GameplayState::Started;
}

// As a player starts it: the radar finds the carrier, and play on its briefing starts the raid.
void RaidFlight::Start() {
    AppController::Window()->OpenScreen(
        PVPRadarWindow::Prefab().Id(), Make<PVPRadarWindow::Data>(RaidMode(), 1, MissionComplexity::Hard), false, true);
    const auto briefing = [] {
        const Ref<PVPBriefingWindow> shown = AppController::Window()->CurrentScreen().As<PVPBriefingWindow>();
        return shown && shown->State() == WindowState::Open ? shown : nullptr;
    };
    _client.WaitUntil([&] { return bool(briefing()); });
    if (!briefing()->WindowData() || !briefing()->WindowData()->Carrier.CarrierDescriptor)
        throw StateError("The server found no carrier to raid");
    briefing()->ActionStartGame();
    _client.WaitUntil([&] { return Fighting() && _battle->Carrier(); });
    _carrier = _battle->Carrier();
    const std::vector<PlatformDescriptor> platforms =
        _carrier->Descriptor() ? OrEmpty(_carrier->Descriptor()->Platforms) : std::vector<PlatformDescriptor>();
    size_t turrets = 0;
    for (const PlatformDescriptor& platform : platforms)
        turrets += OrEmpty(platform.Turrets).size();
    if (platforms.size() != 3 || turrets != 10)
        throw StateError(Args("The raid's carrier has {0} platforms and {1} turrets, not the full carrier's 3 and 10",
                              platforms.size(), turrets));
    _client.WaitUntil([&] { return !!PlayerShip(); });
    // The pilot's ship outlasts whatever the platform throws at it.
    PlayerShip()->Body()->ChangeMaxHitpoints(1e9f);
}

// Taps the stage's marker once the choice is shown, and holds a finger on the screen once its fight has begun.
// Whatever stands on the platform outlasts the figures, and the raid's timer does not run out meanwhile.
void RaidFlight::Attack(int32_t stage) {
    const Ref<GameplayCarrierUI> ui = FindAny<GameplayCarrierUI>(_client.GetWorld());
    if (!ui)
        throw StateError("The raid shows no choice of platform");
    _client.WaitUntil([&] { return ui->Showed() && _carrier->ComplexityAnimationFinished(); }, 20);
    const Ref<PlatformComplexityInfo> marker = _carrier->PlatformComplexityInfos().at(static_cast<size_t>(stage));
    if (!marker || !marker->ClickableObject())
        throw StateError("The platform's marker cannot be tapped");
    _client.Tap(Ref<SceneObject>(&marker->ClickableObject()->Node()));
    _client.WaitUntil([&] { return _carrier->CurrentStage() == stage + 1; }, 20);
    _carrier->AddTimeLimit(3600);
    const Ref<PlatformSlot> slot = _carrier->Slots().at(static_cast<size_t>(stage));
    for (const Ref<corvane::Body>& body : slot->Node().GetComponentsInChildren<corvane::Body>(Inactive::Include)) {
        body->ChangeMaxHitpoints(1e9f);
        body->AllDamageEvent.Add(&_owner,
                                 [this](corvane::Body&, const DamageValue&, DamageReason, bool) { ++_hitsOnPlatform; });
    }

    _anchor = Hands::PointOf(Ref<SceneObject>(&PlayerShip()->Node()));
    _finger = _anchor;
    Input::Get().FeedTouchDown(0, _finger);
    _client.Step();
}

void RaidFlight::FlyUp() {
    const Rect screen = GameCamera::ScreenRect();
    const float middle = screen.y + screen.height / 2;
    constexpr int pixelsAFrame = 4;
    for (int frame = 0; frame < 300 && PlayerShip()->Node().Position().y < middle; ++frame) {
        _anchor.y += pixelsAFrame;
        Input::Get().FeedTouchMove(0, _anchor);
        _client.Step();
    }
    if (PlayerShip()->Node().Position().y < middle)
        throw StateError("The pilot's ship did not fly up to the middle of the raid's screen");
    _finger = _anchor;
}

Ref<Ship> RaidFlight::PlayerShip() const {
    return _battle->Data() ? _battle->Data()->PlayerShip : nullptr;
}

} // namespace corvane
