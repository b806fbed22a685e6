/*
 * Checks effects that hand something on: bonuses to a ship of an allowed rank, to ships under a
 * body tag or to drones, and a whole drone to a ship. The tests crew ships, add the granting
 * effect to one of them and then look at the bonus holders of the receivers. Drones are announced
 * by raising the mate controller's spawn event by hand. Much of the checking concerns the end:
 * what is taken back, what stays, and what happens when the giver or a receiver is gone by then.
 */
#include "game/model/battle/effects/granting/granting_effects.h"

#include "effects_fixture.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/ship_tags_manager.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "kinds_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class GrantingEffectsTest : public KindsFixture {
protected:
    // The tag registry is static, so ships tagged in one test would be found by the next. In the
    // destructor the clearing also happens after a failed assert.
    ~GrantingEffectsTest() override { ShipTagsManager::Clear(); }

    Ptr<BonusConfig> Armour() {
        const Ptr<ParamValuesEffectConfig> plate = Record<ParamValuesEffectConfig>();
        return Bonus({plate});
    }

    // Live under a body tag.
    Ref<Ship> Tagged(const std::string& name, const std::string& tag) {
        // The ship is crewed first and then given its data again, this time with the tag in the
        // spawn data.
        const Ref<Ship> ship = Crewed({}, name);
        ShipSpawnData data = Spawned();
        data.Tag = tag;
        ship->SetData(Make<ShipData>(Config, false), data, nullptr, nullptr);
        return ship;
    }
};

TEST_F(GrantingEffectsTest, ARankGrantGoesOnlyToAllowedRanksBonusesFirst) {
    struct Case {
        Rank Ship;
        // Bonuses expected in the ship's bonus holder. The record grants one bonus and one loose
        // effect, and the loose effect is held as a bonus too, hence 2.
        size_t Granted;
    };
    const Ptr<AddBonusByRankEffectConfig> config = Record<AddBonusByRankEffectConfig>(EffectType::Instant);
    config->AllowedRanks = std::vector<Rank>{Rank::S, Rank::SS};
    const Ptr<BonusConfig> armour = Armour();
    config->Bonuses = std::vector<BonusConfigLink>{armour};
    config->Effects = std::vector<EffectConfigLink>{Record<ParamValuesEffectConfig>()};
    // The stat table knows the ranks that the cases use.
    for (const Rank rank : {Rank::A, Rank::S, Rank::SS}) {
        // A copy of the first row, so only the rank differs and the push_back below may move the
        // table's storage without harm.
        StatParamRank row = Mechanics->StatParams[0].StatBonuses->front();
        row.Rank = rank;
        Mechanics->StatParams[0].StatBonuses->push_back(row);
    }
    for (const Case& c : {Case{Rank::A, 0}, Case{Rank::S, 2}, Case{Rank::SS, 2}}) {
        // A new ship for each case, so that grants from an earlier rank are not counted.
        const Ref<Ship> ship = Crewed();
        // The rank has to be in place before the add, because the grant depends on it.
        ship->Data()->SetRank(c.Ship);
        Effects(ship)->Add(config, SlotKind::None, true);
        Run(0.1f);
        const auto& held = Bonuses(ship)->Bonuses();
        // Asserted, since the first element is read next.
        ASSERT_EQ(held.size(), c.Granted) << ToString(c.Ship);
        if (c.Granted)
            EXPECT_EQ(held[0]->Config().Get(), armour.Get()) << "the bonuses before the loose effects";
        EXPECT_TRUE(Effects(ship)->GetEffects<AddBonusByRankEffect>().empty()) << "instant, and its grants stay";
    }
}

TEST_F(GrantingEffectsTest, ATagGrantReachesBothSetsOnceAndTakesItBack) {
    const Ref<Ship> escort = Tagged("escort", "escort");
    const Ref<Ship> other = Tagged("other", "others");
    const Ref<Ship> boss = Crewed({}, "boss");
    const Ptr<AddBonusToShipEffectConfig> config = Record<AddBonusToShipEffectConfig>();
    config->Tag = "escort";
    config->Bonuses = std::vector<BonusConfigLink>{Armour()};
    const Ptr<IEffect> rally = Effects(boss)->Add(config, SlotKind::None, false);
    EXPECT_EQ(Bonuses(escort)->Bonuses().size(), 1u);
    EXPECT_TRUE(Bonuses(other)->Bonuses().empty());
    // Takes the tag only after the effect has started, so it is not among the ships the effect
    // found.
    const Ref<Ship> late = Tagged("late", "escort");
    Effects(boss)->Remove(rally);
    EXPECT_TRUE(Bonuses(escort)->Bonuses().empty());
    EXPECT_TRUE(Bonuses(late)->Bonuses().empty()) << "the set was read once";

    // Changed only after the first effect has been removed. The same record then serves a second
    // effect whose grants are meant to stay.
    config->RemoveBonusesOnDestroy = false;
    Effects(boss)->Add(config, SlotKind::None, true);
    Run(0.5f);
    EXPECT_FALSE(Bonuses(escort)->Bonuses().empty()) << "kept after the effect";
}

