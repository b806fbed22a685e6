/*
 * Tests the areas that an aura ship carries and the aura effects, called processors, that join
 * them. Adding an effect enrols it in the area of its type and removing it takes it out, and both
 * set the area's radius and whether it is enabled. Bodies that enter or leave are reported to the
 * processors whose target side fits, and probe auras record those reports.
 */
#include "effects_fixture.h"
#include "engine/physics/colliders.h"
#include "support/allocations.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AuraHolderTest : public EffectsFixture {
protected:
    Ptr<IEffect> AddAura(const Holders& ship, float radius, float multiplier,
                         AuraTargetType target = AuraTargetType::All, AuraType type = AuraType::Magnet) {
        const Ptr<ProbeAuraConfig> config = Record<ProbeAuraConfig>();
        config->Kind = type;
        config->Radius = radius;
        config->RadiusMultiplier = multiplier;
        config->Target = target;
        return ship.Effects->Add(config, SlotKind::None, false);
    }
};

TEST_F(AuraHolderTest, FourAreasWaitDisabledAndTheRadiusFollowsTheirProcessors) {
    const Holders ship = SpawnAuraShip();
    const Ref<AuraHolder> auras = ship.Object.Node->GetComponent<AuraHolder>();
    for (const AuraType type : {AuraType::Magnet, AuraType::Killer, AuraType::Normal, AuraType::Big}) {
        const Ref<AuraCollider> area = auras->GetAuraCollider(type);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Node().Name(), "AuraCollider " + ToString(type));
        EXPECT_EQ(area->Node().Parent()->Name(), "auras");
        EXPECT_EQ(area->Node().Layer(), static_cast<int>(BodyLayer::LocalPlayerAura));
        EXPECT_EQ(area->Radius(), 1);
        EXPECT_FALSE(area->Enabled());
    }
    // Max stands for no area, so the lookup gives null.
    EXPECT_FALSE(auras->GetAuraCollider(AuraType::Max));

    const Ref<AuraCollider> magnet = auras->GetAuraCollider(AuraType::Magnet);
    // The area takes the largest radius and the sum of the multipliers, even from different
    // processors: 5 times 1.2 is 6. Once the larger one goes, 3 times 1.2 leaves 3.6.
    const Ptr<IEffect> small = AddAura(ship, 3, 0.2f);
    const Ptr<IEffect> large = AddAura(ship, 5, 0);
    EXPECT_FLOAT_EQ(magnet->Radius(), 6);
    EXPECT_TRUE(magnet->Enabled());
    ship.Effects->Remove(large);
    EXPECT_FLOAT_EQ(magnet->Radius(), 3.6f);
    // With the last processor gone the radius falls to 0, not back to the 1 it started with.
    ship.Effects->Remove(small);
    EXPECT_EQ(magnet->Radius(), 0);
    EXPECT_FALSE(magnet->Enabled());
    AddAura(ship, 2, 0, AuraTargetType::All, AuraType::Max);
    EXPECT_FALSE(magnet->Enabled()) << "a processor of no type joins no area";
}

TEST_F(AuraHolderTest, WhatEntersReachesTheProcessorsOfItsSide) {
    const Holders ship = SpawnAuraShip();
    // Plain pointers will do, because the ship's effect holder keeps the effects alive while the
    // test reads them.
    std::vector<ProbeAura*> probes;
    for (const AuraTargetType target : {AuraTargetType::All, AuraTargetType::Enemy, AuraTargetType::Player})
        probes.push_back(dynamic_cast<ProbeAura*>(AddAura(ship, 3, 0, target).Get()));
    // An enemy bullet fits the targets All and Enemy but not Player, so the third probe must stay
    // empty.
    const Made bullet = Spawn({.Name = "bullet", .At = {52, 50}, .Layer = BodyLayer::EnemyBullets});
    Steps(2);
    EXPECT_EQ(probes[0]->Met, std::vector<std::string>{"enter bullet"});
    EXPECT_EQ(probes[1]->Met, std::vector<std::string>{"enter bullet"});
    EXPECT_TRUE(probes[2]->Met.empty());
    bullet.Node->SetLocalPosition({90, 90, 0});
    Steps(2);
    EXPECT_EQ(probes[1]->Met, (std::vector<std::string>{"enter bullet", "exit bullet"}));
}

TEST_F(AuraHolderTest, PassingThroughAnAreaAsksNothingOfTheHeapOnceWarm) {
    const Holders ship = SpawnAuraShip();
    std::vector<ProbeAura*> probes;
    for (const AuraTargetType target : {AuraTargetType::All, AuraTargetType::Enemy}) {
        probes.push_back(dynamic_cast<ProbeAura*>(AddAura(ship, 3, 0, target).Get()));
        // Noting names would ask the heap by itself, so the probes run quiet and only their call
        // counts are read.
        probes.back()->Quiet = true;
    }
    const Made bullet = Spawn({.Name = "bullet", .At = {90, 90}, .Layer = BodyLayer::EnemyBullets});
    const auto pass = [&] {
        for (int i = 0; i < 5; ++i) {
            bullet.Node->SetLocalPosition({52, 50, 0});
            Steps(2);
            bullet.Node->SetLocalPosition({90, 90, 0});
            Steps(2);
        }
    };
    // The first pass lets the containers grow to the size they need; the second, which is
    // measured, must then manage with what is there.
    pass();
    EXPECT_EQ(AllocationsOf(pass), 0u);
    // Two passes of five rounds, with one entry and one exit per round, make 20 calls.
    EXPECT_EQ(probes[0]->Calls, 20);
    EXPECT_EQ(probes[1]->Calls, 20);
}

} // namespace
} // namespace corvane
