/*
 * Checks that an effect copes when the very thing it grants takes away the effect, the bonus
 * carrying it or the whole object. Each case builds one kind of effect around a reward and sets it
 * off. The reward's probe calls ProbeEffect::NextAtStart as it starts, so the removal happens
 * while the kind's own code is still running. That hook is static and shared by the probes, so it
 * has to be set before anything can fire.
 */
#include "game/model/battle/effects/modes/choice_effects.h"
#include "game/model/battle/effects/triggers/count_effects.h"
#include "game/model/battle/effects/triggers/damage_triggers.h"
#include "game/model/battle/effects/triggers/stack_triggers.h"
#include "game/model/battle/effects/triggers/state_triggers.h"
#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Whatever a kind grants may, as it starts, take away the kind, the bonus that holds it, or its whole object; the
// kind's hook, still on the stack, must then let go cleanly.
class RemovalFromHooksTest : public TriggerFixture {
protected:
    enum class Removes { Kind, Bonus, Object };

    // Make puts the reward where its kind grants bonuses. Provoke stays empty for a kind that
    // already grants while it is being added.
    struct Case {
        std::string Name;
        // The kind, granting `reward` when it fires.
        std::function<Ptr<EffectConfig>(const Ptr<BonusConfig>& reward)> Make;
        // Sets it off on its object.
        std::function<void(const Holders&, const Ptr<EffectConfig>&)> Provoke;
    };

    // One config shared by the trigger that waits for the mark and by the bonus that brings it;
    // two separate marks would never meet.
    Ptr<MarkEffectConfig> _mark = Record<MarkEffectConfig>();
};

