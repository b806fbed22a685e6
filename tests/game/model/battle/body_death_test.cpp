/*
 * Kills bodies in different ways and checks what follows: the events, the destroy visuals, the
 * loot, the messages to a network partner and the moment at which the object goes. Kill marks a
 * body dead and switches its visuals at once, while the object itself is removed during a later
 * physics step, so the tests look at the visuals first and then call Steps. A Ref to a removed
 * object tests as false, which is how removal is checked. Roots and parts differ: a destroyed part
 * is deactivated and may come back, whereas a root is removed along with its parts.
 */
#include "battle_fixture.h"
#include "engine/animation/animator.h"
#include "game/ground/engine_utils/animation/exposed_property_table.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/combat/body_auto_restore.h"
#include "game/model/battle/combat/body_helpers.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "support/coop/recording_network.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The object that a body switches on as it is destroyed, which stands for all of its destroy visuals.
Ref<SceneObject> DestroyMarker(Body& body) {
    // The marker is a child of the body's node and goes with it, so a test has to read its active
    // state before the node is removed.
    const Ref<SceneObject> marker = SceneObject::Create("wreck", &body.Node());
    marker->SetActive(false);
    body.ShowAfterDestroy.push_back(marker);
    return marker;
}

using BodyDeathTest = BattleFixture;

TEST_F(BodyDeathTest, TheReasonDecidesTheVisualsAndWhenTheObjectGoes) {
    struct Case {
        DamageReason Reason;
        bool EffectsOnTimeout;
        bool Visuals;
        bool GoneAtOnce; // Else after the delay of one second.
    };
    // Visuals and delay are separate rules. A timeout with effects shows the visuals yet does not
    // wait for them, and of these reasons only Damage keeps the object for the delay.
    for (const Case& c :
         {Case{DamageReason::Damage, false, true, false}, Case{DamageReason::Timeout, false, false, true},
          Case{DamageReason::Timeout, true, true, true}, Case{DamageReason::OutOfBounds, false, false, true},
          Case{DamageReason::ExitGameplay, false, false, true}}) {
        const Made made = Spawn({.Before = [&](SceneObject&, Body& body) {
            SetField(body, "DestroyVisualDelay", 1.0f);
            SetField(body, "ShowEffectsOnTimeout", c.EffectsOnTimeout);
        }});
        const Ref<SceneObject> wreck = DestroyMarker(*made.Body);
        made.Body->OnBodyStart();
        EXPECT_FALSE(wreck->IsActive()) << "a start hides what its destruction shows";

        made.Body->Kill(c.Reason);
        const std::string why = Args("{0}, effects on timeout {1}", c.Reason, c.EffectsOnTimeout);
        EXPECT_TRUE(made.Body->IsDead()) << why;
        EXPECT_EQ(wreck->IsActive(), c.Visuals) << why;
        // Kill leaves the object in place. One step is enough for a removal without delay, and the
        // 60 steps further down outlast the delay of one second.
        Steps();
        EXPECT_EQ(!made.Node, c.GoneAtOnce) << why;
        Steps(60);
        EXPECT_FALSE(made.Node) << why;
    }
}

