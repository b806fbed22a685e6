/*
 * Checks what a ship keeps and what it drops from one life to the next, and how it ends. A ship
 * goes through OnPrepare once and through SetData for each life, and switching its node off and on
 * stands for a trip through the pool. Several tests change the state of one life, start the next
 * and expect the template's state back. The others follow an owner's death to the ship, destroy
 * the ship from inside its own events, and check which look another player's ship wears.
 */
#include "game/model/battle/ships/ship.h"

#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/combat/rotate_to_target.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/ship_config.h"
#include "ship_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class ShipTest : public ShipFixture {
protected:
    // A pooled enemy whose template tags its body "Escort".
    Ref<Ship> Template() {
        Plan plan;
        plan.Radius = 0;
        plan.Inactive = true;
        plan.Before = [](SceneObject&, corvane::Body& body) { body.SetBodyTag("Escort"); };
        const Made made = Spawn(plan);
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        // OnPrepare runs once, before the node is activated. The tag from Before is already on the
        // body by then, and it is the one that later lives fall back to.
        ship->OnPrepare();
        made.Node->SetActive(true);
        return ship;
    }

    // This function hides the fixture's Spawned, which takes a layer, so a test that wants the
    // other one has to write ShipFixture::Spawned.
    ShipSpawnData Spawned(std::optional<std::string> tag) const {
        ShipSpawnData data;
        data.Layer = BodyLayer::NormalEnemy;
        data.Tag = std::move(tag);
        data.SpeedMultiplier = 1;
        data.StageLayer = StageLayer::Player;
        return data;
    }
};

TEST_F(ShipTest, ASpawnWithoutATagBringsBackTheTemplatesTag) {
    const Ref<Ship> ship = Template();
    // The missing tag follows Boss on purpose: the body must return to Escort and not keep the
    // last life's tag. An empty tag counts as missing here, although the byte form of the spawn
    // data tells the two apart.
    for (const auto& [tag, expected] : std::vector<std::pair<std::optional<std::string>, std::string>>{
             {"Boss", "Boss"}, {std::nullopt, "Escort"}, {"Wing", "Wing"}, {"", "Escort"}}) {
        ship->SetData(Make<ShipData>(Config, false), Spawned(tag), nullptr, nullptr);
        EXPECT_EQ(ship->Body()->BodyTag(), expected) << tag.value_or("(none)");
    }
}

TEST_F(ShipTest, EveryLifeStartsWithTheTemplatesTargetFacing) {
    // Both values are needed, as a SetData that simply switched the component on, or off, would
    // pass with one of them.
    for (const bool authored : {true, false}) {
        Plan plan;
        plan.Radius = 0;
        plan.Inactive = true;
        // The component and its switch are set before Ship joins the node, so that OnPrepare finds
        // them as part of the template.
        plan.Before = [authored](SceneObject& node, corvane::Body&) {
            node.AddComponent<RotateToTarget>()->SetEnabled(authored);
        };
        const Made made = Spawn(plan);
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        ship->OnPrepare();
        made.Node->SetActive(true);
        ship->SetData(Make<ShipData>(Config, false), Spawned("Boss"), nullptr, nullptr);
        ASSERT_TRUE(ship->RotateToTarget());
        EXPECT_EQ(ship->RotateToTarget()->Enabled(), authored);

        // An AI change of this life switches it; the next life from the pool has the template's again.
        ship->RotateToTarget()->SetEnabled(!authored);
        ship->Node().SetActive(false);
        ship->Node().SetActive(true);
        ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
        EXPECT_EQ(ship->RotateToTarget()->Enabled(), authored) << authored;
    }
}

