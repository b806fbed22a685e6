// A raid's battle step: the real client with the sample game, in a raid on the sample's Hard carrier, a rival's full
// carrier of three platforms and ten turrets, started from its briefing as a player starts it.
// The pilot's ship flies and fires at the platform that it attacks, whose turrets and devices fire back, and neither
// the ship nor the platform is destroyed, so that the fight stays at its busiest for as long as it is measured. Into
// that fight the figure of a step brings the battle step's crowd: its sixty ships, friends below and enemies above,
// firing real bullets from the real pool so that about two thousand fly. A step is a frame of the client at the
// battle's fixed rate, with one fixed step in it: the battle's ships, guns, bullets, bodies, collide system and
// physics, the carrier's platform, turrets and devices, and the screen watch's pass over what is seen, as a step of
// the battle figures has them. The frame's pointer pass and the layout of its screens come with it, at under a
// hundredth of its time. Against it runs a stock Box2D world with the same bodies: a sensor for each collider that the
// raid simulates, of its size, at its place and with its speed, meeting the layers that the battle's matrix lets it
// meet and never another collider of its own body.

#include "alone.h"
#include "battle_scene.h"
#include "engine/graphics/drawing/render_device.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/kit/widgets/buttons/check_slider.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "recording_device.h"
#include "support/client/client_driver.h"
#include "swarm.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace corvane {
namespace {

constexpr int Rounds = 21;
constexpr int StepsPerRound = swarm::StepsPerRound;
constexpr const char* FramesName = "full_raid_frames_over_quarter_interval";
// The Citadel: four turrets of three kinds, where the other platforms have three, with its shield and its summoner.
constexpr int32_t BusiestStage = 1;
// Seconds of play before the figures: the turrets have opened fire, the summoner has launched, and every pool has met
// the fight's busiest moment. The slowest is the backdrop's far layer, whose objects take minutes to cross the view:
// until the first of them leave, each new one is a new copy in the backgrounds pool.
constexpr int WarmUpRounds = 200;

// What the client's driver found wrong while the raid was played: an error, an exception or a NotBuilt that it does not
// expect in the log. A bench whose battle goes wrong measures nothing.
class Errors {
public:
    void Check() const {
        const testing::TestResult& result = testing::UnitTest::GetInstance()->ad_hoc_test_result();
        for (int part = _before; part < result.total_part_count(); ++part)
            if (result.GetTestPartResult(part).failed())
                throw StateError(Args("The raid went wrong: {0}", result.GetTestPartResult(part).message()));
    }

private:
    int _before = testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
};

// The run's assets, with the templates of the crowd's weapons beside them: a ship's mount finds its weapon by id
// through the run's asset manager, and the crowd's weapons are made here, not read from a bundle. Stands in for the
// run's manager only while the crowd is built.
class CrowdAssets final : public Object, public IAssetManager {
public:
    CrowdAssets() {
        for (const AppModule::Slot& slot : AppController::Slots())
            if (slot.Manager && slot.Manager->Type() == ServiceType::Of<IAssetManager>())
                _run = slot.Manager;
        if (!_run)
            throw StateError("The run has no asset manager");
        _assets = _run->As<IAssetManager>();
    }

    // Until the end of the call.
    void During(const std::function<void()>& work) {
        AppController::Set(Service::Of<IAssetManager>(Ptr<CrowdAssets>(this)));
        try {
            work();
        } catch (...) {
            AppController::Set(*_run);
            throw;
        }
        AppController::Set(*_run);
    }

    void Add(uint32_t id, const Ref<SceneObject>& prefab) { _templates[id] = prefab; }

    void Declare(Dependencies&) override {}
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    Ptr<Object> LoadObject(uint32_t id, AssetClass type) override {
        const auto found = _templates.find(id);
        return found != _templates.end() ? Ptr<Object>(found->second.Get()) : _assets->LoadObject(id, type);
    }
    Routine LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) override {
        return _assets->LoadObject(id, type, std::move(callback));
    }
    void LoadBundle(std::string bundle, Callback<void(bool)> callback) override {
        _assets->LoadBundle(std::move(bundle), std::move(callback));
    }
    Routine LoadBundles(std::vector<std::string> bundles, Callback<void(bool)> result,
                        Callback<void(float)> progress) override {
        return _assets->LoadBundles(std::move(bundles), std::move(result), std::move(progress));
    }
    void ReleaseBundle(std::string_view name) override { _assets->ReleaseBundle(name); }
    void ReleaseExcept(const std::vector<std::string>& bundles) override { _assets->ReleaseExcept(bundles); }
    void CheckExternalPacks() override { _assets->CheckExternalPacks(); }
    void ClearReplacedId() override { _assets->ClearReplacedId(); }
    void ReplaceId(uint32_t originId, uint32_t newId) override { _assets->ReplaceId(originId, newId); }
    bool IsReplacedId(uint32_t id) const override { return _assets->IsReplacedId(id); }
    uint32_t GetActualId(uint32_t id) const override { return _assets->GetActualId(id); }

private:
    std::optional<Service> _run;
    Ref<IAssetManager> _assets;
    std::unordered_map<uint32_t, Ref<SceneObject>> _templates;
};

