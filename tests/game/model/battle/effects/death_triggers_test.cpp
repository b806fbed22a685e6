/*
 * Checks the triggers that answer deaths: those of the other side, the ship's own, kills picked by
 * tag or template, and a chain counted over several bodies. Many tests raise the death events of
 * Gameplay by hand, so no ship has to die, victim and reason can be chosen freely, and one ship
 * can be reported twice. The own-death and chain tests really kill bodies, because those triggers
 * follow the body's own death. The chain's counts are shared beyond a single holder and are
 * cleared before and after use.
 */
#include "game/model/battle/effects/triggers/death_triggers.h"

#include "game/ground/content/configs/tag_config.h"
#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class DeathTriggersTest : public TriggerFixture {
protected:
    // Number, path and id grow together, so two tags of one test never collide. The counter starts
    // anew with each test, as the test framework builds a fresh fixture for it.
    Ptr<TagConfig> Tag() {
        const uint32_t index = ++_tags;
        return ResourceSystem::Create<TagConfig>(Args("Tags/T{0}", index), 9500 + index);
    }

    static Ref<Ship> ShipOf(const Holders& object) { return object.Object.Node->GetComponent<Ship>(); }

private:
    uint32_t _tags = 0;
};

TEST_F(DeathTriggersTest, OnThePlayerTheLocalDeathFiresUnlessItWasHidden) {
    struct Case {
        DamageReason Reason;
        bool Fires;
    };
    for (const Case& c : {Case{DamageReason::OwnerDeath, true}, Case{DamageReason::Damage, true},
                          Case{DamageReason::Hidden, false}, Case{DamageReason::Timeout, false}}) {
        const Holders player = SpawnShip(ShipType::Player);
        player.Effects->Add(Trigger<DeathTriggerEffectConfig>(), SlotKind::None, false);
        // Raised first, while the count is still 0, so a wrong answer to the enemies' event cannot
        // hide behind the grant that follows.
        Gameplay->EnemyShipDeadEvent(ShipOf(player), DamageReason::Damage);
        EXPECT_EQ(Granted(player), 0u) << "a player's trigger does not answer the enemies";
        Gameplay->PlayerShipDeadEvent(ShipOf(player), c.Reason);
        EXPECT_EQ(Granted(player), c.Fires ? 1u : 0u) << static_cast<int>(c.Reason);
    }
}

TEST_F(DeathTriggersTest, OnAnEnemyEveryHostileDeathFiresAndOnAPlainBodyNothingDoes) {
    const Holders enemy = SpawnShip(ShipType::Enemy);
    const Holders other = SpawnShip(ShipType::Enemy);
    const Holders plain = SpawnShip(std::nullopt);
    enemy.Effects->Add(Trigger<DeathTriggerEffectConfig>(), SlotKind::None, false);
    plain.Effects->Add(Trigger<DeathTriggerEffectConfig>(), SlotKind::None, false);
    plain.Effects->Add(Trigger<KillTriggerEffectConfig>(), SlotKind::None, false);
    Gameplay->EnemyShipDeadEvent(ShipOf(other), DamageReason::Damage);
    // Both events name the same enemy ship, and only this one grants. What decides is which event
    // is raised, not the type of the ship it carries.
    Gameplay->PlayerShipDeadEvent(ShipOf(other), DamageReason::Damage);
    EXPECT_EQ(Granted(enemy), 1u) << "not its own ship's death";
    EXPECT_EQ(Granted(plain), 0u);
}

TEST_F(DeathTriggersTest, TheOwnDeathFiresOnlyForDamage) {
    for (const DamageReason reason : {DamageReason::EffectDamage, DamageReason::OutOfBounds, DamageReason::Timeout}) {
        const Holders ship = SpawnShip(ShipType::Enemy);
        ship.Effects->Add(Trigger<SelfDeathTriggerEffectConfig>(), SlotKind::None, false);
        // Filled in while the death is being announced, so the check also shows that the grant
        // comes before the other listeners hear of it.
        size_t granted = 0;
        const Object listening;
        ship.Object.Body->DeathEvent.Add(&listening, [&](Body&, DamageReason, bool) { granted = Granted(ship); });
        // Only the effect damage goes through a real hit. The other two reasons kill the body
        // directly and must grant nothing.
        if (reason == DamageReason::EffectDamage)
            Hit(ship, 1000, reason);
        else
            ship.Object.Body->Kill(reason);
        EXPECT_EQ(granted, reason == DamageReason::EffectDamage ? 1u : 0u) << static_cast<int>(reason);
    }
}