TEST_F(ShipTest, SetDataStartsEveryLifeAfresh) {
    const Ref<Ship> ship = Template();
    ShipSpawnData first = Spawned("Boss");
    first.PlayerType = PlayerType::Local;
    first.FlyOutTime = 4;
    first.EffectiveLevel = 7;
    first.Score = 30;
    ship->SetData(Make<ShipData>(Config, false), first, nullptr, nullptr);
    ship->SetNormalization(3);
    // Holding on to the first AIData keeps it alive, so the next one cannot land at the same
    // address by chance, and the later comparison really means a new object.
    const Ptr<AIData> firstAI = ship->AIData();
    firstAI->MoveType = MoveType::FlyOut;
    firstAI->FlyOutTimer = 5;
    EXPECT_EQ(ship->Data()->Level(), 7);
    EXPECT_EQ(ship->Data()->Score(), 30);
    EXPECT_EQ(firstAI->FlyOutDelay, 4);

    ship->Node().SetActive(false); // Back to the pool.
    ship->Node().SetActive(true);
    ShipSpawnData second = Spawned(std::nullopt);
    // A negative speed is raised to 0, which the check on the new AIData expects. The other fields
    // stay at their defaults, so what the first life set would stand out.
    second.SpeedMultiplier = -2;
    ship->SetData(Make<ShipData>(Config, false), second, nullptr, nullptr);
    EXPECT_EQ(ship->Normalization(), 1);
    EXPECT_EQ(ship->PlayerType, PlayerType::None);
    ASSERT_NE(ship->AIData(), firstAI);
    EXPECT_EQ(ship->AIData()->MoveType, MoveType::None);
    EXPECT_EQ(ship->AIData()->FlyOutTimer, 0);
    EXPECT_EQ(ship->AIData()->SpeedMultiplier(), 0);
    EXPECT_EQ(ship->AIData()->StageLayer, StageLayer::Player);
    EXPECT_EQ(ship->Data()->Score(), 0);
    EXPECT_FALSE(ship->InFlyOutState());
    EXPECT_FALSE(ship->Sleep());
}

TEST_F(ShipTest, AFlyOutStateLastsOnlyUntilTheNextLife) {
    const Ref<Ship> ship = Template();
    ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
    ship->SetAltState(Ship::FlyOutAltStateId);
    EXPECT_TRUE(ship->InFlyOutState());
    // There is no trip through the pool in between: SetData alone has to end the fly-out state.
    ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
    EXPECT_FALSE(ship->InFlyOutState());
}

TEST_F(ShipTest, SetAIWithTheSameLinkChangesNothing) {
    const Ref<Ship> ship = Template();
    ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
    int changes = 0;
    Object listener;
    ship->AIChangedEvent.Add(&listener, [&](const Ref<AIBase>&) { ++changes; });
    // The spawn data named no AI, so the empty link equals the one in use and the event must not
    // fire.
    ship->SetAI(AIBaseLink());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(ship->CurrentAI());
}

TEST_F(ShipTest, DisablingDropsTheOwnerAndItsDeath) {
    const Ref<Ship> ship = Template();
    ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
    Plan plan;
    plan.Name = "owner";
    plan.Radius = 0;
    const Made owner = Spawn(plan);
    // This call makes the ship die along with its owner, as the next test shows; switching the
    // node off has to undo that as well as the reference.
    ship->SetOwner(owner.Body, nullptr, true);
    EXPECT_EQ(ship->Owner(), owner.Body);

    ship->Node().SetActive(false);
    EXPECT_FALSE(ship->Owner());
    ship->Node().SetActive(true);
    ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
    ASSERT_FALSE(ship->Body()->IsDead());
    // The owner dies only after the ship has begun a new life. A leftover tie would now kill a
    // ship that has no owner any more.
    owner.Body->Kill(DamageReason::Destroy);
    EXPECT_FALSE(ship->Body()->IsDead());
}

TEST_F(ShipTest, AShipDiesWithTheOwnerThatTookIt) {
    // Destroy is passed on as it is, while Damage turns into OwnerDeath. The drones linked to a
    // ship's slots differ in this, as they get OwnerDeath for Destroy too.
    for (const auto& [ownerReason, expected] : {std::pair{DamageReason::Destroy, DamageReason::Destroy},
                                                std::pair{DamageReason::Damage, DamageReason::OwnerDeath}}) {
        const Ref<Ship> ship = Template();
        ship->SetData(Make<ShipData>(Config, false), Spawned(std::nullopt), nullptr, nullptr);
        Plan plan;
        plan.Name = "owner";
        plan.Radius = 0;
        const Made owner = Spawn(plan);
        ship->SetOwner(owner.Body, nullptr, true);
        std::optional<DamageReason> died;
        Object listener;
        ship->Body()->DeathEvent.Add(&listener, [&](corvane::Body&, DamageReason reason, bool) { died = reason; });
        owner.Body->Kill(ownerReason);
        ASSERT_TRUE(died.has_value());
        EXPECT_EQ(*died, expected);
    }
}

