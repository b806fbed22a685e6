/*
 * Runs damage scaling and blocker states on spawned bodies and scene objects. A scale item decides
 * by the damage type and by the target's tags, while a body holds a list of scalers and applies
 * them to the damage it deals, for its parts as well. The blocker case is separate: it switches
 * scene objects on and off by a state index.
 */
#include "battle_fixture.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/combat/damage_blocker.h"
#include "game/model/battle/combat/outgoing_damage_scale_item.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using DamageScalerTest = BattleFixture;

TEST_F(DamageScalerTest, AScaleItemPicksItsTargetsByTagsOnTheBodyTheRootOrTheShipConfig) {
    const TagConfigLink boss = ResourceSystem::Create<TagConfig>("boss");
    const TagConfigLink armoured = ResourceSystem::Create<TagConfig>("armoured");
    const Ptr<ShipConfig> tank = ResourceSystem::Create<ShipConfig>("tank");
    tank->Tags = std::vector<TagConfigLink>{armoured};

    // The root stays inactive until its part hangs below it; Activate then starts the finished
    // tree.
    const Made root =
        Spawn({.Name = "root", .Before = [&](SceneObject&, Body& body) { body.Tag = boss; }, .Inactive = true});
    const Made part = Spawn({.Name = "part", .Parent = root.Node});
    Activate(root, BodyLayer::NormalEnemy);
    // The ship's body gets no tag of its own, so a match on armoured can come only from the
    // config.
    const Made ship = Spawn({.Name = "ship", .Before = [&](SceneObject& node, Body&) {
                                 SetField(*node.AddComponent<Ship>(), "Config", ShipConfigLink(tank));
                             }});
    const Made plain = Spawn({.Name = "plain"});

    struct Case {
        const char* Name;
        bool WithoutTags;
        std::vector<TagConfigLink> Tags;
        const Made& Target;
        float Expected;
    };
    // WithoutTags turns the match round. Without it a target needs one of the listed tags, so an
    // empty list fits nobody; with it a target must have none of them, so an empty list fits
    // everybody. A fit turns 10 into 20, a miss leaves 10.
    for (const Case& c : {Case{"the root's tag counts for its part", false, {boss}, part, 20},
                          Case{"a ship's config tags count", false, {armoured}, ship, 20},
                          Case{"no match, no scale", false, {boss}, plain, 10},
                          Case{"without tags: those that lack them", true, {boss}, plain, 20},
                          Case{"without tags: not those that have them", true, {boss}, part, 10},
                          Case{"an empty list without tags scales all", true, {}, part, 20},
                          Case{"an empty list with tags scales none", false, {}, part, 10}}) {
        OutgoingDamageScaleItem item;
        item.WithoutTags = c.WithoutTags;
        item.TargetTypeTags = c.Tags;
        item.DamageType = DamageType::Special;
        item.Scale = 2;
        EXPECT_EQ(item.ScaleDamage({DamageType::Special, 10}, *c.Target.Body).Value, c.Expected) << c.Name;
        EXPECT_EQ(item.ScaleDamage({DamageType::Base, 10}, *c.Target.Body).Value, 10) << "other types: " << c.Name;
    }
}

TEST_F(DamageScalerTest, TheRootsScalersActForItsPartsAndAStopEmptiesThem) {
    const Made root = Spawn({.Name = "root", .Inactive = true});
    const Made part = Spawn({.Name = "part", .Parent = root.Node});
    Activate(root, BodyLayer::NormalEnemy);
    const Made target = Spawn({.Name = "target"});
    // No tags are listed, so WithoutTags makes this item fit whatever the target is.
    OutgoingDamageScaleItem triple;
    triple.WithoutTags = true;
    triple.Scale = 3;
    root.Body->AddOutgoingDamageItem(&triple);
    // A null item is dropped, which keeps the list at one entry after two calls.
    root.Body->AddOutgoingDamageItem(nullptr);
    EXPECT_EQ(root.Body->OutgoingDamageItems().size(), 1u);
    // The part has no scaler of its own: the 30 is 10 times the root's 3.
    EXPECT_EQ(part.Body->ScaleOutgoingDamage({DamageType::Base, 10}, *target.Body).Value, 30);
    root.Body->OnBodyStop();
    EXPECT_TRUE(root.Body->OutgoingDamageItems().empty());
}

TEST_F(DamageScalerTest, ABlockerShowsOneStateAndStartsFromTheFirst) {
    const Ref<SceneObject> object = SceneObject::Create("blocker");
    object->SetActive(false);
    const Ref<SceneObject> whole = SceneObject::Create("whole", object);
    const Ref<SceneObject> cracked = SceneObject::Create("cracked", object);
    const Ref<DamageBlocker> blocker = object->AddComponent<DamageBlocker>();
    object->AddComponent<Body>();
    // A state lists the objects to show, then those to hide. State 0 shows whole and hides
    // cracked, state 1 the reverse.
    SetField(*blocker, "States", std::vector<DamageBlocker::State>{{{whole}, {cracked}}, {{cracked}, {whole}}});
    blocker->OnPrepare();
    object->SetActive(true);
    EXPECT_TRUE(blocker->Body());
    blocker->SetStateIndex(1);
    EXPECT_TRUE(cracked->IsActive());
    EXPECT_FALSE(whole->IsActive());
    // With two states the valid indices are 0 and 1. Others are dropped and not clamped: clamping
    // -1 would end at 0, while the check expects 1.
    blocker->SetStateIndex(2);
    blocker->SetStateIndex(-1);
    EXPECT_EQ(blocker->StateIndex(), 1) << "indices outside the states are ignored";
    blocker->SetEnabled(false);
    blocker->SetEnabled(true);
    EXPECT_EQ(blocker->StateIndex(), 0);
    EXPECT_TRUE(whole->IsActive());
}

} // namespace
} // namespace corvane
