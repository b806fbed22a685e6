#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_tags_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "ship_fixture.h"
#include "support/coop/solo_network.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A battle alone whose registry spawns each request at once, as the solo path does.
class InstantNetwork final : public SoloNetwork {
public:
    std::vector<SpawnData> Requests;

    // Both callbacks run before Spawn returns, the pre-spawn one first, so a test can look at the
    // drone right after asking for it. The request is stored last because storing moves it away.
    void Spawn(SpawnData request, bool) override {
        const Ref<SceneObject> object = Instantiate(request.Prefab.Config(), request.Position, request.Rotation);
        request.CallPreSpawnCallback(object);
        request.CallSpawnCallback(true, object);
        Requests.push_back(std::move(request));
    }
};

class ShipMatesTest : public ShipFixture {
protected:
    static constexpr uint32_t DroneId = 10;

    ShipMatesTest() {
        AppController::Set(Service::Of<INetworkManager>(Network));
        // These are the body tags that drones of the left and right side are expected to carry.
        Mechanics->LeftMateBodyTag = "LeftMate";
        Mechanics->RightMateBodyTag = "RightMate";
        // The drone's template: a ship of its own with a gun.
        Plan plan;
        plan.Name = "drone";
        plan.Radius = 0;
        // The template stays inactive while its parts are added, and is switched on only after the
        // ship has been prepared.
        plan.Inactive = true;
        plan.Parent = Templates;
        const Made made = Spawn(plan);
        made.Node->AddComponent<KinematicBody>();
        const Ref<SceneObject> gun = SceneObject::Create("mount", made.Node);
        gun->AddComponent<SlotPoint>()->WeaponByLevel = {
            WeaponBaseByLevel{.MaxLevel = 100, .Prefab = SceneObjectLink(AssetId<SceneObject>(GunId))}};
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        // The ship gets its config before OnPrepare, as the drone is spawned from this template
        // and not given a config by the test.
        SetField(*ship, "Config", ShipConfigLink(DroneConfig));
        ship->OnPrepare();
        made.Node->SetActive(true);
        // The id ties the chain together: the mate names the drone's config, the config's
        // ShipPrefab names this id, and the assets resolve it to the template.
        Assets->Templates[DroneId] = made.Node;
        DroneConfig->StatGroup = StatGroup::ShipPlayer;
        DroneConfig->ItemRankInfo = Config->ItemRankInfo;
        DroneConfig->ShipPrefab = SceneObjectLink(AssetId<SceneObject>(DroneId));
        Mate->ShipConfig = ShipConfigLink(DroneConfig);
        Live(Master, BodyLayer::LocalPlayer);
        Master->Mates->SpawnMateEvent.Add(
            &Listener, [this](const Ref<Ship>& mate, SlotKind kind) { Spawned.emplace_back(mate, kind); });
    }

    // Returns the newest recorded drone, which works because the network spawns at once. If a call
    // spawned nothing, an earlier drone would come back, so tests that expect no spawn look at the
    // requests instead.
    Ref<Ship> SpawnAt(SlotKind kind) {
        SlotConfig slot;
        slot.Id = 7;
        slot.Kind = kind;
        Master->Mates->SpawnMate(SlotData(slot), *Mate, Rank::C, 1, 3);
        return Spawned.empty() ? nullptr : Spawned.back().first;
    }

    Ptr<InstantNetwork> Network = Make<InstantNetwork>();
    Ptr<ShipConfig> DroneConfig = ResourceSystem::Create<ShipConfig>("drone ship", 900);
    Ptr<MateConfig> Mate = Make<MateConfig>();
    // The tests rely on this order: slot 0 is the gun, slot 1 the left drone mount and slot 2 the
    // right one. The drone mounts take weapon 0, which leaves them without a gun.
    Ref<Ship> Master = MakeShip({{SlotPointType::BaseWeapon},
                                 {SlotPointType::Drone, SlotKind::Left, 0},
                                 {SlotPointType::Drone, SlotKind::Right, 0}});
    Object Listener;
    // This name hides the fixture's Spawned method, so code here must call that one as
    // ShipFixture::Spawned.
    std::vector<std::pair<Ref<Ship>, SlotKind>> Spawned;
};

TEST_F(ShipMatesTest, ADroneSpawnsAtTheMountOfItsSideAndGoesWithTheShip) {
    Master->SlotPoints()[1]->Node().SetLocalPosition({-1, 0, 0});
    Master->SlotPoints()[2]->Node().SetLocalPosition({1, 0, 0});
    // Set before any drone exists, so the 0.5 found on the drones below was handed over when they
    // joined.
    Master->SetNormalization(0.5f);
    const Ref<Ship> left = SpawnAt(SlotKind::Left);
    const Ref<Ship> right = SpawnAt(SlotKind::Right);
    ASSERT_TRUE(left && right);
    for (const auto& [drone, mount, tag, inverse] : {std::tuple{left, Master->SlotPoints()[1], "LeftMate", true},
                                                     std::tuple{right, Master->SlotPoints()[2], "RightMate", false}}) {
        EXPECT_EQ(Vector3::Distance(drone->Position(), mount->Node().Position()), 0);
        EXPECT_EQ(drone->Layer(), BodyLayer::LocalPlayerDrone);
        EXPECT_EQ(drone->Body()->BodyTag(), tag);
        EXPECT_EQ(drone->Owner(), Master->Body());
        EXPECT_EQ(drone->AIInverseAngle(), inverse);
        EXPECT_EQ(drone->Normalization(), 0.5f);
        EXPECT_EQ(drone->AIData()->AiPoint.Get(), &mount->Node());
        EXPECT_TRUE(drone->SlotPoints()[0]->Weapon());
        ASSERT_EQ(mount->Mates().size(), 1u);
        EXPECT_EQ(mount->Mates()[0], drone);
    }
    EXPECT_EQ(Spawned[0].second, SlotKind::Left);
    EXPECT_EQ(Spawned[1].second, SlotKind::Right);
    EXPECT_EQ(Network->Requests[0].Pool, nullptr); // no pools in this battle
    EXPECT_TRUE(Network->Requests[0].SetOwner);

    // Killing the master takes its drones along and empties the mount's list, so no dead drone
    // stays attached.
    Master->Body()->Kill(DamageReason::Damage);
    EXPECT_TRUE(left->Body()->IsDead());
    EXPECT_TRUE(right->Body()->IsDead());
    EXPECT_TRUE(Master->SlotPoints()[1]->Mates().empty());
}

