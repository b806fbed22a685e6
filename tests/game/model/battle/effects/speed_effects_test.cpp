/*
 * These tests check how speed boosts change the stage speed and how layer boosts change the
 * background speed, both kept in the GameplayData that the fixture lends to Gameplay. Stage boosts
 * arrive inside bonuses and act until the bonus is removed or expires; layer boosts are instant
 * effects whose result stays after they leave. Plain boosts compete and the largest rules, while
 * extra ones multiply into one shared factor.
 */
#include "game/model/battle/effects/speed_effects.h"

#include "effects_fixture.h"
#include "game/model/mechanics/mechanic_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A started battle whose stage runs at 2 and whose layers scroll at 0.8.
class SpeedEffectsTest : public EffectsFixture {
protected:
    SpeedEffectsTest() {
        // The config and the live data get the same values, so a boost starts from 2 and 0.8
        // whichever of the two it reads.
        Mechanics->StageBaseSpeed = 2;
        Mechanics->BackgroundSpeed = 0.8f;
        Data->SetBaseSpeed(2);
        Data->BackgroundSpeed->BaseValue = 0.8f;
        Data->State = GameplayState::Started;
        Gameplay->SetData(Data);
    }
    ~SpeedEffectsTest() override { Gameplay->SetData(nullptr); }

    Ptr<SpeedBoostEffectConfig> Boost(float multiplier, bool extra = false) {
        // Each boost lasts three seconds. The acceleration time of 0 lets the new speed be read
        // right after the add, with no frames in between.
        const Ptr<SpeedBoostEffectConfig> config = Record<SpeedBoostEffectConfig>(EffectType::TimeLimited, 3);
        config->SpeedMultiplier = multiplier;
        config->AdditionalMultiplier = extra;
        config->AccelerationTime = 0;
        return config;
    }

    Ptr<LayerSpeedBoostEffectConfig> Layers(float multiplier, bool reset = false) {
        const Ptr<LayerSpeedBoostEffectConfig> config = Record<LayerSpeedBoostEffectConfig>(EffectType::Instant);
        config->SpeedMultiplier = multiplier;
        // With Reset set, the multiplier passed along does not matter.
        config->Reset = reset;
        config->AccelerationTime = 0;
        return config;
    }

    Ptr<MechanicConfig> Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
    Ptr<GameplayData> Data = Make<GameplayData>(1);
};

TEST_F(SpeedEffectsTest, ABoostScalesTheStageWhileItLastsAndZeroStopsIt) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ref<IBonusData> doubled = ship.Bonuses->Add(Bonus({Boost(2)}), SlotKind::None);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 4);
    // 1.5 is held beneath 2, so the speed stays at 2 * 2 = 4. When the doubling goes it becomes 2
    // * 1.5 = 3, and then 2 again.
    const Ref<IBonusData> faster = ship.Bonuses->Add(Bonus({Boost(1.5f)}), SlotKind::None);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 4) << "the largest holder rules";
    ship.Bonuses->Remove(*doubled);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 3);
    ship.Bonuses->Remove(*faster);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 2);

    // A stop lasts its three seconds, then the stage runs again.
    ship.Bonuses->Add(Bonus({Boost(0)}), SlotKind::None);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 0);
    Run(2.9f);
    // Expiry is asked for by hand on both sides of the limit: at 2.9 seconds the stop still holds,
    // at 3.1 it is over.
    ship.Bonuses->CheckExpired();
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 0);
    Run(0.2f);
    ship.Bonuses->CheckExpired();
    EXPECT_TRUE(ship.Bonuses->Bonuses().empty());
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 2);
}

TEST_F(SpeedEffectsTest, ExtraBoostsMultiplyAndAZeroOneResetsTheFactorAtItsEnd) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ref<IBonusData> first = ship.Bonuses->Add(Bonus({Boost(2, true)}), SlotKind::None);
    const Ref<IBonusData> second = ship.Bonuses->Add(Bonus({Boost(1.5f, true)}), SlotKind::None);
    // Both factors count: 2 * 2 * 1.5 = 6. Removing the first divides by 2 and leaves 3.
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 6);
    ship.Bonuses->Remove(*first);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 3);
    const Ref<IBonusData> stop = ship.Bonuses->Add(Bonus({Boost(0, true)}), SlotKind::None);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 0);
    // A factor of 0 cannot be divided out again, so its end sets the whole factor to 1. That also
    // drops the 1.5 of the second boost, which is still held.
    ship.Bonuses->Remove(*stop);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 2) << "the whole extra factor is back to 1";
    ship.Bonuses->Remove(*second);
    // The second boost still divides by its own 1.5 when it goes, which takes the factor from 1 to
    // about 0.67.
    EXPECT_FLOAT_EQ(Gameplay->SpeedMultiplier(), 1.0f / 1.5f) << "removing one divides by it";
}

TEST_F(SpeedEffectsTest, OutsideAStartedBattleABoostIsKeptButTheStageStays) {
    Data->State = GameplayState::Starting;
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    ship.Bonuses->Add(Bonus({Boost(2)}), SlotKind::None);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 2);
    // The multiplier is recorded even though the stage speed is not recalculated in this state.
    EXPECT_FLOAT_EQ(Gameplay->SpeedMultiplier(), 2);
}

TEST_F(SpeedEffectsTest, LayerBoostsKeepTheLargestUntilAResetAndOutliveTheirEffect) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    ship.Effects->Add(Layers(2), SlotKind::None, true);
    Steps(2);
    EXPECT_TRUE(ship.Effects->Effects().empty()) << "an instant boost leaves at once";
    // 0.8 * 2 = 1.6, read after the effect has left, so the value belongs to the data and not to
    // the effect.
    EXPECT_FLOAT_EQ(Data->BackgroundSpeed->Value(), 1.6f);
    ship.Effects->Add(Layers(1.5f), SlotKind::None, true);
    EXPECT_FLOAT_EQ(Data->BackgroundSpeed->Multiplier(), 2) << "a smaller one does not lower it";
    // A reset brings the multiplier to 1 even though this boost carries a 3.
    ship.Effects->Add(Layers(3, true), SlotKind::None, true);
    EXPECT_FLOAT_EQ(Data->BackgroundSpeed->Multiplier(), 1);
    EXPECT_FLOAT_EQ(Data->BaseSpeed(), 2) << "the stage itself is not touched";

    // Without a background there is nothing to change.
    Data->BackgroundSpeed = nullptr;
    // The effect still has to finish and leave the holder when it has no target.
    ship.Effects->Add(Layers(2), SlotKind::None, true);
    Steps(2);
    EXPECT_TRUE(ship.Effects->Effects().empty());
}

} // namespace
} // namespace corvane