TEST_F(GrantingEffectsTest, AGrantThatEndsItsGiverOrAReceiverMidWayIsClean) {
    const Ref<Ship> first = Tagged("first", "wing");
    const Ref<Ship> second = Tagged("second", "wing");
    const Ref<Ship> giver = Crewed({}, "giver");
    const Ptr<AddBonusToShipEffectConfig> config = Record<AddBonusToShipEffectConfig>();
    config->Tag = "wing";
    const Ptr<ProbeEffectConfig> probe = Record<ProbeEffectConfig>();
    config->Bonuses = std::vector<BonusConfigLink>{Bonus({probe})};
    // Stays at 1 even if the second ship gets its bonus as well: the callback belongs to the first
    // probe made, and the next one has none.
    int started = 0;
    // The first grant kills its receiver and the giver; the walk goes on over the rest.
    ProbeEffect::NextAtStart = [&](ProbeEffect& effect) {
        ++started;
        // The receiver goes while its own effect is still starting, and then the giver while its
        // Add is still running, so neither may be touched afterwards without a check.
        effect.On()->DestroyNow();
        giver->Node().DestroyNow();
    };
    Effects(giver)->Add(config, SlotKind::None, false);
    EXPECT_FALSE(giver);
    EXPECT_EQ(started, 1);
    // Which of the two ships is served first is left open, so either one may be the one that went.
    EXPECT_TRUE(!first || !second) << "one receiver went";
    // A few more steps, so that something still pointing at a destroyed ship would come to light.
    Steps(3);
}

TEST_F(GrantingEffectsTest, DroneGrantsFilterBySideAndEndWhenNoDroneIsLeft) {
    // The name under which left drones are tagged; it must match the tag given to the left drone
    // below.
    Mechanics->LeftMateBodyTag = "left";
    const Ref<Ship> ship = Crewed({{SlotPointType::Drone, SlotKind::Left}});
    const Ptr<AddBonusToMatesEffectConfig> config = Record<AddBonusToMatesEffectConfig>();
    config->SlotKind = SlotKind::Left;
    config->Bonuses = std::vector<BonusConfigLink>{Armour()};
    // No ship has the tag yet, so the effect starts inactive, but it stays with its ship and can
    // still react to a drone that arrives later.
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::None, false);
    EXPECT_FALSE(effect->AsPersistent()->Active()) << "no drone at its start";
    const Ref<Ship> left = Tagged("left drone", "left");
    const Ref<Ship> right = Tagged("right drone", "right");
    // The drone of the wrong side is announced first and must get nothing; the left one then gets
    // the bonus and makes the effect active again.
    ship->Mates->SpawnMateEvent(right, SlotKind::Right);
    ship->Mates->SpawnMateEvent(left, SlotKind::Left);
    EXPECT_TRUE(Bonuses(right)->Bonuses().empty());
    EXPECT_EQ(Bonuses(left)->Bonuses().size(), 1u);
    EXPECT_TRUE(effect->AsPersistent()->Active());
    Effects(ship)->Remove(effect);
    EXPECT_TRUE(Bonuses(left)->Bonuses().empty());
}

// Counts what a granted drone's item does when it is applied.
int applied = 0;
// A plain function that is registered by its address and so cannot capture, which is why the
// counter lives at namespace level and is reset before each count.
void CountApply(ItemData&, SceneObject&, int32_t, int32_t, SlotData&) {
    ++applied;
}

