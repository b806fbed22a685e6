#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/carrier/devices/hammer_slot.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/devices/shield_slot.h"
#include "game/model/carrier/devices/simple_summoner.h"
#include "game/model/carrier/devices/targeting_rail_slot.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "play/carrier/raid_fixture.h"
#include "support/client/pilot.h"

#include <cmath>
#include <functional>
#include <limits>

namespace corvane {
namespace {

template <class T>
Ref<T> In(const Ref<SceneObject>& root) {
    const std::vector<Ref<T>> found =
        root ? root->GetComponentsInChildren<T>(Inactive::Include) : std::vector<Ref<T>>();
    return found.empty() ? nullptr : found.front();
}

// The devices of the sample's platforms at work in a raid on the full carrier.
class RaidDevices : public RaidFixture {
protected:
    // Nothing of the platform falls unless the test brings it down, whatever the pilot's guns hit.
    void Harden(int32_t stage) {
        for (const Ref<ObstacleSlot>& obstacle : carrier->Slots()[static_cast<size_t>(stage)]->Obstacles())
            if (obstacle && obstacle->Body())
                obstacle->Body()->SetImmortal(true);
    }
    float X(const Component& component) const { return component.Node().Position().x; }
    void PutShipAt(float x) {
        const Ref<Ship> ship = PlayerShip();
        Vector3 at = ship->Node().Position();
        at.x = x;
        ship->Node().SetPosition(at);
    }
    // A finger held on the glass drags the ship to that place and keeps it there, frame by frame, until the condition
    // holds; then it lets go.
    void Hold(Vector2 place, const std::function<bool()>& until, float patience = 20) {
        const Vector2 screen = Screen::Area().Size();
        Vector2 finger{screen.x / 2, screen.y * 0.3f};
        client.PressAt(finger);
        const int frames = static_cast<int>(patience * 60);
        for (int frame = 0; frame < frames && !until(); ++frame) {
            const Ref<Camera> camera = GameCamera::GameplayCamera();
            const Ref<Ship> ship = PlayerShip();
            ASSERT_TRUE(camera && ship);
            const Vector3 at = ship->Node().Position();
            Vector2 move = place - at.XY();
            if (move.Length() > 0.25f)
                move = move / move.Length() * 0.25f;
            finger += (camera->WorldToScreenPoint(at + Vector3(move)) - camera->WorldToScreenPoint(at)).XY();
            client.MoveTo(finger);
        }
        client.ReleaseAt(finger);
    }
};

// Everything that must fall for a platform to be destroyed is shared with a partner's copy, as the turrets are: in a
// raid together a platform that one side brings down falls on the other side too, and both carriers go on alike.
TEST_F(RaidDevices, EveryObstacleThatMustFallIsSharedWithAPartner) {
    Start();
    int required = 0;
    for (const Ref<PlatformSlot>& slot : carrier->Slots())
        for (const Ref<ObstacleSlot>& obstacle : slot->Obstacles())
            if (obstacle && obstacle->Config() && obstacle->Config()->Required) {
                ++required;
                EXPECT_TRUE(obstacle->Body() && obstacle->Body()->IsNetworkItem()) << obstacle->Node().Path();
            }
    EXPECT_GT(required, 3 * 3) << "the three platforms' turrets and devices";
}

// Each turret that falls moves its platform a phase on: after the deck's alarm clip the turrets left step up to their
// fiercer state mode, and so does the hammer's rail. The turrets are brought down by a call, one at a time, so that
// each step can be seen on its own.
TEST_F(RaidDevices, AFallenTurretRaisesTheStateOfTheGunsAndDevicesThatRemain) {
    Start();
    Attack(0);
    Immortal();
    Harden(0);
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    const Ref<TargetingRailSlot> rail = In<TargetingRailSlot>(slot->Platform());
    ASSERT_TRUE(rail);
    EXPECT_FLOAT_EQ(rail->Speed(), 2.5f);
    const std::vector<Ref<TurretSlot>> turrets = slot->Turrets();
    ASSERT_EQ(turrets.size(), 3u);
    for (const Ref<TurretSlot>& turret : turrets)
        ASSERT_EQ(turret->Weapon()->StateIndex(), 0);

    turrets[0]->Turret()->GetComponent<ObstacleSlot>()->Kill();
    client.Step(2);
    EXPECT_EQ(turrets[1]->Weapon()->StateIndex(), 0) << "the alarm plays first";
    client.Run(1);
    for (size_t i = 1; i < turrets.size(); ++i) {
        const CarrierWeaponBehaviour& weapon = *turrets[i]->Weapon();
        EXPECT_EQ(weapon.StateIndex(), 1) << "turret " << i;
        ASSERT_TRUE(weapon.Params() && weapon.Params()->ModeTable && weapon.Params()->ModeTable->size() >= 2u);
        EXPECT_EQ(weapon.GetCurrentStateMode(*weapon.Params()), &*(*weapon.Params()->ModeTable)[1]) << "turret " << i;
    }
    EXPECT_FLOAT_EQ(rail->Speed(), 4) << "the rail runs faster";

    turrets[1]->Turret()->GetComponent<ObstacleSlot>()->Kill();
    client.Run(1);
    EXPECT_EQ(turrets[2]->Weapon()->StateIndex(), 2);
}

// The hammer's rail slides after the ship and stands still while the hammer strikes; the head reaches down to the
// bottom of the screen and comes back.
TEST_F(RaidDevices, TheHammerFollowsTheShipAndStrikesDownTheScreen) {
    Start();
    Attack(0);
    Immortal();
    Harden(0);
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    const Ref<HammerSlot> hammer = In<HammerSlot>(slot->Platform());
    const Ref<TargetingRailSlot> rail = In<TargetingRailSlot>(slot->Platform());
    ASSERT_TRUE(hammer && rail);
    const Ref<SceneObject> head = hammer->Node().Find("box");
    ASSERT_TRUE(head);
    const float centre = slot->Platform()->Position().x;

    PutShipAt(centre + 1.5f);
    client.WaitUntil([&] { return std::abs(X(*rail) - X(*PlayerShip())) < 0.1f && !hammer->Striking(); }, 10);

    client.WaitUntil([&] { return hammer->Striking(); }, 5);
    const float railAtStrike = X(*rail);
    const float rest = head->Position().y;
    PutShipAt(centre - 1.5f);
    float deepest = std::numeric_limits<float>::max();
    float reach = 0;
    client.WaitUntil(
        [&] {
            deepest = std::min(deepest, head->Position().y);
            reach = std::max(reach, hammer->LengthNormalized());
            return !hammer->Striking();
        },
        5);
    EXPECT_NEAR(X(*rail), railAtStrike, 1e-3f) << "the rail stands still while the hammer strikes";
    EXPECT_GT(reach, 0.95f);
    const Rect screen = GameCamera::ScreenRect();
    EXPECT_LT(deepest, rest - 3) << "the head shoots down";
    EXPECT_NEAR(deepest, screen.YMin() + 0.5f, 0.35f) << "to the bottom of the screen, less the head";
    EXPECT_NEAR(head->Position().y, rest, 0.05f) << "and comes back";

    client.WaitUntil([&] { return std::abs(X(*rail) - X(*PlayerShip())) < 0.1f; }, 10);
}

// The strike hurts. The ship is held by a finger on the glass: beyond the rail's reach the hammer strikes past it and
// never touches it; held under the rail at the bottom of the screen, each strike takes the hammer's damage at the
// platform's level off it, once.
TEST_F(RaidDevices, AStrikeHurtsAShipInItsPathAndNoOther) {
    Start();
    Attack(0);
    Harden(0);
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    const Ref<HammerSlot> hammer = In<HammerSlot>(slot->Platform());
    const Ref<TargetingRailSlot> rail = In<TargetingRailSlot>(slot->Platform());
    ASSERT_TRUE(hammer && rail);
    const Ref<HammerDeviceSlot> device = hammer->Node().GetComponentInParent<HammerDeviceSlot>();
    ASSERT_TRUE(device && device->Body());
    const Ptr<HammerDeviceConfig> config = device->Config().As<HammerDeviceConfig>();
    ASSERT_TRUE(config && config->Damage);
    const PlatformDescriptor* platform = carrier->Descriptor()->GetPlatformDescriptor(0);
    const Ptr<PlatformStatsConfig> stats =
        platform ? ConfigId<PlatformStatsConfig>(platform->Stats.Id).Load() : Ptr<PlatformStatsConfig>();
    const float damage = config->Damage->Value((stats ? stats->ObstacleLevelOffset : 0) + config->LevelOffset);
    ASSERT_GT(damage, 0);

    client.WaitUntil([&] { return !!PlayerShip(); });
    const Ref<Body> ship = PlayerShip()->Body();
    // Enough to outlast the turrets' fire; only the hammer's hits are counted.
    ship->ChangeMaxHitpoints(100000);
    std::vector<float> hits;
    Object listening;
    ship->DamageEvent.Add(&listening, [&](Body&, const BodyDamageInfo& info) {
        if (info.Dealer == device->Body().Get())
            hits.push_back(info.Damage.Value);
    });
    int strikes = 0;
    bool wasStriking = false;
    const auto count = [&] {
        if (hammer->Striking() && !wasStriking)
            ++strikes;
        wasStriking = hammer->Striking();
    };

    const Rect screen = GameCamera::ScreenRect();
    const float centre = slot->Platform()->Position().x;
    // Low enough that the head, at its full reach, still overlaps the ship: a strike meets it once, on its way down.
    const float low = screen.YMin() + 0.7f;
    ASSERT_GT(screen.XMax() - 0.6f, centre + 2.5f + 1.2f) << "room beyond the rail's reach";
    Hold({screen.XMax() - 0.6f, low}, [&] {
        count();
        return strikes >= 2 && !hammer->Striking();
    });
    EXPECT_EQ(strikes, 2);
    EXPECT_TRUE(hits.empty()) << "a strike beyond the ship's column touches nothing";

    strikes = 0;
    // What the ship holds, its shield booster's shield with its hull.
    const float before = ship->Hitpoints() + ship->Shield;
    size_t fromHammer = 0;
    Hold({centre + 1, low}, [&] {
        count();
        fromHammer = hits.size();
        return strikes >= 2 && !hammer->Striking();
    });
    ASSERT_EQ(fromHammer, 2u) << "each strike hits the ship under it once";
    for (const float hit : hits)
        EXPECT_FLOAT_EQ(hit, damage);
    EXPECT_LE(ship->Hitpoints() + ship->Shield, before - 2 * damage);
}

// The pilot reads a coming strike as it reads fire: it fights the Bastion for a while and the hammer, which follows it
// along its rail, never catches it.
TEST_F(RaidDevices, ThePilotStandsClearOfTheHammersStrikes) {
    Start();
    Attack(0);
    Harden(0);
    const Ref<HammerSlot> hammer = In<HammerSlot>(carrier->Slots()[0]->Platform());
    ASSERT_TRUE(hammer);
    const Ref<HammerDeviceSlot> device = hammer->Node().GetComponentInParent<HammerDeviceSlot>();
    ASSERT_TRUE(device && device->Body());
    client.WaitUntil([&] { return !!PlayerShip(); });
    const Ref<Body> ship = PlayerShip()->Body();
    ship->ChangeMaxHitpoints(100000);
    int hits = 0;
    Object listening;
    ship->DamageEvent.Add(&listening, [&](Body&, const BodyDamageInfo& info) {
        if (info.Dealer == device->Body().Get())
            ++hits;
    });
    int strikes = 0;
    bool wasStriking = false;
    Pilot pilot(client);
    pilot.FlyUntil(
        [&] {
            if (hammer->Striking() && !wasStriking)
                ++strikes;
            wasStriking = hammer->Striking();
            return strikes >= 6 && !hammer->Striking();
        },
        40);
    pilot.Lift();
    EXPECT_GE(strikes, 6);
    EXPECT_EQ(hits, 0);
}

// The Citadel's bay launches its drifters three at a time, half a second apart, and five seconds after a burst the
// next begins; its shield generator's clip raises the shield. When the stage's time runs out the raid fails and the bay
// takes every drifter with it.
TEST_F(RaidDevices, TheSummonerLaunchesBurstsOfThreeAndWhenTheTimeRunsOutEverySummonIsGone) {
    Start();
    Attack(1);
    Immortal();
    Harden(1);
    // The pilot holds fire, so that the drifters live until the bay takes them.
    PlayerShip()->PauseWeapons(true, SlotPointMask::All, false);
    const Ref<PlatformSlot> slot = carrier->Slots()[1];
    const Ref<SimpleSummoner> summoner = In<SimpleSummoner>(slot->Platform());
    const Ref<ShieldController> shield = In<ShieldController>(slot->Platform());
    ASSERT_TRUE(summoner && shield);

    std::vector<std::pair<Ref<SummonerProjectile>, double>> launched;
    std::vector<Ref<SummonerProjectile>> live;
    const auto watch = [&] {
        for (const Ref<SummonerProjectile>& summon : summoner->Summons())
            if (std::ranges::find(live, summon) == live.end())
                launched.emplace_back(summon, Time::PreciseNow());
        live = summoner->Summons();
    };
    client.WaitUntil(
        [&] {
            watch();
            return launched.size() >= 4;
        },
        30);
    EXPECT_NEAR(launched[1].second - launched[0].second, 0.5, 0.05);
    EXPECT_NEAR(launched[2].second - launched[1].second, 0.5, 0.05);
    EXPECT_NEAR(launched[3].second - launched[2].second, 5, 0.1) << "a burst is three";
    EXPECT_TRUE(shield->Node().Find("barrier")->IsActive()) << "the generator's clip raised the shield";

    size_t before = 0;
    client.WaitUntil(
        [&] {
            if (battle->Data()->State != GameplayState::Started)
                return true;
            before = summoner->Summons().size();
            return false;
        },
        70);
    EXPECT_EQ(battle->Data()->State, GameplayState::Failed);
    EXPECT_EQ(carrier->CurrentStage(), 2) << "still on the first platform";
    EXPECT_LT(carrier->TimeLeft(), 1);
    EXPECT_GT(before, 0u) << "drifters were out when the time ran out";
    // As the failed battle ends, the bay goes and takes its drifters with it.
    client.WaitUntil([&] { return !summoner; }, 30);
    EXPECT_EQ(CountActive<SimpleSummonerProjectile>(), 0u);
}

// A pilot who falls while the bay's drifters are out ends the raid, and the drifters go with it.
TEST_F(RaidDevices, APilotWhoFallsWhileDriftersAreOutEndsTheRaidAndTheDriftersGo) {
    Start();
    Attack(1);
    Harden(1);
    PlayerShip()->PauseWeapons(true, SlotPointMask::All, false);
    const Ref<SimpleSummoner> summoner = In<SimpleSummoner>(carrier->Slots()[1]->Platform());
    ASSERT_TRUE(summoner);
    client.WaitUntil([&] { return summoner->Summons().size() >= 3; }, 30);
    PlayerShip()->Body()->Kill(DamageReason::Damage);
    client.WaitUntil([&] { return !summoner; }, 60);
    EXPECT_EQ(CountActive<SimpleSummonerProjectile>(), 0u);
}

} // namespace
} // namespace corvane