// Whether the raid carries the battle step's crowd.
enum class Crowd { Without, With };

class Raid {
public:
    // On the local server of its own, or on the one at this address; drawn by no display, ever, if told so, or by this
    // one from the end of the boot.
    explicit Raid(Crowd crowd, const std::string& serverUrl = {}, bool willDraw = true,
                  IRenderDevice* device = nullptr) {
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
        if (crowd == Crowd::With) {
            FlyUp();
            BringCrowd();
        }
        for (int round = 0; round < WarmUpRounds; ++round)
            Play();
        _errors.Check();
        if (_crowd)
            _crowd->CheckFlying();
    }
    ~Raid() {
        Input::Get().FeedTouchUp(0, _finger);
        _crowd.reset();
        Graphics::Get().SetDevice(nullptr);
    }
    Raid(const Raid&) = delete;
    Raid& operator=(const Raid&) = delete;

    // While this is set, each frame of Play lands in it, timed on the wall clock with what it allocated, and the hook
    // after it is called outside its time.
    std::vector<FrameRecord>* Frames = nullptr;
    std::function<void()> AfterFrame;

    // StepsPerRound frames at the battle's fixed rate, the finger moving the ship along a small circle.
    void Play() {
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
            const auto start = std::chrono::steady_clock::now();
            Input::Get().FeedTouchMove(0, _finger);
            _client.GetWorld().Step(Time::FixedDelta);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const AllocationTally after = AllocatedSoFar();
            Frames->push_back({seconds, after.Blocks - before.Blocks, after.Bytes - before.Bytes});
            if (AfterFrame)
                AfterFrame();
        }
    }

    // Throws unless, in a round, the raid is still on, its ship's shots hit the platform and the platform's shots fly,
    // and nothing went wrong.
    void Check() {
        const double platform = DamageToPlatform();
        const double crowd = _crowd ? _crowd->DamageTaken() : 0;
        Play();
        _errors.Check();
        if (!Fighting() || _carrier->CurrentStage() != BusiestStage + 1)
            throw StateError("The raid is no longer fighting its platform");
        if (DamageToPlatform() <= platform)
            throw StateError("The pilot's shots did not hit the platform in a round of the raid");
        if (_crowd && _crowd->DamageTaken() <= crowd)
            throw StateError("No bullet of the crowd hit a ship in a round of the raid");
        const std::vector<swarm::Mover> movers = Movers();
        for (const swarm::Layer side : {swarm::Friend, swarm::Foe, swarm::FriendlyFire, swarm::HostileFire})
            if (std::ranges::none_of(movers, [side](const swarm::Mover& mover) { return mover.OnLayer == side; }))
                throw StateError(Args("The raid has no body of side {0}: its ship, platform or fire is missing",
                                      static_cast<int>(side)));
    }

    // What the raid simulates, as movers of the stock world: each collider, as a disc as large as its bounds, moving
    // as its body does, put back on its start at the period of the bullets that fly, by its side and kind. Each meets
    // there what it meets here: the layers that the battle's matrix lets its layer meet, such as the enemy shots and
    // the four aura areas of each of the crowd's ships, and never a collider of its own body (a ship's aura areas, a
    // platform's parts), nor, as here, one collider without a body another.
    std::vector<swarm::Mover> Movers() {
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
            throw StateError(
                Args("The raid's colliders are on {0} layers, more than the stock world's 16", used.size()));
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

private:
    static swarm::Layer Side(BodyLayer layer) {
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

    static ConfigId<ModeConfig> RaidMode() { return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier")); }

    bool Fighting() const { return _battle->Data() && _battle->Data()->State == GameplayState::Started; }

    // As a player starts it: the radar finds the carrier, and play on its briefing starts the raid.
    void Start() {
        AppController::Window()->OpenScreen(PVPRadarWindow::Prefab().Id(),
                                            Make<PVPRadarWindow::Data>(RaidMode(), 1, MissionComplexity::Hard), false,
                                            true);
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
            throw StateError(
                Args("The raid's carrier has {0} platforms and {1} turrets, not the full carrier's 3 and 10",
                     platforms.size(), turrets));
        _client.WaitUntil([&] { return !!PlayerShip(); });
        // The pilot's ship outlasts whatever the platform throws at it.
        PlayerShip()->Body()->ChangeMaxHitpoints(1e9f);
    }

    // Taps the stage's marker once the choice is shown, and holds a finger on the screen once its fight has begun.
    // Whatever stands on the platform outlasts the figures, and the raid's timer does not run out meanwhile.
    void Attack(int32_t stage) {
        const Ref<GameplayCarrierUI> ui = FindAny<GameplayCarrierUI>();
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
            body->AllDamageEvent.Add(
                &_owner, [this](corvane::Body&, const DamageValue&, DamageReason, bool) { ++_hitsOnPlatform; });
        }

        _anchor = Hands::PointOf(Ref<SceneObject>(&PlayerShip()->Node()));
        _finger = _anchor;
        Input::Get().FeedTouchDown(0, _finger);
        _client.Step();
    }

    // The pilot's ship flies up to the middle of the screen, below the platform, and leaves the lower half to the
    // crowd, so that the crowd's ships do not stand between its guns and the platform.
    void FlyUp() {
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

    // The battle step's crowd, in the largest square of the raid's screen below the pilot's ship, on the layers that a
    // stage gives its friends and its enemies. Its ships are of the player's kind, with the hit points to outlast the
    // figures.
    void BringCrowd() {
        const Rect screen = GameCamera::ScreenRect();
        constexpr float clear = 1; // Between the crowd's square and the pilot's ship.
        const float side = std::min(screen.width, PlayerShip()->Node().Position().y - clear - screen.y);
        if (side <= screen.width / 2)
            throw StateError(Args("The raid's screen has no room for the crowd below the pilot's ship: {0}", side));
        const Ptr<ShipConfig> config = Make<ShipConfig>();
        config->StatGroup = StatGroup::ShipPlayer;
        config->ItemRankInfo = std::vector<Ptr<ItemRankInfo>>{Make<ItemRankInfo>()};
        ParamValues outlast;
        outlast.Hitpoints = 1e6f;
        ParamValuesCombiner combiner;
        combiner.SetAdditional(outlast);
        _crowdTemplates = SceneObject::Create("crowd templates");
        _crowdTemplates->SetActive(false);
        const Ptr<CrowdAssets> assets = Make<CrowdAssets>();
        assets->During([&] {
            _crowd.emplace(BattleCrowd::Setup{
                .Bullets = swarm::BulletCount,
                .Corner = Vector2(screen.x + (screen.width - side) / 2, screen.y),
                .Side = side,
                .Player = BodyLayer::PlayerFriendlyShip,
                .Friends = BodyLayer::PlayerFriendlyShip,
                .Templates = _crowdTemplates,
                .AddTemplate = [&](uint32_t id, const Ref<SceneObject>& prefab) { assets->Add(id, prefab); },
                .Live =
                    [&](Ship& ship, BodyLayer layer) {
                        ShipSpawnData spawned;
                        spawned.Layer = layer;
                        spawned.SpeedMultiplier = 1;
                        spawned.EffectiveLevel = 1;
                        spawned.StageLayer = StageLayer::Player;
                        ship.SetData(Make<ShipData>(config, false), spawned, nullptr, &combiner);
                    },
            });
        });
    }

    Ref<Ship> PlayerShip() const { return _battle->Data() ? _battle->Data()->PlayerShip : nullptr; }

    // Hits that the platform took, counted as they come: its hit points are beyond what the figures can take.
    double DamageToPlatform() const { return _hitsOnPlatform; }

    template <class T>
    Ref<T> FindAny() {
        for (const Ref<SceneObject>& root : _client.GetWorld().Roots())
            for (const Ref<T>& found : root->template GetComponentsInChildren<T>(Inactive::Include))
                if (found)
                    return found;
        return nullptr;
    }

    Errors _errors;
    Object _owner;
    ClientDriver _client;
    Ref<GameplayManager> _battle;
    Ref<CarrierBehaviour> _carrier;
    double _hitsOnPlatform = 0;
    Vector2 _anchor;
    Vector2 _finger;
    float _time = 0;
    Ref<SceneObject> _crowdTemplates;
    std::optional<BattleCrowd> _crowd;
};

const Figure versusBox2D("raid_vs_box2d", "ratio", [] {
    Raid raid(Crowd::With);
    const std::vector<swarm::Mover> movers = raid.Movers();
    swarm::Box2DRun stock(movers);
    const double ratio = TimeRatio([&] { raid.Play(); }, [&] { stock.Play(); }, Rounds);
    raid.Check();
    if (stock.Hits == 0)
        throw StateError("The Box2D world reported no contact");
    return ratio;
});

// The busiest of several rounds, once the warm-up has filled the pools.
const Figure allocations("raid_allocations", "allocations", [] {
    constexpr int countedRounds = 8;
    Raid raid(Crowd::With);
    size_t most = 0;
    for (int round = 0; round < countedRounds; ++round)
        most = std::max(most, AllocationsOf([&] { raid.Play(); }));
    raid.Check();
    return static_cast<double>(most);
});

// Whole frames of a raid on the fullest carrier, as the player's client has them: the raid of the figures above, on the
// carrier alone, with a display that records its draw lists without rasterising, from which each texture is uploaded
// as a display uploads it. After the warm-up its frames are timed on the wall clock, each with what it allocated; the
// figure is how many frames in a thousand took more than a quarter of a 60 Hz interval. The raid's memory is the
// client's resident memory with the display's copies of its textures, at its highest over the frames; the client is
// alone in a process of its own, against a server in the figure's, so that the server does not count.
double FlyTheRaid(const std::string& url) {
    constexpr int timedRounds = 40;
    constexpr double quarterInterval = 1.0 / 60 / 4;
    RecordingRenderDevice device;
    Raid raid(Crowd::Without, url, true, &device);
    std::vector<FrameRecord> frames;
    int64_t mostCalls = 0;
    int64_t mostBytes = 0;
    int64_t mostResident = 0;
    int64_t mostUploaded = 0;
    raid.Frames = &frames;
    raid.AfterFrame = [&] {
        mostCalls = std::max(mostCalls, device.FrameDrawCalls());
        if (frames.size() % swarm::StepsPerRound == 0) {
            const int64_t resident = ResidentKilobytes() * 1024;
            const int64_t uploaded = device.UploadedBytes();
            if (resident + uploaded > mostBytes)
                std::tie(mostBytes, mostResident, mostUploaded) = std::tuple(resident + uploaded, resident, uploaded);
        }
    };
    for (int round = 0; round < timedRounds; ++round)
        raid.Play();
    raid.Frames = nullptr;
    raid.AfterFrame = nullptr;
    raid.Check();
    fmt::print(stderr,
               "raid_memory: at most {:.1f} MB resident and {:.1f} MB on the display; at the end {}; the display's "
               "copies then:\n{}the most texels to a pixel of each picture drawn:\n{}",
               static_cast<double>(mostResident) / (1 << 20), static_cast<double>(mostUploaded) / (1 << 20),
               ResidentParts(), device.Largest(8), device.Minification());
    fmt::print(stderr, "raid_memory: the sprites of each page drawn:\n{}", device.DrawnSprites());
    fmt::print(stderr, "raid_memory: pages read again in a frame, having been let go of: {}{}\n",
               device.ReadInFrames().size(),
               device.ReadInFrames().empty() ? "" : ", the first " + device.ReadInFrames()[0]);
    std::vector<double> seconds;
    size_t slow = 0;
    size_t allocating = 0;
    size_t mostAllocated = 0;
    for (const FrameRecord& frame : frames) {
        seconds.push_back(frame.Seconds);
        slow += frame.Seconds > quarterInterval ? 1 : 0;
        allocating += frame.Allocations > 0 ? 1 : 0;
        mostAllocated = std::max(mostAllocated, frame.AllocatedBytes);
    }
    const double perThousand = 1000.0 / static_cast<double>(frames.size());
    Tell("full_raid_frame_median", Percentile(seconds, 0.5) * 1e3, "ms");
    Tell("full_raid_frame_p99", Percentile(seconds, 0.99) * 1e3, "ms");
    Tell("full_raid_frame_p99.9", Percentile(seconds, 0.999) * 1e3, "ms");
    Tell("full_raid_frame_longest", Percentile(seconds, 1) * 1e3, "ms");
    Tell("raid_allocating_frames", static_cast<double>(allocating) * perThousand, "per_thousand");
    Tell("raid_most_allocated_in_a_frame", static_cast<double>(mostAllocated) / 1024, "kB");
    Tell("raid_draw_calls", static_cast<double>(mostCalls), "calls");
    Tell("raid_memory", static_cast<double>(mostBytes) / (1024 * 1024), "MB");
    return static_cast<double>(slow) * perThousand;
}

const Figure raidFrames(
    "full_raid_frames_over_quarter_interval", "per_thousand",
    [] {
        if (const std::optional<std::string> url = AloneValue())
            return FlyTheRaid(*url);
        const TempDir folder;
        const LocalServer server({.Package = BuildFolder() / "content", .DataDir = folder / "server"});
        AloneProcess child(FramesName, server.Url());
        double figure = -1;
        // The client's lines are passed on; its own figure line, which the bench prints for it, ends them.
        for (std::string line = child.Hear();; line = child.Hear()) {
            if (std::sscanf(line.c_str(), "full_raid_frames_over_quarter_interval %lf", &figure) == 1)
                break;
            fmt::print("{}\n", line);
            std::fflush(stdout);
        }
        if (!child.Finish())
            throw StateError("The raid in a process of its own failed after its figures");
        return figure;
    },
    {"full_raid_frame", "raid_allocating_frames", "raid_most_allocated_in_a_frame", "raid_draw_calls", "raid_memory"});

} // namespace
} // namespace corvane
