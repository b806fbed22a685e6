/*
 * These tests cover triggers that answer to the state of the battle: time passing, the ship's
 * speed, weapon mounts starting and stopping, and tagged ships leaving the screen. Each adds a
 * trigger to a ship's holder, brings the state about by stepping frames, moving the body or
 * raising an event, and counts the bonuses in force. Some grants are tied to a condition or to the
 * trigger's life and are taken back; others stay after the trigger has gone.
 */
#include "game/model/battle/effects/triggers/state_triggers.h"

#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class StateTriggersTest : public TriggerFixture {
protected:
    // The seconds, from the add, at which the trigger granted.
    std::vector<float> Firings(const Holders& object, float seconds, const std::function<void(float)>& at = {}) {
        std::vector<float> times;
        size_t seen = Granted(object);
        // Adding 0.5 before the cut rounds to the nearest step, since the float division may land
        // just under a whole number.
        for (int step = 1; step <= static_cast<int>(seconds / Time::FixedDelta + 0.5f); ++step) {
            // The time comes from the step number and is not summed up, so rounding errors do not
            // grow over a long run.
            const float now = static_cast<float>(step) * Time::FixedDelta;
            // The hook runs before the step, so a change made there already counts in it. The
            // default is empty and must not be called.
            if (at)
                at(now);
            Steps(1);
            if (Granted(object) > seen)
                times.push_back(now);
            // Updated on every step and not only after a grant, so a bonus that ends cannot hide
            // the next one.
            seen = Granted(object);
        }
        return times;
    }

    static Ref<Ship> ShipOf(const Holders& object) { return object.Object.Node->GetComponent<Ship>(); }
};

