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
// meet and never another collider of its own body. The raid itself is bench/raid_flight.h; its frames and memory are
// flown in corvane-pilot (bench/pilot/full_raid.cpp).

#include "battle_scene.h"
#include "engine/scene/time.h"
#include "figure.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/economy/items/item_config.h"
#include "raid_flight.h"
#include "support/paths.h"
#include "swarm.h"
#include "typical_flight.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {
namespace {

constexpr int Rounds = 21;
constexpr const char* FramesName = "full_raid_frames_over_quarter_interval";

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

// The raid with the battle step's crowd in its fight: its sixty ships, friends below and enemies above, firing real
// bullets from the real pool so that about two thousand fly.
class CrowdedRaid {
public:
    CrowdedRaid()
        : _raid({}, true, nullptr, [this](RaidFlight& raid) {
              raid.FlyUp();
              BringCrowd(raid);
          }) {
        _crowd->CheckFlying();
    }
    // The crowd goes before the client that its ships live in.
    ~CrowdedRaid() {
        _crowd.reset();
        _crowdTemplates = nullptr;
    }
    CrowdedRaid(const CrowdedRaid&) = delete;
    CrowdedRaid& operator=(const CrowdedRaid&) = delete;

    void Play() { _raid.Play(); }
    std::vector<swarm::Mover> Movers() { return _raid.Movers(); }
    // The raid's checks, and that a bullet of the crowd hit a ship in the round.
    void Check() {
        const double crowd = _crowd->DamageTaken();
        _raid.Check();
        if (_crowd->DamageTaken() <= crowd)
            throw StateError("No bullet of the crowd hit a ship in a round of the raid");
    }

private:
    // The battle step's crowd, in the largest square of the raid's screen below the pilot's ship, on the layers that a
    // stage gives its friends and its enemies. Its ships are of the player's kind, with the hit points to outlast the
    // figures.
    void BringCrowd(RaidFlight& raid) {
        const Rect screen = GameCamera::ScreenRect();
        constexpr float clear = 1; // Between the crowd's square and the pilot's ship.
        const float side = std::min(screen.width, raid.PlayerShip()->Node().Position().y - clear - screen.y);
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

    // Made before the raid, which brings the crowd as it is made.
    Ref<SceneObject> _crowdTemplates;
    std::optional<BattleCrowd> _crowd;
    RaidFlight _raid;
};

const Figure versusBox2D("raid_vs_box2d", "ratio", [] {
    CrowdedRaid raid;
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
    CrowdedRaid raid;
    size_t most = 0;
    for (int round = 0; round < countedRounds; ++round)
        most = std::max(most, AllocationsOf([&] { raid.Play(); }));
    raid.Check();
    return static_cast<double>(most);
});

// Whole frames of a raid on the fullest carrier, as the player's client has them, flown by corvane-pilot against a
// server in the figure's process (bench/pilot/full_raid.cpp). The raid flies the same frames in every flight, and its
// own slowest take about a sixth more than its median: the longest of one flight's 2,000 frames, and its p99.9, are
// whichever two or three frames the machine held up, and two flights read them up to half apart. Each frame is
// therefore the median of seven flights, as the boss mission's is of 21 (typical_flight.h), and the figures of
// amounts are the first flight's. Its frames are some 20 µs each, and five flights in a row, read a pass of the bench
// apart from five more, met two stretches of the machine: their longest frames lay up to three tenths apart. So the
// figure reads itself twice at once, as the boss mission's does, its two readings' flights in turns, A B B A.
const Figure raidFrames(FramesName, "per_thousand",
                        [] {
                            const TempDir folder;
                            const FramesProcessor framesOn;
                            const LocalServer server(
                                {.Package = BuildFolder() / "content", .DataDir = folder / "server"});
                            return FlyTypically({.Figure = FramesName,
                                                 .FramePrefix = "full_raid_frame_",
                                                 .Arguments = {"full_raid", "--server", server.Url()},
                                                 .Folder = folder.Path(),
                                                 .FrameSeconds = Time::FixedDelta,
                                                 .Flights = 7,
                                                 .FramesOn = framesOn.Processor(),
                                                 .ReadTwice = true});
                        },
                        {"full_raid_frame", "raid_allocating_frames", "raid_most_allocated_in_a_frame",
                         "raid_draw_calls", "raid_memory"});

} // namespace
} // namespace corvane