TEST_F(GrantingEffectsTest, AGrantedDroneAppliesOnlyItsOwnItemAndIsKilledAtTheEnd) {
    applied = 0;
    const Ptr<ShipConfig> hull = ResourceSystem::Create<ShipConfig>("Ships/Hull", 7951);
    const Ptr<MateConfig> mate = ResourceSystem::Create<MateConfig>("Mates/Wing", 7952);
    mate->ShipConfig = hull;
    mate->SlotType = ItemSlotType::Mate;
    const Ptr<ShipManagerConfig> layout = Make<ShipManagerConfig>();
    // Two drone slots, so that one can hold the player's own drone while the other takes the
    // granted one.
    layout->Slots = {SlotConfig{1, ItemSlotType::Mate, SlotKind::Left},
                     SlotConfig{2, ItemSlotType::Mate, SlotKind::Right}};
    const Ptr<SlotList> slots = Make<SlotList>(*layout);
    // The right slot holds a drone of the player's own, whose item must not be applied a second time.
    const Ptr<ItemData> own = Make<ItemData>(ItemId(5), mate, 1);
    own->AddApplyCallback(&CountApply);
    slots->Slot(2)->Item = own;
    const Ref<Ship> ship = Crewed();
    const Ptr<ShipData> data = Make<ShipData>(Config, false);
    ship->SetData(data, Spawned(), Make<ShipPreset>(data, slots), nullptr);

    // The effect's item goes in alone: the player's own drone item is not applied a second time.
    const Ptr<ItemData> granted = Make<ItemData>(ItemId(-1), mate, 1);
    granted->AddApplyCallback(&CountApply);
    slots->Slot(1)->Item = granted;
    // Applies slot 1 alone. The own item in slot 2 uses the same callback, so a count of 2 would
    // mean that it was applied as well.
    ship->UseItem(*slots->Slot(1));
    EXPECT_EQ(applied, 1);
    applied = 0;
    // Only slot 2 is still open, so the count is 1 again; slot 1 is remembered as done.
    ship->UseItems();
    EXPECT_EQ(applied, 1) << "a later pass over the items skips the one applied apart";
    // Setting the data again starts a new life and forgets what was applied apart, so the next
    // pass covers both slots: 2.
    ship->SetData(data, Spawned(), Make<ShipPreset>(data, slots), nullptr);
    applied = 0;
    ship->UseItems();
    EXPECT_EQ(applied, 2) << "a new life applies them all";

    const Ptr<AddMateEffectConfig> config = Record<AddMateEffectConfig>();
    config->MateConfig = mate;
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::None, false);
    const Ref<Ship> stranger = Crewed({}, "stranger");
    // The side matches but the hull does not, so the effect must not take this drone for its own.
    ship->Mates->SpawnMateEvent(stranger, SlotKind::Left);
    auto& granting = dynamic_cast<AddMateEffect&>(*effect);
    EXPECT_FALSE(granting.Mate()) << "a drone of another hull";
    const Ref<Ship> wing = Crewed({}, "wing");
    // Gives the ship the hull that the mate's config names, which is what lets the effect
    // recognise it.
    SetField(*wing, "Config", ShipConfigLink(hull));
    ship->Mates->SpawnMateEvent(wing, SlotKind::Left);
    EXPECT_EQ(granting.Mate(), wing);
    // Ending the effect kills the drone it holds and leaves the stranger, which it had turned
    // down, alive.
    Effects(ship)->Remove(effect);
    EXPECT_TRUE(wing->Body()->IsDead());
    EXPECT_FALSE(stranger->Body()->IsDead());

    // A drone shot down while the effect holds it goes back to its pool, which hands the object to another ship: the
    // effect's end leaves that ship alone.
    const Ptr<IEffect> again = Effects(ship)->Add(config, SlotKind::None, false);
    ship->Mates->SpawnMateEvent(wing, SlotKind::Left);
    // The ship is still dead from the removal above; the reset revives it, so that the kill below
    // is a new death.
    wing->Body()->ResetState();
    // Makes sure the drone is held first, or the empty answer after the kill would prove nothing.
    ASSERT_EQ(dynamic_cast<AddMateEffect&>(*again).Mate(), wing);
    wing->Body()->Kill(DamageReason::Damage);
    EXPECT_FALSE(dynamic_cast<AddMateEffect&>(*again).Mate());
    // Plays the part of the pool handing the object out again. Had the effect kept its reference
    // after the death, its removal would kill this new life.
    wing->Body()->ResetState();
    Effects(ship)->Remove(again);
    EXPECT_FALSE(wing->Body()->IsDead()) << "the object's next life";
}

} // namespace
} // namespace corvane