TEST_F(StateTriggersTest, TimeFiresAtOnceThenEachPeriodOfUnpausedTimeAndNeverFasterThanItsCoolDown) {
    struct Case {
        std::string Name;
        float TriggerTime;
        bool FirstNow;
        std::vector<float> Expected;
    };
    // In the last case the period of 0.1 is shorter than the cool-down of 0.5, so firings come 0.5
    // apart: 0.02, 0.52, 1.02. Without FirstNow the first one waits a whole period.
    for (const Case& c :
         {Case{"every 2 s, first now", 2, true, {0.02f, 2.02f, 4.02f}}, Case{"every 2 s", 2, false, {2.02f, 4.04f}},
          Case{"faster than the cool-down", 0.1f, true, {0.02f, 0.52f, 1.02f, 1.52f}}}) {
        const Holders ship = SpawnShip();
        const Ptr<TimeTriggerEffectConfig> config = Trigger<TimeTriggerEffectConfig>(0.5f);
        config->TriggerTime = c.TriggerTime;
        config->FirstNow = c.FirstNow;
        ship.Effects->Add(config, SlotKind::None, false);
        const std::vector<float> times = Firings(ship, 5);
        // The loop indexes times by the expected list, so it must be at least as long. Later
        // firings are not checked: the last case lists four and goes on firing until the 5 seconds
        // are over.
        ASSERT_GE(times.size(), c.Expected.size()) << c.Name;
        for (size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_NEAR(times[i], c.Expected[i], 0.041f) << c.Name << " " << i << ": in whole steps";
    }
}

TEST_F(StateTriggersTest, APauseHoldsThePeriodAndAResetRestartsItWithoutFirstNow) {
    const Holders ship = SpawnShip();
    const Ptr<TimeTriggerEffectConfig> config = Trigger<TimeTriggerEffectConfig>(0);
    config->TriggerTime = 1;
    // A time limit makes the effect one that can be reset below, and 100 seconds is far more than
    // the roughly 5 this test runs.
    config->Params = {EffectType::TimeLimited, 100};
    const Ref<IBonusData> own = ship.Bonuses->Add(Bonus({config}), SlotKind::None);
    const Ptr<IEffect> effect = own->Effects().front();
    Steps(1);
    ASSERT_EQ(Granted(ship), 2u) << "its own bonus and the first firing";
    Run(0.5f);
    ship.Effects->Pause({effect});
    Run(3);
    ship.Effects->Resume({effect});
    EXPECT_EQ(Granted(ship), 2u) << "paused, the period stood still";
    // 0.5 seconds before the pause and 0.52 after it pass the period of 1; the 3 seconds in
    // between do not count.
    Run(0.52f);
    EXPECT_EQ(Granted(ship), 3u);
    effect->AsLimited()->Reset();
    Run(0.9f);
    EXPECT_EQ(Granted(ship), 3u) << "FirstNow does not apply again";
    // 0.9 and 0.12 make 1.02 since the reset, so the period started again in full.
    Run(0.12f);
    EXPECT_EQ(Granted(ship), 4u);
}

TEST_F(StateTriggersTest, SpeedBandsHoldTheirBonusesWhileTheSpeedIsInside) {
    const Holders ship = SpawnShip();
    const Ptr<VelocityTriggerEffectConfig> config = Record<VelocityTriggerEffectConfig>();
    const auto band = [&](float min, float max) {
        VelocityItem item;
        item.VelocityMin = min;
        item.VelocityMax = max;
        item.Bonuses = std::vector<BonusConfigLink>{Reward()};
        return std::optional<VelocityItem>(item);
    };
    // Speed 0 lies in the first band only, 3 in both 2 to 5 and 1 to 4, 6 in none, and 1.5 in 0 to
    // 2 and 1 to 4. The band from 3 to 3 has no width and holds nothing even at exactly 3. The
    // empty entry keeps its place, so the positions in Held match those of the items.
    config->Items =
        std::vector<std::optional<VelocityItem>>{band(0, 2), band(2, 5), std::nullopt, band(1, 4), band(3, 3)};
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    auto* velocity = As<VelocityTriggerEffect>(effect);
    const auto held = [&] {
        std::vector<size_t> counts;
        for (const auto& slot : velocity->Held())
            counts.push_back(slot.Size());
        return counts;
    };
    // The body is moved by one step's worth of distance and then one step runs, so the trigger
    // sees the speed as a change of position.
    const auto fly = [&](float speed) {
        const Ref<Ship> body = ShipOf(ship);
        body->SetPosition(body->Position() + Vector3(speed * Time::FixedDelta, 0, 0));
        Steps(1);
    };
    fly(0);
    EXPECT_EQ(held(), (std::vector<size_t>{1, 0, 0, 0, 0})) << "standing still";
    fly(3);
    EXPECT_EQ(held(), (std::vector<size_t>{0, 1, 0, 1, 0})) << "overlapping bands both hold; an empty band never";
    fly(6);
    EXPECT_EQ(held(), (std::vector<size_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Granted(ship), 0u);
    fly(1.5f);
    // The bonuses were all gone at 6, so these two are granted afresh on entering the bands again.
    EXPECT_EQ(Granted(ship), 2u);
    ship.Effects->Remove(effect);
    EXPECT_EQ(Granted(ship), 0u) << "the end takes every band's bonuses back";

    const Holders plain = SpawnShip(std::nullopt);
    const Ptr<IEffect> idle = plain.Effects->Add(config, SlotKind::None, false);
    Steps(2);
    plain.Effects->Remove(idle);
    EXPECT_EQ(Granted(plain), 0u) << "without a ship it never grants";
}

TEST_F(StateTriggersTest, TheChosenMountsFireOnStartOrOnStop) {
    struct Case {
        std::string Name;
        bool FilterByKind;
        bool OnStart;
        bool OnEnd;
        size_t Watched;
        size_t Granted;
    };
    // Two mounts that answer to the start give 2, and one mount that answers to both start and
    // stop also gives 2. Watching without either flag grants nothing.
    for (const Case& c :
         {Case{"every base mount, on start", false, true, false, 2, 2},
          Case{"the right one, on both", true, true, true, 1, 2}, Case{"neither", false, false, false, 2, 0}}) {
        const Holders ship = SpawnShip(ShipType::Player, {}, [](SceneObject& node) {
            for (const SlotKind kind : {SlotKind::Left, SlotKind::Right}) {
                const Ref<SlotPoint> slot = SceneObject::Create("mount", &node)->AddComponent<SlotPoint>();
                slot->Type = SlotPointType::BaseWeapon;
                slot->Kind = kind;
            }
            // A mount of another type, which must not be among those watched in any case.
            SceneObject::Create("mega", &node)->AddComponent<SlotPoint>()->Type = SlotPointType::MegaBoost;
        });
        const Ptr<WeaponSlotTriggerConfig> config = Trigger<WeaponSlotTriggerConfig>();
        config->FilterByKind = c.FilterByKind;
        // Set in every case, but it narrows the choice only when FilterByKind is on.
        config->SlotKind = SlotKind::Right;
        config->TriggerOnStart = c.OnStart;
        config->TriggerOnEnd = c.OnEnd;
        config->StartEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
        const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
        const auto& slots = As<WeaponSlotTrigger>(effect)->Slots();
        ASSERT_EQ(slots.size(), c.Watched) << c.Name;
        EXPECT_EQ(Granted(ship), 1u) << c.Name << ": the start effects";
        // The events are raised on both base mounts, so in the filtered case the left one fires
        // too and must be ignored.
        for (const Ref<SlotPoint>& slot : ShipOf(ship)->GetSlots(SlotPointType::BaseWeapon)) {
            slot->FireStartEvent(*slot);
            slot->FireStopEvent(*slot);
        }
        EXPECT_EQ(Granted(ship), 1u + c.Granted) << c.Name;
        ship.Effects->Remove(effect);
        // What the mounts granted outlives the trigger; only the start effects are tied to it.
        EXPECT_EQ(Granted(ship), c.Granted) << c.Name << ": the start effects go";
    }
}

TEST_F(StateTriggersTest, ALivingTaggedShipLeavingTheScreenGrantsWhateverTheLetterCase) {
    const Holders carrier = SpawnShip();
    const Holders courier = SpawnShip();
    const Holders other = SpawnShip();
    courier.Object.Body->SetBodyTag("Courier");
    other.Object.Body->SetBodyTag("escort");
    const Ptr<ShipInvisibleTriggerConfig> config = Record<ShipInvisibleTriggerConfig>();
    // The body's tag is written Courier, so a match needs a comparison that ignores case.
    config->Tags = std::vector<std::string>{"COURIER"};
    config->Effects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    config->Bonuses = std::vector<BonusConfigLink>{Reward()};
    carrier.Effects->Add(config, SlotKind::None, false);
    // This trigger sits on another ship and has the same bonuses but no tags, so any grant there
    // would mean that missing tags match everything.
    const Ptr<ShipInvisibleTriggerConfig> untagged = Record<ShipInvisibleTriggerConfig>();
    untagged->Bonuses = config->Bonuses;
    other.Effects->Add(untagged, SlotKind::None, false);

    Gameplay->ShipBecameOffscreenEvent(*ShipOf(other));
    EXPECT_EQ(Granted(carrier), 0u);
    Gameplay->ShipBecameOffscreenEvent(*ShipOf(courier));
    // The list of effects counts as one bonus and the reward as the second. The same ship leaving
    // again grants both once more.
    EXPECT_EQ(Granted(carrier), 2u) << "its effects and its bonuses, with no cool-down";
    Gameplay->ShipBecameOffscreenEvent(*ShipOf(courier));
    EXPECT_EQ(Granted(carrier), 4u);
    EXPECT_EQ(Granted(other), 0u) << "no tags: never";
    // The hit kills the courier; its tag still matches, so only its death can keep the count at 4.
    Hit(courier, 1000);
    Gameplay->ShipBecameOffscreenEvent(*ShipOf(courier));
    EXPECT_EQ(Granted(carrier), 4u) << "a dead ship does not count";
}

} // namespace
} // namespace corvane