TEST_F(RemovalFromHooksTest, EachHookLetsGoWhenItsGrantRemovesItItsBonusOrItsObject) {
    // Wraps the reward in the list form that the configs' bonus fields take.
    const auto links = [](const Ptr<BonusConfig>& reward) { return std::vector<BonusConfigLink>{reward}; };
    const std::vector<Case> cases{
        {"a damage trigger's damage event",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<DamageTriggerEffectConfig> config = Record<DamageTriggerEffectConfig>();
             // No waiting time and a least damage of 1 let a single hit of 5 fire the trigger.
             config->MinTime = 0;
             config->MinDamage = 1;
             config->Bonuses = links(reward);
             return Ptr<EffectConfig>(config);
         },
         [](const Holders& ship, const Ptr<EffectConfig>&) { Hit(ship, 5); }},
        {"a time trigger's step",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<TimeTriggerEffectConfig> config = Record<TimeTriggerEffectConfig>();
             config->Bonuses = links(reward);
             return Ptr<EffectConfig>(config);
         },
         [this](const Holders&, const Ptr<EffectConfig>&) { Steps(1); }},
        {"a band entered at the heal's change",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<HitpointsRangeTriggerEffectConfig> config = Record<HitpointsRangeTriggerEffectConfig>();
             // The ship is hit for 60 before the effect is added and so starts at 40 of 100,
             // outside the band. The heal of 50 brings it to 90, exactly the lower edge, which
             // must count as inside.
             config->MinHitpointsPercent = 0.9f;
             config->MaxHitpointsPercent = 1;
             config->InRangeBonuses = links(reward);
             return Ptr<EffectConfig>(config);
         },
         [this](const Holders& ship, const Ptr<EffectConfig>&) {
             ship.Object.Body->Heal(50, DamageReason::Heal);
             Steps(1);
         }},
        {"a stack counter's add",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<StackableTriggerConfig> config = Record<StackableTriggerConfig>();
             // The carrier bonus makes the first add and Provoke the second, so the threshold of 2
             // is reached inside Provoke's call.
             config->TriggerThreshold = 2;
             config->Bonuses = links(reward);
             return Ptr<EffectConfig>(config);
         },
         [](const Holders& ship, const Ptr<EffectConfig>& config) {
             ship.Effects->Add(config, SlotKind::None, false);
         }},
        {"a mark trigger's arrival",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<MarkTriggerEffectConfig> config = Record<MarkTriggerEffectConfig>();
             // The trigger names the mark by its id; Provoke then brings the same mark to the ship
             // in a bonus of its own.
             config->Mark = MarkEffectConfigLink(ConfigId<MarkEffectConfig>(_mark->ConfigId()));
             config->InBonuses = links(reward);
             config->ControlIn = true;
             return Ptr<EffectConfig>(config);
         },
         [this](const Holders& ship, const Ptr<EffectConfig>&) { ship.Bonuses->Add(Bonus({_mark}), SlotKind::None); }},
        {"a time stack's period",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<TimeStackEffectConfig> config = Record<TimeStackEffectConfig>();
             // Running 0.2 seconds passes the first period of 0.1 but stays short of three
             // periods, so it is the periodic bonus that fires.
             config->Period = 0.1f;
             config->TriggerCount = 3;
             config->PeriodicBonuses = links(reward);
             return Ptr<EffectConfig>(config);
         },
         [this](const Holders&, const Ptr<EffectConfig>&) { Run(0.2f); }},
        {"a random draw at start",
         [&](const Ptr<BonusConfig>& reward) {
             const Ptr<RandomEffectConfig> config = Record<RandomEffectConfig>();
             // The only item in the list, so the draw has a single possible result and the test
             // does not depend on chance.
             RandomEffectConfig::Item item{.Weight = 1};
             item.Bonuses = links(reward);
             // The item grants an effect as well as a bonus, so a removal made by one can fall
             // before the other has been granted.
             item.Effects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
             config->RandomItems = std::vector<std::optional<RandomEffectConfig::Item>>{item};
             return Ptr<EffectConfig>(config);
         },
         {}},
    };
    for (const Case& c : cases)
        for (const Removes removes : {Removes::Kind, Removes::Bonus, Removes::Object}) {
            SCOPED_TRACE(c.Name + " " + std::to_string(static_cast<int>(removes)));
            const Holders ship = SpawnShip(ShipType::Enemy, {.Hitpoints = 100});
            // Done before the carrier is added, so that the band effect starts outside its range
            // and enters it only at the heal.
            if (c.Name.starts_with("a band"))
                Hit(ship, 60);
            const Ptr<BonusConfig> reward = Reward();
            const Ptr<EffectConfig> config = c.Make(reward);
            const Ptr<BonusConfig> carrier = Bonus({config});
            bool fired = false;
            bool kindGone = false;
            bool bonusGone = false;
            // The hook captures this round's locals by reference, so it is valid only within the
            // round.
            ProbeEffect::NextAtStart = [&, removes](ProbeEffect&) {
                fired = true;
                if (removes == Removes::Kind) {
                    // One that is still starting, as the random draw is, is not listed yet.
                    for (const Ptr<IEffect>& effect : std::vector<Ptr<IEffect>>(ship.Effects->Effects()))
                        if (effect->Config() == *config) {
                            // The loop goes over a copy of the effect list, because this call
                            // changes the list itself.
                            ship.Effects->Remove(effect);
                            kindGone = true;
                        }
                } else if (removes == Removes::Bonus) {
                    // Not yet listed while it starts its effects, as the random draw does.
                    if (const Ref<IBonusData> own = ship.Bonuses->FindBonus(*carrier)) {
                        // The bonus is looked up by its config at this moment; the flag is set
                        // only if one was found, and the checks below follow the flag.
                        ship.Bonuses->Remove(*own);
                        bonusGone = true;
                    }
                } else {
                    ship.Object.Node->SetActive(false); // As a pool takes its objects back.
                }
            };
            // The random draw already fires inside this call, while the other kinds wait for
            // Provoke.
            ship.Bonuses->Add(carrier, SlotKind::None);
            // An empty function must not be called, and an object already switched off during the
            // add has nothing left to provoke.
            if (c.Provoke && ship.Object.Node->IsActive())
                c.Provoke(ship, config);
            // Cleared before the locals it refers to go out of scope; a later probe would
            // otherwise call into variables that no longer exist.
            ProbeEffect::NextAtStart = nullptr;
            EXPECT_TRUE(fired);
            // A switched-off object must have lost all its effects. In the other cases the config
            // must be gone only if the hook found something to remove; for a random draw not yet
            // listed, the test asks only that it fired and that the steps below run.
            if (removes == Removes::Object)
                EXPECT_TRUE(ship.Effects->Effects().empty());
            else if (kindGone || bonusGone)
                EXPECT_FALSE(ship.Effects->HasEffect(*config));
            if (bonusGone)
                EXPECT_FALSE(ship.Bonuses->FindBonus(*carrier));
            // Runs on after the removal, so that a kind still attached to the battle's steps would
            // act here.
            Steps(3);
        }
}

TEST_F(RemovalFromHooksTest, AnEffectThatRemovesItselfAsItStartsIsNotKept) {
    const Holders ship = SpawnShip();
    int destroys = 0;
    // Asks the holder to remove the probe while that same holder is still in the middle of adding
    // it.
    ProbeEffect::NextAtStart = [](ProbeEffect& probe) { probe.Holder()->Remove(Ptr<IEffect>(probe.AsEffect())); };
    ProbeEffect::NextAtDestroy = [&](ProbeEffect&) { ++destroys; };
    const Ptr<ProbeEffectConfig> config = Record<ProbeEffectConfig>();
    ship.Effects->Add(config, SlotKind::None, false);
    EXPECT_FALSE(ship.Effects->HasEffect(*config));
    // Exactly one: the removal during the start and the holder's own finish of the add must not
    // both destroy the effect.
    EXPECT_EQ(destroys, 1);
}

} // namespace
} // namespace corvane
