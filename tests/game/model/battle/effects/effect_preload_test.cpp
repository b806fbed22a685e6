#include "effects_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Steps a routine and every routine that it hands over, depth first, as the routine runner does; counts them.
int RunAll(Routine routine) {
    int routines = 1;
    while (routine.Step())
        if (auto* nested = std::get_if<Routine>(&routine.Current()))
            routines += RunAll(std::move(*nested));
    return routines;
}

using EffectPreload = EffectsFixture;

TEST_F(EffectPreload, ATriggerPreloadsItsBonusesStartEffectsAndEffectsAndOtherKindsAreSkipped) {
    const Ptr<ProbeTriggerConfig> inner = Record<ProbeTriggerConfig>();
    const Ptr<ProbeTriggerConfig> outer = Record<ProbeTriggerConfig>();
    outer->Bonuses = std::vector<BonusConfigLink>{Bonus({inner, Record<ProbeEffectConfig>()})};
    outer->StartEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    outer->Effects = std::vector<EffectConfigLink>{inner, EffectConfigLink(ConfigId<EffectConfig>(77777))};
    Logs.Allow("77777");
    // The outer trigger's own routine and its three steps; the bonus step's effect list; the inner trigger, reached
    // twice, with its own three steps each time.
    EXPECT_EQ(RunAll(outer->PreloadEnumerator()), 1 + 3 + 1 + 2 * (1 + 3));
    EXPECT_EQ(RunAll(PreloadEffects({Record<ProbeEffectConfig>()})), 1);
}

} // namespace
} // namespace corvane
