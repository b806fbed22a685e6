/*
 * Runs the effects made for carriers on a small carrier tree: one that lengthens the raid, two
 * that pause a platform's obstacles and two that change a turret's stats. Effects go either on the
 * platform's holder or on the turret's, and then react to gameplay events or to fixed steps. The
 * targeting rail's pause state shows whether the platform is being held. Turret deaths are
 * announced by raising the event with a body, so nothing has to be shot.
 */
#include "../effects_fixture.h"
#include "game/ground/app/still_clock.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/battle/effects/carrier/carrier_effects.h"
#include "game/model/battle/effects/carrier/turret_effects.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/devices/targeting_rail_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A carrier of one platform slot with an effect holder, a targeting rail and a turret.
class CarrierKinds : public EffectsFixture {
protected:
    // Builds the tree from the top down: carrier, platform stage, then the rail and the turret
    // slot below it. The platform is initialised last, when all of these exist. The turret's body
    // sits below the slot, so a death event carrying that body can be traced up to the platform.
    CarrierKinds() {
        AppController::Set(Service::Of<ITimeManager>(clock));
        ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
        Gameplay->SetData(Make<GameplayData>());
        const Ref<SceneObject> root = SceneObject::Create("carrier");
        carrier = root->AddComponent<CarrierBehaviour>();
        const Ref<SceneObject> stage = SceneObject::Create("stage", root);
        platform = stage->AddComponent<PlatformSlot>();
        holder = stage->AddComponent<EffectHolder>();
        rail = SceneObject::Create("rail", stage)->AddComponent<TargetingRailSlot>();
        const Ref<SceneObject> mount = SceneObject::Create("turret slot", stage);
        turret = mount->AddComponent<TurretSlot>();
        turret->Config = Make<TurretConfig>();
        turretBody = SceneObject::Create("turret", mount)->AddComponent<Body>();
        turretHolder = mount->AddComponent<EffectHolder>();
        platform->Init(nullptr, carrier);
    }

    // Looks for this very effect object, so another effect made from the same config does not
    // count.
    static bool Holds(const Ref<EffectHolder>& on, const Ptr<IEffect>& effect) {
        return std::ranges::find(on->Effects(), effect) != on->Effects().end();
    }

    // Turns seconds into whole fixed steps. Rounding matters because a float division may come out
    // as 24.99 where 25 is meant, and cutting it off would lose a step.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDelta))); }

    // Initialised with the other members before the constructor body runs, which is why the body
    // can already hand it to the app.
    Ptr<StillClock> clock = Make<StillClock>(DateTime(2030, 3, 6, 12, 0, 0));
    Ref<CarrierBehaviour> carrier;
    Ref<PlatformSlot> platform;
    Ref<EffectHolder> holder;
    Ref<TargetingRailSlot> rail;
    Ref<TurretSlot> turret;
    Ref<Body> turretBody;
    Ref<EffectHolder> turretHolder;
};

TEST_F(CarrierKinds, EveryDestroyedTurretAddsItsExtraSecondsToTheRaid) {
    const auto config = Record<CarrierTimeLimitEffectConfig>();
    config->ExtraSeconds = 5;
    // Measured from the current value, so the test does not depend on how long a raid lasts.
    const int32_t before = carrier->TimeLeft();
    const Ptr<IEffect> effect = holder->Add(config, SlotKind::None, false);
    // The same body is reported three times and each report counts: 3 * 5 = 15 seconds.
    for (int i = 0; i < 3; ++i)
        Gameplay->TurretDeadEvent(*turretBody, DamageReason::Damage);
    EXPECT_EQ(carrier->TimeLeft(), before + 15);
    const Ref<Body> loose = SceneObject::Create("loose")->AddComponent<Body>();
    Gameplay->TurretDeadEvent(*loose, DamageReason::Damage);
    EXPECT_EQ(carrier->TimeLeft(), before + 15) << "a turret outside any platform adds nothing";
    // Removal stops further additions but takes none of the 15 seconds back.
    holder->Remove(effect);
    Gameplay->TurretDeadEvent(*turretBody, DamageReason::Damage);
    EXPECT_EQ(carrier->TimeLeft(), before + 15);
}

TEST_F(CarrierKinds, AwakeningMovesAndHoldsTheObstaclesInTurnThenLeaves) {
    const auto config = Record<PlatformAwakeEffectConfig>();
    config->MovingTimers = std::vector<float>{2, 3};
    // One hold time for two moves, and it serves both holds. The phases are: move to 2 s, hold to
    // 3, move to 6, hold to 7.
    config->HoldTimers = std::vector<float>{1};
    const Ptr<IEffect> effect = holder->Add(config, SlotKind::None, false);
    // A timeline of (seconds from the start, held).
    const std::pair<float, bool> timeline[] = {{1.9f, false}, {2.1f, true},  {2.9f, true},
                                               {3.1f, false}, {5.9f, false}, {6.1f, true}};
    float at = 0;
    for (const auto& [time, held] : timeline) {
        // The times count from the start, so only the difference to the last sample is run. The
        // samples lie 0.1 s either side of the changes at 2, 3 and 6, which leaves room for step
        // rounding.
        Seconds(time - at);
        at = time;
        EXPECT_EQ(rail->Paused(), held) << "at " << time << " s";
    }
    EXPECT_TRUE(Holds(holder, effect));
    // Goes from 6.1 to 7.1 seconds, just past the end of the last hold.
    Seconds(1);
    EXPECT_FALSE(rail->Paused()) << "released after the last hold";
    EXPECT_FALSE(Holds(holder, effect)) << "and gone";
}