TEST_F(BodyDeathTest, EveryReasonHasItsOwnRuleForVisualsAndLoot) {
    // Without a battle every drop that is due says so.
    Gameplay->SetContext(nullptr);
    Logs.Allow("Context == null in Body.MakeCollectables");
    struct Case {
        DamageReason Reason;
        bool EffectsOnTimeout;
        bool Visuals, Loot;
    };
    // Loot does not follow from the visuals: a plain timeout shows nothing but still drops. The
    // last four reasons give neither.
    for (const Case& c : {
             Case{DamageReason::Damage, false, true, true},
             Case{DamageReason::EffectDamage, false, true, true},
             Case{DamageReason::Timeout, false, false, true},
             Case{DamageReason::Timeout, true, true, true},
             Case{DamageReason::OwnerDeath, false, true, true},
             Case{DamageReason::Hidden, false, true, true},
             Case{DamageReason::Destroy, false, false, false},
             Case{DamageReason::CheatRespawn, false, false, false},
             Case{DamageReason::OutOfBounds, false, false, false},
             Case{DamageReason::ExitGameplay, false, false, false},
         }) {
        const Made made = Spawn({.Before = [&](SceneObject&, Body& body) {
            SetField(body, "ShowEffectsOnTimeout", c.EffectsOnTimeout);
            SetField(body, "Collectables", CollectableMakerLink(ConfigId<CollectableMaker>(7)));
        }});
        const Ref<SceneObject> wreck = DestroyMarker(*made.Body);
        // A new capture for each case starts the count at 0. One logged complaint about the absent
        // context stands for one drop that was due.
        LogCapture log;
        made.Body->Kill(c.Reason);
        const std::string why = Args("{0}, effects on timeout {1}", c.Reason, c.EffectsOnTimeout);
        EXPECT_EQ(wreck->IsActive(), c.Visuals) << why;
        EXPECT_EQ(log.Count("Context == null"), c.Loot ? 1 : 0) << why;
        Steps();
    }
}

TEST_F(BodyDeathTest, ARemovalThatWaitsLeavesABodyThatStartedAgainAlone) {
    const Made made = Spawn({.Before = [](SceneObject&, Body& body) { SetField(body, "DestroyVisualDelay", 0.5f); }});
    made.Body->Kill(DamageReason::Damage);
    // A second request arrives while the first removal is still waiting, so the restart below has
    // to outdate both.
    made.Body->DestroyBody(DamageReason::Damage);
    Steps(10);
    made.Body->OnBodyStart(); // As a pooled bullet's body does when it is popped again.
    // Together with the 10 steps before the restart this runs past the original delay of 0.5 s, so
    // a routine left over from the first life would have removed the node by now.
    Steps(40);
    ASSERT_TRUE(made.Node) << "the new life is not removed by the old one's routine";
    EXPECT_FALSE(made.Body->IsDead());
}

TEST_F(BodyDeathTest, AForceImmortalWallGoesOnlyForTheReasonsThatMayRemoveIt) {
    const Made wall = Spawn({.Name = "wall", .Layer = BodyLayer::Wall});
    wall.Body->SetImmortal(true);
    // Destroy is refused for a force-immortal body, while OutOfBounds below gets through. Each
    // request is followed by a step because removal takes effect there.
    wall.Body->DestroyBody(DamageReason::Destroy);
    Steps();
    ASSERT_TRUE(wall.Node);
    wall.Body->DestroyBody(DamageReason::OutOfBounds);
    Steps();
    EXPECT_FALSE(wall.Node);
}