TEST_F(DeathTriggersTest, KillsCountOnlyTaggedVictimsWhenTagsAreListed) {
    const Ptr<TagConfig> boss = Tag();
    const Holders player = SpawnShip(ShipType::Player);
    const Holders grunt = SpawnShip(ShipType::Enemy);
    const Holders chief = SpawnShip(ShipType::Enemy);
    // A ship's tags are read from its config, a turret's from the Tag of its body. That is why the
    // same victim is tagged a second time further down.
    ShipOf(chief)->Config()->Tags = std::vector<TagConfigLink>{boss};
    const Ptr<KillTriggerEffectConfig> config = Trigger<KillTriggerEffectConfig>();
    config->Tags = std::vector<TagConfigLink>{boss};
    config->KillMax = 2;
    const Ptr<IEffect> effect = player.Effects->Add(config, SlotKind::None, false);
    auto* trigger = As<KillTriggerEffect>(effect);

    Gameplay->EnemyShipDeadEvent(ShipOf(grunt), DamageReason::Damage);
    Gameplay->TurretDeadEvent(*grunt.Object.Body, DamageReason::Damage);
    EXPECT_EQ(trigger->KillCount(), 0) << "untagged ships and turrets";
    Gameplay->EnemyShipDeadEvent(ShipOf(chief), DamageReason::Damage);
    chief.Object.Body->Tag = boss;
    // The tagged ship made the count 1 and this turret makes it 2, which reaches KillMax: one
    // grant, and the count is back at 0.
    Gameplay->TurretDeadEvent(*chief.Object.Body, DamageReason::Damage);
    EXPECT_EQ(Granted(player), 1u);
    EXPECT_EQ(trigger->KillCount(), 0);

    // On an enemy it counts the deaths of the local player's ship, every one with KillMax 0.
    const Holders hunter = SpawnShip(ShipType::Enemy);
    hunter.Effects->Add(Trigger<KillTriggerEffectConfig>(), SlotKind::None, false);
    // For an enemy's trigger this death is on its own side and does not count, so the two grants
    // come from the two player deaths that follow.
    Gameplay->EnemyShipDeadEvent(ShipOf(grunt), DamageReason::Damage);
    Gameplay->PlayerShipDeadEvent(ShipOf(player), DamageReason::Damage);
    Gameplay->PlayerShipDeadEvent(ShipOf(player), DamageReason::Damage);
    EXPECT_EQ(Granted(hunter), 2u);
}

TEST_F(DeathTriggersTest, EveryEntryOfTheDeadShipsTemplateGrants) {
    const Holders player = SpawnShip(ShipType::Player);
    const Holders scout = SpawnShip(ShipType::Enemy);
    const Holders lancer = SpawnShip(ShipType::Enemy);
    // Ties the scout to template 321, while the lancer is given no such link and so matches no
    // entry.
    ShipOf(scout)->Config()->ShipPrefab = SceneObjectLink(AssetId<SceneObject>(321));
    const Ptr<EnemyDeathTriggerConfig> config = Record<EnemyDeathTriggerConfig>();
    const auto entry = [&](uint32_t prefab) {
        TriggerEntry made;
        made.EnemyPrefab = SceneObjectLinkSafe(AssetId<SceneObject>(prefab));
        made.Bonuses = std::vector<BonusConfigLink>{Reward()};
        return made;
    };
    // Two entries name 321, and the search does not stop at the first: the scout's death grants
    // both rewards, and the 654 entry stays silent.
    config->Triggers = std::vector<TriggerEntry>{entry(321), entry(654), entry(321)};
    player.Effects->Add(config, SlotKind::None, false);
    Gameplay->EnemyShipDeadEvent(ShipOf(lancer), DamageReason::Damage);
    EXPECT_EQ(Granted(player), 0u);
    Gameplay->EnemyShipDeadEvent(ShipOf(scout), DamageReason::Damage);
    EXPECT_EQ(Granted(player), 2u);
}

TEST_F(DeathTriggersTest, AChainCountsTheLocalDeathsOfItsTagBattleWide) {
    // Counts left by an earlier test would complete the chain too soon.
    EffectGlobalValues::Cleanup();
    const Ptr<DeathChainTriggerConfig> config = Record<DeathChainTriggerConfig>();
    config->Tag = "wave";
    config->Count = 3;
    config->Bonuses = std::vector<BonusConfigLink>{Reward()};
    std::vector<Holders> wave;
    // Bodies 0 to 2 complete a chain, 3 stands for a death on the partner's side, 4 begins a new
    // count, and 5 has a tag that differs only in its capital letter.
    for (int i = 0; i < 6; ++i) {
        wave.push_back(SpawnShip(std::nullopt));
        wave.back().Object.Body->SetBodyTag(i == 5 ? "Wave" : "wave");
        wave.back().Effects->Add(config, SlotKind::None, false);
    }
    size_t third = 0;
    {
        const Object listening;
        // Reads the third holder's count during its death. The third kill reaches Count, so the
        // reward goes to that holder and the shared count returns to 0.
        wave[2].Object.Body->DeathEvent.Add(&listening, [&](Body&, DamageReason, bool) { third = Granted(wave[2]); });
        for (int i = 0; i < 3; ++i)
            Hit(wave[i], 1000);
    }
    EXPECT_EQ(third, 1u) << "on the holder of the body that completed the chain";
    EXPECT_EQ(EffectGlobalValues::KillsByBodyTag()["wave"], 0);
    // Raises the event by hand with false as its last argument, so the body is not killed and the
    // death is not taken as a local one.
    wave[3].Object.Body->DeathEvent(*wave[3].Object.Body, DamageReason::Damage, false);
    EXPECT_EQ(EffectGlobalValues::KillsByBodyTag()["wave"], 0) << "a death on the partner's side";
    Hit(wave[4], 1000);
    // This body is tagged "Wave" while its trigger waits for "wave", so the count stays at the 1
    // that the body before it added.
    Hit(wave[5], 1000);
    EXPECT_EQ(EffectGlobalValues::KillsByBodyTag()["wave"], 1) << "the tag is compared exactly";
    EffectGlobalValues::Cleanup();
    EXPECT_TRUE(EffectGlobalValues::KillsByBodyTag().empty());
}

} // namespace
} // namespace corvane