TEST_F(CarrierKinds, AwakeningRemovedDuringAHoldReleasesTheObstacles) {
    const auto config = Record<PlatformAwakeEffectConfig>();
    config->MovingTimers = std::vector<float>{0.5f};
    config->HoldTimers = std::vector<float>{10};
    const Ptr<IEffect> effect = holder->Add(config, SlotKind::None, false);
    // Stops inside the hold, which runs from 0.5 to 10.5 seconds. The assertion below makes sure
    // of that, as a removal during a move would prove nothing about releasing.
    Seconds(1);
    ASSERT_TRUE(rail->Paused());
    holder->Remove(effect);
    EXPECT_FALSE(rail->Paused());

    const auto none = Record<PlatformAwakeEffectConfig>();
    const Ptr<IEffect> idle = holder->Add(none, SlotKind::None, false);
    Steps(2);
    EXPECT_FALSE(Holds(holder, idle)) << "no moving phase: it leaves at its first step";
}

TEST_F(CarrierKinds, AShutdownHoldsThePlatformUntilItIsRemoved) {
    const Ptr<IEffect> effect = holder->Add(Record<PlatformShutdownEffectConfig>(), SlotKind::None, false);
    // The hold begins with the addition itself, without waiting for a step.
    EXPECT_TRUE(rail->Paused());
    Seconds(1);
    EXPECT_TRUE(rail->Paused());
    holder->Remove(effect);
    EXPECT_FALSE(rail->Paused());

    const Ptr<IEffect> timed =
        holder->Add(Record<PlatformShutdownEffectConfig>(EffectType::TimeLimited, 0.5f), SlotKind::None, false);
    // Just past the limit of 0.5 seconds. Running out must release the rail in the same way as a
    // removal by hand.
    Seconds(0.6f);
    EXPECT_FALSE(Holds(holder, timed)) << "it removes itself once its time is up";
    EXPECT_FALSE(rail->Paused());
}

TEST_F(CarrierKinds, StatsByDeathGrowWithEveryTurretDeathUntilTheNextStage) {
    const auto config = Record<TurretStatsByDeathEffectConfig>();
    config->TurretStats = TurretStats{.DamageAdd = 2};
    const Ptr<IEffect> effect = turretHolder->Add(config, SlotKind::None, false);
    // The stats may be absent before the first change, in which case the additions start from the
    // defaults.
    const float start = turret->Stats().value_or(TurretStats{}).DamageAdd;
    for (int i = 0; i < 3; ++i)
        Gameplay->TurretDeadEvent(*turretBody, DamageReason::Damage);
    // Each death adds the config's 2 once more, so three make 6.
    EXPECT_FLOAT_EQ(turret->Stats()->DamageAdd, start + 6);
    // The stage change takes back everything gathered so far, yet the effect stays and goes on
    // counting, as the next death shows.
    Gameplay->BattleshipStageChangedEvent();
    EXPECT_FLOAT_EQ(turret->Stats()->DamageAdd, start);
    Gameplay->TurretDeadEvent(*turretBody, DamageReason::Damage);
    EXPECT_FLOAT_EQ(turret->Stats()->DamageAdd, start + 2) << "the count starts again";
    turretHolder->Remove(effect);
    EXPECT_FLOAT_EQ(turret->Stats()->DamageAdd, start + 2) << "what was added since the stage change stays";
}

TEST_F(CarrierKinds, StatsOfAnotherClassChangeNothing) {
    const Ptr<TurretClassConfig> cannons = ResourceSystem::Create<TurretClassConfig>("Classes/Cannons", 7301);
    const Ptr<TurretClassConfig> beams = ResourceSystem::Create<TurretClassConfig>("Classes/Beams", 7302);
    turret->Config->TurretClass = TurretClassConfigLinkSafe(cannons);
    const auto config = Record<TurretStatsEffectConfig>();
    config->TurretStats = TurretStats{.HitpointsAdd = 30};
    config->TurretClasses = std::vector{TurretClassConfigLink(beams)};
    const Ptr<IEffect> other = turretHolder->Add(config, SlotKind::None, false);
    // Passes both when the turret has no stats at all and when they exist with nothing added.
    EXPECT_FALSE(turret->Stats() && turret->Stats()->HitpointsAdd != 0);
    turretHolder->Remove(other);
    // An effect that never applied must not subtract on its way out, or the turret would stand at
    // -30.
    EXPECT_FALSE(turret->Stats() && turret->Stats()->HitpointsAdd != 0) << "and takes nothing away";
    // The same config is used again with the turret's own class, now that the first effect is
    // gone, so the class is all that differs.
    config->TurretClasses = std::vector{TurretClassConfigLink(cannons)};
    const Ptr<IEffect> own = turretHolder->Add(config, SlotKind::None, false);
    EXPECT_FLOAT_EQ(turret->Stats()->HitpointsAdd, 30);
    turretHolder->Remove(own);
    EXPECT_FLOAT_EQ(turret->Stats()->HitpointsAdd, 0);
}

} // namespace
} // namespace corvane