TEST_F(ShipMatesTest, ADroneWithoutAMountOfItsSideIsNotSpawned) {
    try {
        // The ship has only left and right drone mounts. The lookup fails before anything is asked
        // of the network, which is why no request is recorded.
        SpawnAt(SlotKind::Center);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "SlotPoint Drone/Center is not found!");
    }
    EXPECT_TRUE(Network->Requests.empty());
}

TEST_F(ShipMatesTest, TheNormalisationReachesADroneOfADrone) {
    const Ref<Ship> drone = MakeShip({{SlotPointType::Drone, SlotKind::Right, 0}}, "drone");
    const Ref<Ship> second = MakeShip({}, "second");
    Live(drone);
    Live(second);
    Master->Mates->LinkMate(drone, Master->SlotPoints()[2]);
    drone->Mates->LinkMate(second, drone->SlotPoints()[0]);
    // The value is set once on the master after both links are made, so it has to pass through the
    // first drone to reach the second, whose 100 hit points become 200.
    Master->SetNormalization(2);
    EXPECT_EQ(second->Normalization(), 2);
    EXPECT_EQ(second->HitPointsMax(), 200);
}

// As the partner's drone comes in: linked to a mount, it becomes the master's and is told of once.
TEST_F(ShipMatesTest, ALinkedDroneBecomesTheMastersAndALinkAgainOnlySetsItsOwner) {
    const Ref<Ship> drone = MakeShip({}, "drone");
    Live(drone);
    const Ref<SlotPoint> mount = Master->SlotPoints()[2];
    Master->Mates->LinkMate(drone, mount);
    EXPECT_EQ(drone->Owner(), Master->Body());
    ASSERT_EQ(Spawned.size(), 1u);
    EXPECT_EQ(Spawned[0], std::pair(drone, SlotKind::Right));
    EXPECT_EQ(mount->Mates(), std::vector<Ref<Ship>>{drone});

    // Only the owner is cleared while the mount keeps the drone. The second link must restore the
    // owner without another event or a double entry.
    drone->SetOwner(nullptr, nullptr, false);
    Master->Mates->LinkMate(drone, mount);
    EXPECT_EQ(drone->Owner(), Master->Body());
    EXPECT_EQ(Spawned.size(), 1u) << "the mount had it already";
    EXPECT_EQ(mount->Mates().size(), 1u);
}

TEST_F(ShipMatesTest, TheTagRegistryCountsLiveShipsByTagAndConfigTag) {
    // Other ships may have registered in the shared sets already, so the counts start from empty
    // ones.
    ShipTagsManager::Clear();
    const TagConfigLink escort{ResourceSystem::Create<TagConfig>("escort", 901)};
    // The config tag is in place before either ship goes live.
    DroneConfig->Tags = std::vector{escort};
    SpawnAt(SlotKind::Right); // a drone of the local player: tagged, not an enemy
    const Ref<Ship> enemy = MakeShip({}, "enemy");
    SetField(*enemy, "Config", ShipConfigLink(DroneConfig));
    ShipSpawnData spawn = ShipFixture::Spawned(BodyLayer::NormalEnemy);
    // The enemy gets the same body tag as the right-hand drone, so both ships share one set.
    spawn.Tag = "RightMate";
    enemy->SetData(Make<ShipData>(DroneConfig, false), spawn, nullptr, nullptr);

    EXPECT_EQ(ShipTagsManager::Count("RightMate"), 2);
    EXPECT_EQ(ShipTagsManager::Count(escort), 2);
    // The two counts are added, 2 + 2, so a ship found under both tags counts twice, while Get
    // below lists each ship once.
    EXPECT_EQ(ShipTagsManager::Count("RightMate", escort), 4);
    EXPECT_EQ(ShipTagsManager::Get("RightMate", escort).size(), 2u);
    EXPECT_EQ(ShipTagsManager::Enemies().size(), 1u);
    EXPECT_EQ(ShipTagsManager::Get("", false), nullptr);
    EXPECT_EQ(ShipTagsManager::Count("LeftMate"), 0);

    // An effect may retag a live ship; it still leaves every set when it goes.
    enemy->Body()->SetBodyTag("Decoy");
    enemy->Node().SetActive(false);
    // The enemy left the set of its old tag although its body now says Decoy, so removal cannot
    // depend on the current tag. The drone is the one still counted.
    EXPECT_EQ(ShipTagsManager::Count("RightMate"), 1);
    EXPECT_TRUE(ShipTagsManager::Enemies().empty());
    ASSERT_NE(ShipTagsManager::Get("RightMate", false), nullptr); // a set stays until the next scene load
    // Clearing drops even the drone that is still live, so the count falls to zero without any
    // ship going away.
    ShipTagsManager::Clear();
    EXPECT_EQ(ShipTagsManager::Count("RightMate", escort), 0);
}

} // namespace
} // namespace corvane