TEST_F(BodyDeathTest, ABossTakesItsPartsAlongButReportsOnlyThePartsThatAskOnTheirOwnDeaths) {
    // The boss stays inactive until its parts hang under it, so its activation finds them and
    // passes on its layer and their share of its hit points.
    const Made boss = Spawn({.Name = "boss", .Hitpoints = 300, .Inactive = true});
    const Made gun = Spawn({.Name = "gun", .Parent = boss.Node, .Before = [](SceneObject&, Body& body) {
                                SetField(body, "HitpointsScale", 0.1f);
                                body.ReportDeathToParent = true;
                            }});
    const Made wing = Spawn({.Name = "wing", .Parent = boss.Node, .Before = [](SceneObject&, Body& body) {
                                 SetField(body, "HitpointsScale", 0.2f);
                             }});
    Activate(boss, BodyLayer::NormalEnemy);
    // The scales apply to the root's 300: 300 * 0.1 = 30 for the gun and 300 * 0.2 = 60 for the
    // wing.
    EXPECT_EQ(gun.Body->HitpointsMax(), 30) << "a part's share of the root's maximum";
    EXPECT_EQ(wing.Body->Hitpoints(), 60);

    std::vector<std::string> heard;
    // Both handlers are added to the boss alone. An entry that names the gun or the wing has
    // therefore been passed up from that part.
    boss.Body->DeathEvent.Add(Owner::None(), [&](Body& body, DamageReason reason, bool) {
        heard.push_back(Args("death {0} {1}", body.Node().Name(), reason));
    });
    boss.Body->AllDamageEvent.Add(Owner::None(), [&](Body& body, const DamageValue& damage, DamageReason, bool) {
        heard.push_back(Args("damage {0} {1}", body.Node().Name(), damage.Value));
    });
    gun.Body->ApplyDamage({DamageType::Base, 50}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    wing.Body->ApplyDamage({DamageType::Base, 5}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    // The hit of 50 is reported as 30, all that the gun had left, and the damage comes before the
    // death. The wing's damage is heard although it did not ask for its death to be reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"damage gun 30", "death gun Damage", "damage wing 5"}));
    EXPECT_FALSE(gun.Node->IsActive()) << "a destroyed part is only deactivated";

    heard.clear();
    boss.Body->Kill(DamageReason::Hidden);
    EXPECT_TRUE(wing.Body->IsDead());
    // The boss still has its full 300, so damage to its parts took nothing from it. The wing is
    // dead by now but adds no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"damage boss 300", "death boss Hidden"}))
        << "the root lets go of its parts before they die with it";
}

TEST_F(BodyDeathTest, ABodyThatSumsItsPartsHasTheirLivingHitPoints) {
    const Made core = Spawn({.Name = "core",
                             .Before = [](SceneObject&, Body& body) { SetField(body, "HitpointsFromChildren", true); },
                             .Inactive = true});
    // Parts with maxima of their own, which the root's reset leaves alone.
    const auto own = [](SceneObject&, Body& body) { body.InTouchable = true; };
    const Made left = Spawn({.Name = "left", .Parent = core.Node, .Before = own});
    const Made right = Spawn({.Name = "right", .Parent = core.Node, .Before = own});
    Activate(core, BodyLayer::NormalEnemy);
    // The sum of the two parts, 100 + 100. The core's own authored 100 is not counted.
    EXPECT_EQ(core.Body->HitpointsMax(), 200);
    left.Body->ApplyDamage({DamageType::Base, 100}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    right.Body->ApplyDamage({DamageType::Base, 30}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    // The dead left part counts as 0 and the right one as 100 - 30 = 70. The maximum below still
    // includes the dead part.
    EXPECT_EQ(core.Body->Hitpoints(), 70);
    EXPECT_EQ(core.Body->HitpointsMax(), 200);
}

TEST_F(BodyDeathTest, APartThatSumsItsOwnPartsHasTheirLivingHitPointsToo) {
    const Made boss = Spawn({.Name = "boss", .Hitpoints = 1000, .Inactive = true});
    // The wing is a part of the boss and also the sum of its own two parts. Positions are local to
    // the parent, so an empty At puts it on the boss, where the default of (50, 50) would add up
    // from level to level.
    const Made wing = Spawn({.Name = "wing", .At = {}, .Parent = boss.Node, .Before = [](SceneObject&, Body& body) {
                                 SetField(body, "HitpointsFromChildren", true);
                                 body.InTouchable = true;
                             }});
    const auto own = [](SceneObject&, Body& body) { body.InTouchable = true; };
    const Made gun = Spawn({.Name = "gun", .At = {}, .Hitpoints = 60, .Parent = wing.Node, .Before = own});
    const Made engine = Spawn({.Name = "engine", .At = {}, .Hitpoints = 40, .Parent = wing.Node, .Before = own});
    Activate(boss, BodyLayer::NormalEnemy);
    gun.Body->ApplyDamage({DamageType::Base, 25}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    // The gun has 60 - 25 = 35 left and the engine 40, which makes 75.
    EXPECT_EQ(wing.Body->Hitpoints(), 75);
    EXPECT_EQ(wing.Body->HitpointsMax(), 100);
    engine.Body->Kill(DamageReason::Damage);
    EXPECT_EQ(wing.Body->Hitpoints(), 35);
    EXPECT_EQ(boss.Body->Hitpoints(), 1000) << "the root does not sum";
}

TEST_F(BodyDeathTest, AKillSetKillsTheBodyOnceAnyOfItsListsIsWhollyDead) {
    const Made a = Spawn({.Name = "a"});
    const Made b = Spawn({.Name = "b"});
    const Made c = Spawn({.Name = "c"});
    const Made waiting = Spawn({.Name = "waiting", .Before = [&](SceneObject&, Body& body) {
                                    body.KillByBodyDamageReason = DamageReason::Hidden;
                                    // Within a list every body has to be dead, while among the
                                    // lists one is enough. The three bodies are spawned first
                                    // because the lists refer to them.
                                    body.KillByBodySet = {BodyList{{a.Body, b.Body}}, BodyList{{c.Body}}};
                                }});
    // Starts with a value other than the expected Hidden, so the check fails if the event does not
    // arrive.
    DamageReason reason = DamageReason::Damage;
    waiting.Body->DeathEvent.Add(Owner::None(), [&](Body&, DamageReason why, bool) { reason = why; });
    a.Body->Kill(DamageReason::Damage);
    EXPECT_FALSE(waiting.Body->IsDead()) << "b of the first list still lives, and c of the second";
    c.Body->Kill(DamageReason::Damage);
    EXPECT_TRUE(waiting.Body->IsDead());
    EXPECT_EQ(reason, DamageReason::Hidden);
}

TEST_F(BodyDeathTest, LootNeedsTheBattlesCollectableSystem) {
    LogCapture log;
    Gameplay->SetContext(nullptr);
    const Made made = Spawn({.Before = [](SceneObject&, Body& body) {
        SetField(body, "Collectables", CollectableMakerLink(ConfigId<CollectableMaker>(7)));
    }});
    // MakeCollectables is called directly on a living body, so the reason alone decides whether
    // the context is asked for.
    made.Body->MakeCollectables(DamageReason::Destroy);
    made.Body->MakeCollectables(DamageReason::ExitGameplay);
    EXPECT_EQ(log.Count("Context == null"), 0) << "these reasons drop nothing at all";
    // The message ends with the name of the node, here the default name from the plan.
    Logs.Expect("Context == null in Body.MakeCollectables body");
    made.Body->MakeCollectables(DamageReason::Timeout);
}

TEST_F(BodyDeathTest, ANetworkedBodyTellsThePartnerOfItsHitsAndItsEnd) {
    ResourceSystem::CreateSingleton<MechanicConfig>()->DontSendOffscreenDestroyMessage = true;
    const Ptr<RecordingNetwork> partner = Make<RecordingNetwork>();
    AppController::Set(Service::Of<INetworkManager>(partner));
    // Spawns a body with a network id and makes it the one object that the recording partner
    // knows.
    const auto networked = [&](uint64_t id) {
        const Made made = Spawn({.Before = [id](SceneObject& node, Body& body) {
            node.AddComponent<NetworkId>()->SetObjectId(id);
            SetField(body, "Collectables", CollectableMakerLink(ConfigId<CollectableMaker>(7)));
        }});
        partner->Known = made.Node->GetComponent<NetworkId>();
        return made;
    };
    // In this test the battle has a collectable system, so the link to id 7 needs a maker behind
    // it for the drop to be counted.
    ResourceSystem::Create<CollectableMaker>("Loot/Drop", 7);

    // The requested amount goes out, then the death and the destruction, which the partner hears of.
    const Made killed = networked(42);
    killed.Body->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    // Passing false keeps this hit from the partner, but it still lowers the hit points: 100 - 10
    // - 5 = 85, the amount that the kill then sends.
    killed.Body->ApplyDamage({DamageType::Base, 5}, Vector2::Zero, false, DamageReason::Damage, nullptr);
    killed.Body->Kill(DamageReason::Damage);
    Steps();
    EXPECT_FALSE(killed.Node);
    EXPECT_EQ(StandIns->Drops, 1);
    EXPECT_EQ(partner->Heard, (std::vector<std::string>{"hp -10", "hp -85", "dies Damage", "destroy 42 False"}));

    // Leaving the screen is kept from the partner while the mechanics say so.
    partner->Heard.clear();
    const Made gone = networked(46);
    gone.Body->Kill(DamageReason::OutOfBounds);
    Steps();
    EXPECT_FALSE(gone.Node);
    // The last word of the destroy entry turns True for a body that left the screen, where the
    // death by damage above gave False. The hit points and the death are sent in both cases.
    EXPECT_EQ(partner->Heard, (std::vector<std::string>{"hp -100", "dies OutOfBounds", "destroy 46 True"}));

    // A body the registry does not know goes as any other object.
    partner->Heard.clear();
    const Made stranger = networked(50);
    // Without a known id no destroy entry follows, though the hit and the death still reach the
    // partner.
    partner->Known = nullptr;
    stranger.Body->Kill(DamageReason::Damage);
    Steps();
    EXPECT_FALSE(stranger.Node);
    EXPECT_EQ(partner->Heard, (std::vector<std::string>{"hp -100", "dies Damage"}));
}

TEST_F(BodyDeathTest, ThePartnersDestructionIsADeathDecidedElsewhere) {
    const Made made = Spawn({});
    const Ref<SceneObject> wreck = DestroyMarker(*made.Body);
    std::vector<std::string> heard;
    made.Body->DeathEvent.Add(Owner::None(), [&](Body&, DamageReason reason, bool local) {
        heard.push_back(Args("{0} {1}", reason, local));
    });
    // The death runs as usual, visuals included, but its event carries false for a death that was
    // not decided here.
    made.Body->BeforeNetworkDestroy(DamageReason::Damage);
    EXPECT_TRUE(wreck->IsActive());
    made.Body->BeforeNetworkDestroy(DamageReason::Hidden);
    EXPECT_EQ(heard, std::vector<std::string>{"Damage False"}) << "a dead body ignores it";
    Steps();
    EXPECT_FALSE(made.Node);
}

TEST_F(BodyDeathTest, TheRegistryCountsRootsOnceAndEndsTheBattleWithoutDropsOrVisuals) {
    const Made first = Spawn({.Name = "first"});
    // Spawn has already activated this body, so the extra start would count it twice if the
    // registry did not check for it.
    first.Body->OnBodyStart(); // A bullet made on demand: enabled, then popped.
    const Made boss = Spawn({.Name = "boss", .Inactive = true});
    const Made part = Spawn({.Name = "part", .Parent = boss.Node});
    Activate(boss, BodyLayer::NormalEnemy);
    EXPECT_EQ(BodyManager::Instance().BodyCount(), 2) << "roots only, each once";
    const Ref<SceneObject> wreck = DestroyMarker(*first.Body);
    // Ids grow in order of creation, so the body spawned first has the lower one.
    const uint32_t firstId = first.Body->GetBodyId();
    EXPECT_LT(firstId, boss.Body->GetBodyId());

    BodyManager::KillAllBodies();
    EXPECT_EQ(BodyManager::Instance().BodyCount(), 0);
    EXPECT_TRUE(first.Body->IsDead() && boss.Body->IsDead() && part.Body->IsDead());
    // Read before the next step, since the marker is removed together with its body.
    EXPECT_FALSE(wreck->IsActive());
    Steps();
    EXPECT_FALSE(first.Node);
    EXPECT_FALSE(boss.Node);
}

TEST_F(BodyDeathTest, TheEndOfTheBattleTakesAWreckThatWasStillWaitingAndDropsNothingLater) {
    const Made wreck = Spawn({.Before = [](SceneObject&, Body& body) {
        SetField(body, "DestroyVisualDelay", 1.0f);
        SetField(body, "Collectables", CollectableMakerLink(ConfigId<CollectableMaker>(7)));
    }});
    wreck.Body->Kill(DamageReason::Damage);
    Steps();
    ASSERT_TRUE(wreck.Node) << "it waits for its destroy visual";

    // The capture starts after the kill, so only complaints from the end of the battle onward are
    // counted.
    LogCapture log;
    BodyManager::KillAllBodies();
    Gameplay->SetContext(nullptr); // The battle is over.
    // One step removes the wreck although most of its one-second delay is left, so the end of the
    // battle overrides the wait.
    Steps();
    EXPECT_FALSE(wreck.Node);
    // Runs past the original delay. With the context gone, a drop made by a leftover routine would
    // log its complaint and be counted.
    Steps(60);
    EXPECT_EQ(log.Count("Context == null"), 0) << "no loot after the battle";
}

TEST_F(BodyDeathTest, APartComesBackAsOftenAsItMayWhileItsRootLivesAndCountsAnewInTheRootsNextLife) {
    const Made turret = Spawn({.Name = "turret", .Inactive = true});
    const Made gun = Spawn({.Name = "gun", .Parent = turret.Node, .Before = [](SceneObject& node, Body&) {
                                const Ref<BodyAutoRestore> restore = node.AddComponent<BodyAutoRestore>();
                                // The gun may return twice, one second after each death. The 55
                                // steps in the helper below outlast that second, so its result
                                // tells whether the gun came back.
                                restore->RestoreTimeout = 1;
                                restore->MaxRestoreCount = 2;
                            }});
    Activate(turret, BodyLayer::NormalEnemy);
    const auto destroyAndWait = [&] {
        gun.Body->Kill(DamageReason::Damage);
        Steps(55);
        return gun.Node->IsActive();
    };
    EXPECT_TRUE(destroyAndWait());
    EXPECT_FALSE(gun.Body->IsDead()) << "it comes back with full hit points";
    EXPECT_TRUE(destroyAndWait());
    EXPECT_FALSE(destroyAndWait()) << "the third time it stays down";

    turret.Body->OnBodyStart(); // The pooled root's next life, with the part still down.
    EXPECT_TRUE(gun.Node->IsActive()) << "the root's start brings its parts back";
    EXPECT_TRUE(destroyAndWait()) << "and the count begins at 0 again";

    gun.Body->Kill(DamageReason::Damage);
    // The root dies while the gun's comeback is still pending, and the 60 steps that follow go
    // past the time at which it was due.
    Steps(10);
    turret.Body->Kill(DamageReason::Hidden);
    Steps(60);
    // The gun's node may be gone along with the root, so the handle is tested before it is used.
    EXPECT_FALSE(gun.Node && gun.Node->IsActive()) << "a root that dies takes the comeback with it";
}

TEST_F(BodyDeathTest, APartsLooksComeBackWithItOrAfterTheirOwnDelay) {
    for (const float delay : {0.0f, 0.5f}) {
        const Made turret = Spawn({.Name = "turret", .Inactive = true});
        // Declared outside the callback, which fills it while Spawn runs, so that the checks can
        // reach it afterwards.
        Ref<SceneObject> armour;
        const Made gun = Spawn({.Name = "gun", .Parent = turret.Node, .Before = [&](SceneObject& node, Body& body) {
                                    const Ref<BodyAutoRestore> restore = node.AddComponent<BodyAutoRestore>();
                                    restore->RestoreTimeout = 0.2f;
                                    restore->RestoreVisualTimeout = delay;
                                    armour = SceneObject::Create("armour", &node);
                                    // The counterpart of the marker used elsewhere: this object is
                                    // visible in life and hidden by the destruction.
                                    body.HideAfterDestroy.push_back(armour);
                                }});
        Activate(turret, BodyLayer::NormalEnemy);
        gun.Body->Kill(DamageReason::Damage);
        EXPECT_FALSE(armour->IsActive());
        // Long enough for the 0.2 s restore but not for the extra 0.5 s of the looks. With a delay
        // of 0 the armour returns together with the gun.
        Steps(11);
        ASSERT_TRUE(gun.Node->IsActive()) << delay;
        EXPECT_EQ(armour->IsActive(), delay == 0) << "the start of a comeback leaves the looks alone";
        Steps(26);
        EXPECT_TRUE(armour->IsActive()) << delay;
        // Removes this turret and its parts without waiting for a step, before the next delay is
        // tried.
        turret.Node->DestroyNow();
    }
}

TEST_F(BodyDeathTest, ARestoreOnARootSaysSoAndDoesNothing) {
    // Set up before Spawn, because the component is both added and activated inside it.
    Logs.Expect("Can't use BodyAutoRestore on primary Body!");
    const Made lone = Spawn({.Before = [](SceneObject& node, Body&) { node.AddComponent<BodyAutoRestore>(); }});
    lone.Node->SetActive(false);
}

TEST_F(BodyDeathTest, TheEscortDiesWithATaggedShipUnlessThatShipOnlyTimedOut) {
    const Made boss = Spawn({.Name = "boss", .Before = [](SceneObject& node, Body& body) {
                                 node.AddComponent<Ship>()->OnPrepare();
                                 body.SetBodyTag("B");
                             }});
    const Made escort = Spawn({.Name = "escort", .Before = [](SceneObject& node, Body&) {
                                   // Commas and semicolons both separate tags, blanks around a tag
                                   // are trimmed and empty entries are dropped, which leaves A and
                                   // B. The boss carries just B, so one matching tag is enough.
                                   node.AddComponent<WaitForTargetDeath>()->SetTags(" A ;, B,");
                               }});
    EXPECT_EQ(escort.Node->GetComponent<WaitForTargetDeath>()->Tags, (std::vector<std::string>{"A", "B"}));
    Ship& ship = *boss.Node->GetComponent<Ship>();
    // The event is raised directly and the boss itself is not killed, so the escort reacts to the
    // report and its reason alone.
    Gameplay->ShipDeathEvent(ship, DamageReason::Timeout);
    EXPECT_FALSE(escort.Body->IsDead());
    Gameplay->ShipDeathEvent(ship, DamageReason::Damage);
    EXPECT_TRUE(escort.Body->IsDead());
}

TEST_F(BodyDeathTest, AnAnimatorStateKillsTheBodyThatItsTableNames) {
    const Made made = Spawn({.Before = [](SceneObject& node, Body&) {
        node.AddComponent<Animator>();
        node.AddComponent<ExposedPropertyTable>();
    }});
    const Ptr<KillBodyAnimatorBehaviour> behaviour = Make<KillBodyAnimatorBehaviour>();
    // The target is a key into the table on the animator's node, not a reference to a body. The
    // body is looked up when the state is entered, which is why the same behaviour works once the
    // entry exists.
    SetField(*behaviour, "Target", 5);
    SetField(*behaviour, "Reason", DamageReason::Hidden);
    Animator& animator = *made.Node->GetComponent<Animator>();
    behaviour->OnStateEnter(animator, {});
    EXPECT_FALSE(made.Body->IsDead()) << "the table has no such entry";
    made.Node->GetComponent<ExposedPropertyTable>()->SetReferenceValue(5, made.Body);
    behaviour->OnStateEnter(animator, {});
    EXPECT_TRUE(made.Body->IsDead());
}

TEST_F(BodyDeathTest, GroupsOfElementsShowAndHideByTheirExactName) {
    const Ref<ElementsHidingHelper> helper = Place<ElementsHidingHelper>();
    const Ref<SceneObject> lamp = SceneObject::Create("lamp");
    const Ref<SceneObject> flag = SceneObject::Create("flag");
    // The empty entry beside the lamp checks that hiding a group passes over a missing element.
    helper->Categories = {{"lights", {lamp, nullptr}}, {"flags", {flag}}};
    helper->Hide("Lights");
    EXPECT_TRUE(lamp->IsActive()) << "no category has that name";
    helper->Hide("lights");
    EXPECT_FALSE(lamp->IsActive());
    EXPECT_TRUE(flag->IsActive());
    // After everything is hidden, showing one category must leave the others as they are, so the
    // lamp stays off.
    helper->HideAll();
    helper->Show("flags");
    EXPECT_TRUE(flag->IsActive());
    EXPECT_FALSE(lamp->IsActive());
}

} // namespace
} // namespace corvane
