/*
 * Checks how a body takes damage, heals, dies and tells its listeners about it. Nearly every test
 * spawns a body through the fixture, subscribes a recorder or a listener of its own, acts on the
 * body and compares state and events. Damage and death are heard inside the call that causes them,
 * while a hit point change is held back until the next step, so where Steps() stands relative to
 * Take() is part of what is tested. The later tests turn to bodies placed under a root, which
 * deals the damage, filters and steps for them.
 */
#include "battle_fixture.h"
#include "game/model/battle/combat/body_damage_filter.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/targeting/target_manager.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// What a body tells its listeners, in order, as "name event value".
struct Heard final : Object {
    std::vector<std::string> Lines;

    // The lambdas keep a bare this, so none of them may run once the recorder is gone. Each line
    // begins with the node's name, which tells a part's events from those of its root.
    void Listen(Body& body) {
        body.DamageEvent.Add(this, [this](Body& b, const BodyDamageInfo& info) {
            Lines.push_back(Args("{0} damage {1}", b.Node().Name(), info.Damage.Value));
        });
        body.HitpointsChangedEvent.Add(this, [this](Body& b, DamageReason reason) {
            Lines.push_back(Args("{0} hitpoints {1}", b.Node().Name(), reason));
        });
        body.DeathEvent.Add(this, [this](Body& b, DamageReason reason, bool) {
            Lines.push_back(Args("{0} death {1}", b.Node().Name(), reason));
        });
    }
    // Empties the record as it returns it, so each call covers only what was heard since the one
    // before, and an empty result proves silence in between.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

using BodyTest = BattleFixture;

TEST_F(BodyTest, TheShieldTakesAHitFirstAndHitPointsChangeOnceAStep) {
    struct Case {
        float Hit;
        float Shield, Hitpoints;
        std::vector<std::string> Heard;
    };
    // The shield starts at 20 and the hit points at 50. A hit of 30 spends the whole shield and
    // takes the other 10 from the hit points, leaving 40. A hit of 10 stays in the shield, so no
    // hit point line follows. A hit of 100 is reported as 70, all the body had, and its death is
    // heard before the hit point change.
    for (const Case& c :
         {Case{30, 0, 40, {"body damage 30", "body hitpoints Damage"}}, Case{10, 10, 50, {"body damage 10"}},
          Case{100, 0, 0, {"body damage 70", "body death Damage", "body hitpoints Damage"}}}) {
        const Made made = Spawn({.Hitpoints = 50, .Shield = 20});
        const Ptr<Heard> heard = Make<Heard>();
        heard->Listen(*made.Body);
        made.Body->ApplyDamage({DamageType::Base, c.Hit}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        EXPECT_EQ(made.Body->Shield, c.Shield) << c.Hit;
        EXPECT_EQ(made.Body->Hitpoints(), c.Hitpoints) << c.Hit;
        Steps();
        EXPECT_EQ(heard->Take(), c.Heard) << c.Hit;
    }
}

TEST_F(BodyTest, ChangesOfOneStepAreHeardOnceWithTheFirstReason) {
    const Made made = Spawn({.Hitpoints = 100});
    const Ptr<Heard> heard = Make<Heard>();
    heard->Listen(*made.Body);
    // Three changes before a single step: 100 - 10 + 5 - 10 = 85. The two hits are heard at once
    // and the heal adds no line of its own. The step then sends one hit point line under
    // EffectDamage, the reason of the first change, not of the last.
    made.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::EffectDamage, nullptr);
    made.Body->Heal(5, DamageReason::Heal);
    made.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(heard->Take(), (std::vector<std::string>{"body damage 10", "body damage 10"}));
    Steps();
    EXPECT_EQ(heard->Take(), std::vector<std::string>{"body hitpoints EffectDamage"});
    // A second step with no new change must stay silent, which shows that the pending reason is
    // dropped once it has been sent.
    Steps();
    EXPECT_TRUE(heard->Take().empty());
    EXPECT_EQ(made.Body->Hitpoints(), 85);
}

TEST_F(BodyTest, AnImmortalEnemyReportsTheHitButOnlyOtherReasonsKillIt) {
    const Made enemy = Spawn({.Hitpoints = 50, .Shield = 20});
    enemy.Body->SetImmortal(true);
    const Ptr<Heard> heard = Make<Heard>();
    heard->Listen(*enemy.Body);
    // The reported damage is capped at shield plus hit points, 20 + 50 = 70, although an immortal
    // body loses neither. The Kill below goes through because its reason is Timeout.
    enemy.Body->ApplyDamage({DamageType::Base, 500}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(enemy.Body->Hitpoints(), 50);
    EXPECT_EQ(enemy.Body->Shield, 20);
    EXPECT_EQ(heard->Take(), std::vector<std::string>{"body damage 70"}) << "the smaller of 70 and 500";
    enemy.Body->Kill(DamageReason::Timeout);
    EXPECT_TRUE(enemy.Body->IsDead());

    const Made player = Spawn({.Name = "player", .Layer = BodyLayer::LocalPlayer});
    player.Body->SetImmortal(true);
    EXPECT_FALSE(player.Body->IsImmortal()) << "never through ForceImmortal on the local player's layer";
}

TEST_F(BodyTest, OffScreenABodyOnlyPlaysItsHitUnlessItMayTakeDamageThere) {
    // This position counts as off screen. A hit with reason Damage then changes nothing and is not
    // even heard, while the same 10 points with reason Timeout bring 50 down to 40.
    const Made away = Spawn({.At = {150, 50}, .Hitpoints = 50});
    const Ptr<Heard> heard = Make<Heard>();
    heard->Listen(*away.Body);
    away.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(away.Body->Hitpoints(), 50);
    EXPECT_TRUE(heard->Take().empty());
    away.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Timeout, nullptr);
    EXPECT_EQ(away.Body->Hitpoints(), 40) << "other reasons are not gated";

    away.Body->SetAllowOffscreenDamage(true);
    away.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(away.Body->Hitpoints(), 30);
}

TEST_F(BodyTest, AHitOnAPlayerShipFromElsewhereChangesNeitherShieldNorHitPoints) {
    const Ptr<ShipConfig> config = ResourceSystem::Create<ShipConfig>("player");
    config->ControlType = ShipType::Player;
    const Made player = Spawn({.Name = "player",
                               .Hitpoints = 100,
                               .Shield = 30,
                               .Layer = BodyLayer::LocalPlayer,
                               .Before = [&](SceneObject& node, Body&) {
                                   SetField(*node.AddComponent<Ship>(), "Config", ShipConfigLink(config));
                               }});
    const Ptr<Heard> heard = Make<Heard>();
    heard->Listen(*player.Body);
    // Stands for a hit reported from elsewhere. Listeners still get a damage event, but with the
    // value 0, and the shield is not touched either. The ApplyDamage further down does count: 50
    // points use up the shield of 30 and take 20 of the 100 hit points.
    player.Body->HitpointsChangedMessage(-50);
    EXPECT_EQ(player.Body->Shield, 30);
    EXPECT_EQ(player.Body->Hitpoints(), 100);
    EXPECT_EQ(heard->Take(), std::vector<std::string>{"player damage 0"});
    player.Body->ApplyDamage({DamageType::Base, 50}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(player.Body->Shield, 0) << "its own hits count";
    EXPECT_EQ(player.Body->Hitpoints(), 80);
}

TEST_F(BodyTest, ThePartnersMessageIsTheNegatedDamage) {
    const Made made = Spawn({.Hitpoints = 100});
    const Ptr<Heard> heard = Make<Heard>();
    heard->Listen(*made.Body);
    // The message carries the change in hit points, so a loss is negative: -25 is heard as 25
    // damage and leaves 75.
    made.Body->HitpointsChangedMessage(-25);
    EXPECT_EQ(made.Body->Hitpoints(), 75);
    EXPECT_EQ(heard->Take(), std::vector<std::string>{"body damage 25"});
}

TEST_F(BodyTest, ABodyThatAListenerKillsDuringItsHitDiesOnce) {
    // The hit itself is lethal or not; either way the listener's kill is the one death.
    for (const float hit : {10.0f, 100.0f}) {
        const Made made = Spawn({.Hitpoints = 50});
        const Ptr<Heard> heard = Make<Heard>();
        made.Body->DamageEvent.Add(heard.Get(), [](Body& body, const BodyDamageInfo& info) {
            // Without this test the listener would also answer damage events of other reasons,
            // including any that its own Kill raised, and could call itself again.
            if (info.Reason == DamageReason::Damage)
                body.Kill(DamageReason::Hidden);
        });
        heard->Listen(*made.Body);
        made.Body->ApplyDamage({DamageType::Base, hit}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        // Taken before the step, so the one death must already have been heard when ApplyDamage
        // returns.
        const std::vector<std::string> lines = heard->Take();
        EXPECT_EQ(std::ranges::count_if(
                      lines, [](const std::string& line) { return line.find(" death ") != std::string::npos; }),
                  1)
            << hit;
        Steps();
    }
}

TEST_F(BodyTest, ABodyWhoseObjectAListenerDestroysAtOnceEndsItsHitQuietly) {
    // From the damage event, on a hit that leaves it alive or kills it, and from the death event of a killing hit.
    for (const auto& [hit, fromDeath] : {std::pair{10.0f, false}, std::pair{100.0f, false}, std::pair{100.0f, true}}) {
        const Made made = Spawn({.Hitpoints = 50});
        int deaths = 0;
        Object listener;
        // The counter is added ahead of the listener that destroys the node, so it is already in
        // place when that one runs. One death is expected in all three cases, even for the hit of
        // 10, which by itself would leave 40 of the 50 hit points.
        made.Body->DeathEvent.Add(&listener, [&](Body&, DamageReason, bool) { ++deaths; });
        if (fromDeath)
            made.Body->DeathEvent.Add(&listener, [](Body& body, DamageReason, bool) { body.Node().DestroyNow(); });
        else
            made.Body->DamageEvent.Add(&listener, [](Body& body, const BodyDamageInfo&) { body.Node().DestroyNow(); });
        made.Body->ApplyDamage({DamageType::Base, hit}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        EXPECT_FALSE(made.Node) << hit << " " << fromDeath;
        EXPECT_EQ(deaths, 1) << hit << " " << fromDeath;
        // Runs on after the body is gone, so that work left over from the hit would show up here.
        Steps(2);
    }
}

TEST_F(BodyTest, AFilterTakesItsTypesShareAndAPartIsFilteredUpToItsRoot) {
    const Made boss = Spawn({.Name = "boss", .Hitpoints = 100, .Before = [](SceneObject& node, Body&) {
                                 node.AddComponent<BodyDamageFilter>()->Filters = {{DamageType::Special, 0.5f}};
                             }});
    // Two entries for the same type tell the rules apart: the later one alone gives 100 * 0.75 =
    // 75 and the root makes that 37.5. Using the first entry would give 45, and applying both
    // would give 33.75.
    const Made part = Spawn({.Name = "part", .Parent = boss.Node, .Before = [](SceneObject& node, Body&) {
                                 node.AddComponent<BodyDamageFilter>()->Filters = {{DamageType::Special, 0.1f},
                                                                                   {DamageType::Special, 0.25f}};
                             }});
    EXPECT_FLOAT_EQ(part.Body->FilterDamage({DamageType::Special, 100}).Value, 37.5f)
        << "the part's later entry takes a quarter, then the root half of what is left";
    EXPECT_FLOAT_EQ(part.Body->FilterDamage({DamageType::Base, 100}).Value, 100);
    boss.Node->GetComponent<BodyDamageFilter>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(part.Body->FilterDamage({DamageType::Special, 100}).Value, 75);
}

// A body placed under another one at run time, as a platform under its carrier, is gathered into it: it deals the
// root's contact damage and takes the root's filters. Detached, it stands alone.
TEST_F(BodyTest, ADetachedBodyDealsItsOwnContactDamageAndIsFilteredAlone) {
    const Made hull = Spawn({.Name = "hull", .Before = [](SceneObject& node, Body&) {
                                 node.AddComponent<BodyDamageFilter>()->Filters = {{DamageType::Special, 0.5f}};
                             }});
    // The device has a damage of 40 from the start, but reads 0 and has no index in the manager
    // while it is a part. Detaching brings the 40 back, so being gathered must hide the value, not
    // overwrite it.
    const Made device = Spawn({.Name = "device", .Damage = {DamageType::Body, 40}, .Parent = hull.Node});
    ASSERT_EQ(device.Body->ParentBody(), hull.Body);
    EXPECT_FLOAT_EQ(device.Body->Damage().Value, 0) << "a part deals what its root deals";
    EXPECT_EQ(device.Body->BodyIndex(), -1);

    device.Body->Detach();
    EXPECT_TRUE(device.Body->IsRoot());
    EXPECT_FLOAT_EQ(device.Body->Damage().Value, 40);
    EXPECT_FLOAT_EQ(device.Body->FilterDamage({DamageType::Special, 100}).Value, 100);
    EXPECT_NE(device.Body->BodyIndex(), -1) << "a started root is in the body manager";
    device.Body->Detach();
    EXPECT_TRUE(device.Body->IsRoot()) << "a second call changes nothing";
}

// A root whose own step has nothing to do still steps its parts, which report their changes only through it, and a
// part's timeout kills it.
TEST_F(BodyTest, ARootWithNothingOfItsOwnToDoStillStepsItsParts) {
    // Gathered with its part, as a ship's template is.
    const Made hull = Spawn({.Name = "hull", .Inactive = true});
    // As in a ship, nothing but its root steps the part.
    const Made gun = Spawn({.Name = "gun", .Parent = hull.Node, .Before = [](SceneObject& node, Body& body) {
                                // With its own owner off, the gun can get its hit point line and
                                // its timeout only by way of the hull.
                                node.GetComponent<BodyOwner>()->SetEnabled(false);
                                body.AutoDestroyTimeout = 3 * Time::FixedDelta;
                            }});
    Activate(hull, BodyLayer::NormalEnemy);
    ASSERT_EQ(gun.Body->ParentBody(), hull.Body);
    ASSERT_EQ(hull.Body->Childs(), std::vector<Ref<Body>>{gun.Body});
    const Ptr<Heard> heard = Make<Heard>();
    heard->Listen(*gun.Body);
    gun.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    EXPECT_EQ(heard->Take(), std::vector<std::string>{"gun damage 10"});
    Steps();
    EXPECT_EQ(heard->Take(), std::vector<std::string>{"gun hitpoints Damage"});
    // Makes four steps in all, one more than the timeout of three. The hull was given no timeout
    // and must survive its part.
    Steps(3);
    EXPECT_TRUE(gun.Body->IsDead()) << "the part's own timeout, met in the root's step";
    EXPECT_FALSE(hull.Body->IsDead());
}

// A step that has something to do: the timeout kills, and a listener may destroy the body under its own step.
TEST_F(BodyTest, AStepKillsOnTheTimeoutAndOutlivesAListenerThatDestroysTheBody) {
    const Ptr<Heard> heard = Make<Heard>();
    // Five steps of life: still alive after four, dead by the seventh. The kill is reported as
    // damage of 100 and a death with reason Destroy, and no hit point line comes with it.
    const Made timed = Spawn(
        {.Name = "timed", .Before = [](SceneObject&, Body& body) { body.AutoDestroyTimeout = 5 * Time::FixedDelta; }});
    heard->Listen(*timed.Body);
    Steps(4);
    EXPECT_FALSE(timed.Body->IsDead());
    Steps(3);
    EXPECT_EQ(heard->Take(), (std::vector<std::string>{"timed damage 100", "timed death Destroy"}));

    const Made doomed = Spawn({.Name = "doomed"});
    // Hit point changes are sent from within a step, so this listener destroys the node while the
    // body is still being stepped, unlike the earlier test, where it happens inside ApplyDamage.
    doomed.Body->HitpointsChangedEvent.Add(heard.Get(), [](Body& body, DamageReason) { body.Node().Destroy(); });
    doomed.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Steps(2);
    EXPECT_FALSE(doomed.Node);
}

} // namespace
} // namespace corvane