// A ship with its holders and a weapon, destroyed at once by a listener of its body.
TEST_F(ShipTest, AShipWhoseObjectAListenerDestroysAtOnceEndsItsHitQuietly) {
    // With 100 hit points the rows are a hit that the ship would survive, a deadly one interrupted
    // in the damage event, and a deadly one interrupted in the death event.
    for (const auto& [hit, fromDeath] : {std::pair{10.0f, false}, std::pair{500.0f, false}, std::pair{500.0f, true}}) {
        const Ref<Ship> ship = MakeShip({Mount{}}, "ship", {50, 50}, [](SceneObject& node) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
        });
        Live(ship);
        // The reference to the node is taken beforehand, because the ship cannot be asked for it
        // once it is gone. It tests false after the destruction.
        const Ref<SceneObject> node(&ship->Node());
        int deaths = 0;
        Object listener;
        ship->Body()->DeathEvent.Add(&listener, [&](corvane::Body&, DamageReason, bool) { ++deaths; });
        const auto destroy = [](corvane::Body& body) { body.Node().DestroyNow(); };
        if (fromDeath)
            ship->Body()->DeathEvent.Add(&listener, [&](corvane::Body& body, DamageReason, bool) { destroy(body); });
        else
            ship->Body()->DamageEvent.Add(&listener,
                                          [&](corvane::Body& body, const BodyDamageInfo&) { destroy(body); });
        ship->Body()->ApplyDamage({DamageType::Base, hit}, Vector2::Zero, true, DamageReason::Damage, nullptr);
        EXPECT_FALSE(node) << hit << " " << fromDeath;
        // The count is 1 in each row: destroying the object counts as a death even after a hit of
        // only 10, and a deadly hit must not add a second one to it.
        EXPECT_EQ(deaths, 1) << hit << " " << fromDeath;
        // Two more steps give work still pending for the ship a chance to run into the missing
        // object.
        Steps(2);
    }
}

TEST_F(ShipTest, AnotherPlayersShipWearsTheAceLookOnlyWhenItsDataForcesIt) {
    const Ptr<ShipConfig> player = ResourceSystem::Create<ShipConfig>("player ship", 920);
    player->ControlType = ShipType::Player;
    player->StatGroup = StatGroup::ShipPlayer;
    player->ItemRankInfo = Config->ItemRankInfo;
    const Ref<Ship> ship = MakeShip({}, "partner");
    const Ref<SceneObject> base = SceneObject::Create("base", &ship->Node());
    const Ref<SceneObject> ace = SceneObject::Create("ace", &ship->Node());
    const Ref<SceneObject> marker = SceneObject::Create("marker", &ship->Node());
    ship->BaseVisual = base;
    ship->AceVisual = ace;
    ship->MarkerPlayer2 = marker;
    // The config is set on the ship as well as in its data, so that both describe a player's ship.
    SetField(*ship, "Config", ShipConfigLink(player));
    ShipSpawnData spawn = ShipFixture::Spawned(BodyLayer::RemotePlayer);
    spawn.PlayerType = PlayerType::Remote;
    // The forced row comes first, so the second has to switch the ace look off and the base look
    // on again.
    for (const bool forced : {true, false}) {
        ship->SetData(Make<ShipData>(player, forced), spawn, nullptr, nullptr);
        EXPECT_EQ(ace->IsActive(), forced);
        EXPECT_EQ(base->IsActive(), !forced);
        EXPECT_FALSE(marker->IsActive()); // no partner in this battle
    }
    // Without an ace look a forced ship keeps its normal one.
    ship->AceVisual = nullptr;
    // The base look is still on from the last row; without an ace object the forced flag must not
    // hide it and leave the ship with no look at all.
    ship->SetData(Make<ShipData>(player, true), spawn, nullptr, nullptr);
    EXPECT_TRUE(base->IsActive());
}

} // namespace
} // namespace corvane
