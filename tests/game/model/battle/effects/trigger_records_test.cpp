/*
 * Compiles the sample assets and short hand-written YAML records, then checks what comes out: the
 * effect class made by each listed sample, some loaded field values, the bytes a config writes and
 * the texts of the compiler's errors. The first test points the global ResourceSystem at its
 * compiled package, loads through it and releases it at the end. The second works on config
 * objects in memory and needs no content. The last goes through CompileWith, which builds new
 * content for each call, so no record from one check is seen by the next.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "effects_fixture.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/effects/modes/choice_effects.h"
#include "game/model/battle/effects/presentation/message_effects.h"
#include "game/model/battle/effects/presentation/screen_effects.h"
#include "game/model/battle/effects/reward_effects.h"
#include "game/model/battle/effects/triggers/count_effects.h"
#include "game/model/battle/effects/triggers/damage_triggers.h"
#include "game/model/battle/effects/triggers/death_triggers.h"
#include "game/model/battle/effects/triggers/stack_triggers.h"
#include "game/model/battle/effects/triggers/state_triggers.h"
#include "game/model/economy/rewards/reward_object.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <typeindex>

namespace corvane {
namespace {

// A file that cannot be opened gives an empty string and no error here, so a wrong name shows up
// only in what the caller does with the text.
std::string Sample(std::string_view name) {
    std::ifstream file(SourceRoot() / "assets" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The sample's bonuses and tags, with more records besides.
std::vector<std::string> CompileWith(std::string more) {
    // The extra records are appended to the bonuses file with nothing put in between, so each must
    // bring its own two-space indent and line end. They may name records of the sample, as
    // DamageUp and DamageUpEffect are named below.
    TestContent content;
    content.Write("settings.json", Sample("settings.json"));
    content.Write("configs/tags.yaml", Sample("configs/tags.yaml"));
    content.Write("configs/bonuses.yaml", Sample("configs/bonuses.yaml") + more);
    return content.Compile().Errors;
}

TEST(TriggerRecords, EverySampleLoadsAsItsKind) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    ASSERT_EQ(content.Compile().Errors, std::vector<std::string>());
    // The reader takes the compiled package, so this has to follow Compile. The ASSERT above
    // leaves the test first if the samples have errors, before the global configs are replaced.
    ResourceSystem::SetConfigs(
        Make<ConfigManager>(Make<AssetResolver>(), Make<JsonConfigBaseReader>(content.Package())));
    // Everything is loaded as the base EffectConfig, so the record itself decides the concrete
    // class; the field checks below then cast down with As.
    const auto load = [](std::string_view name) {
        return ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf(Args("trigger_effects/{0}", name)));
    };
    // Only the names in this table are loaded by the loop, so a new sample has to be added here
    // for its class to be checked.
    const std::vector<std::pair<std::string, std::type_index>> kinds{
        {"DamageTriggerSample", typeid(DamageTriggerEffect)},
        {"HitTriggerSample", typeid(HitTriggerEffect)},
        {"LastHitTriggerSample", typeid(LastHitTriggerEffect)},
        {"HitpointsTriggerSample", typeid(HitpointsTriggerEffect)},
        {"HitpointsRangeTriggerSample", typeid(HitpointsRangeTriggerEffect)},
        {"DeathTriggerSample", typeid(DeathTriggerEffect)},
        {"SelfDeathTriggerSample", typeid(SelfDeathTriggerEffect)},
        {"KillTriggerSample", typeid(KillTriggerEffect)},
        {"EnemyDeathTriggerSample", typeid(EnemyDeathTriggerEffect)},
        {"DeathChainTriggerSample", typeid(DeathChainTrigger)},
        {"TimeTriggerSample", typeid(TimeTriggerEffect)},
        {"VelocityTriggerSample", typeid(VelocityTriggerEffect)},
        {"WeaponSlotTriggerSample", typeid(WeaponSlotTrigger)},
        {"ShipInvisibleTriggerSample", typeid(ShipInvisibleTrigger)},
        {"StackableTriggerSample", typeid(StackableTriggerEffect)},
        {"CountableTriggerSample", typeid(CountableTriggerEffect)},
        {"MarkTriggerSample", typeid(MarkTriggerEffect)},
        {"MarkSample", typeid(MarkEffect)},
        {"HitTimeCounterSample", typeid(HitTimeCounterEffect)},
        {"TimeStackSample", typeid(TimeStackEffect)},
        {"StackProxySample", typeid(configs::StackDieAfterApplyProxyEffect)},
        {"RandomSample", typeid(RandomEffect)},
        {"ModeSample", typeid(ModeEffect)},
        {"BoolAnimatorSample", typeid(BoolParameterAnimatorEffect)},
        {"FloatAnimatorSample", typeid(FloatParameterAnimatorEffect)},
        {"IntAnimatorSample", typeid(IntParameterAnimatorEffect)},
        {"TriggerAnimatorSample", typeid(TriggerAnimatorEffect)},
        {"GrayScaleOnSample", typeid(GrayScalePostEffect)},
        {"WiggleSample", typeid(WigglePostEffect)},
        {"QuakeSample", typeid(QuakeEffect)},
        {"SpriteFlashSample", typeid(SpriteFlashEffect)},
        {"SoundSample", typeid(SoundEffect)},
        {"MessageBubbleSample", typeid(ShowMessageBubbleEffect)},
        {"TournamentScoresSample", typeid(ShowTournamentScoresEffect)},
        {"DebugSample", typeid(DebugEffect)},
        {"GlobalCollectablesSample", typeid(AddGlobalCollectableSettingsEffect)},
        {"AddRewardSample", typeid(AddRewardEffect)},
        {"MakeCollectablesSample", typeid(MakeCollectablesEffect)},
    };
    for (const auto& [name, kind] : kinds) {
        const Ptr<EffectConfig> config = load(name);
        ASSERT_TRUE(config) << name;
        const Ptr<IEffect> effect = config->MakeEffect();
        // typeid gives the dynamic class only for an object of a polymorphic type, hence the
        // reference; applied to the Ptr it would name the pointer type. The comparison is exact,
        // so a class derived from the expected one fails as well.
        const IEffect& made = *effect;
        EXPECT_EQ(std::type_index(typeid(made)), kind) << name;
    }

    // Nested entries, entries behind presence flags and a few fields of each family.
    const auto countable = load("CountableTriggerSample").As<CountableTriggerConfig>();
    // The size is asserted before the entries are indexed, so a missing or short list ends the
    // test instead of being read out of range.
    ASSERT_TRUE(countable->Items && countable->Items->size() == 2);
    EXPECT_TRUE((*countable->Items)[1]->MultyRun);
    EXPECT_TRUE((*countable->Items)[0]->ResetTimeAfterTrigger) << "its default";
    EXPECT_EQ(countable->Type(), EffectType::TimeLimited);
    const auto slot = load("WeaponSlotTriggerSample").As<WeaponSlotTriggerConfig>();
    EXPECT_EQ(slot->SlotKind, SlotKind::Right);
    EXPECT_FLOAT_EQ(slot->MinTime, 2);
    EXPECT_FALSE(slot->AllowNetwork());
    const auto sound = load("SoundSample").As<SoundEffectConfig>();
    ASSERT_TRUE(sound->Sound && sound->DestroySound);
    EXPECT_TRUE(sound->Sound->Container);
    EXPECT_TRUE(sound->BackgroundMusic);
    const auto random = load("RandomSample").As<RandomEffectConfig>();
    EXPECT_FLOAT_EQ((*random->RandomItems)[1]->Weight, 3);
    EXPECT_TRUE((*random->RandomItems)[0]->Sound);
    const auto mark = load("MarkTriggerSample").As<MarkTriggerEffectConfig>();
    // The id stored in the link must be that of the mark record loaded on its own, which shows
    // that the name in the sample was resolved to that very record.
    EXPECT_EQ(mark->Mark.Id().Id, load("MarkSample")->ConfigId());
    EXPECT_TRUE(mark->AllowNetwork());
    EXPECT_EQ(load("TriggerAnimatorSample").As<TriggerAnimatorEffectConfig>()->Id, 4376);
    EXPECT_TRUE(load("AddRewardSample").As<AddRewardEffectConfig>()->Reward.Load()) << "the coin pouch";
    const auto drop = load("MakeCollectablesSample").As<MakeCollectablesEffectConfig>();
    EXPECT_TRUE(drop->Maker.Load());
    EXPECT_EQ(drop->Reason, CollectableReason::Death);
    // This comes last because every load above goes through the ResourceSystem; after it, later
    // tests do not go on with this test's configs.
    ResourceSystem::ReleaseInstance();
}

TEST(TriggerRecords, AKindStoresItsOwnFieldsThenItsBasesThenTheMainParameters) {
    HitpointsTriggerEffectConfig trigger;
    trigger.HitpointsOffset = -200;
    trigger.MinTime = 0;
    // All main parameters are set by hand so that the written bytes do not depend on defaults.
    trigger.Params = {EffectType::Instant, 0, false};
    FastBufferWriter writer;
    trigger.Serialize(writer);
    // Each byte gives two hex digits, so the 16 compared below are two four-byte floats. -200 is
    // C3480000 as a float and is written lowest byte first, hence 000048c3. A base field written
    // before the kind's own would shift this prefix.
    const std::string hex = ToHex(writer.ToArray());
    // The offset, -200 as a float, then the trigger's MinTime.
    EXPECT_EQ(hex.substr(0, 16), "000048c3"
                                 "00000000")
        << hex;
    // Reading into a new object shows that Deserialize takes the fields in the order in which
    // Serialize wrote them. Effects was never set, so its absence has to survive the round trip
    // too.
    HitpointsTriggerEffectConfig read;
    const Bytes bytes = writer.ToArray();
    FastBufferReader reader(bytes);
    read.Deserialize(reader);
    EXPECT_FLOAT_EQ(read.HitpointsOffset, -200);
    EXPECT_FLOAT_EQ(read.MinTime, 0);
    EXPECT_FALSE(read.Effects) << "absent stays absent";

    BoolParameterAnimatorEffectConfig parameter;
    parameter.BeginValue = false;
    parameter.EndValue = true;
    parameter.Id = 5;
    parameter.Params = {EffectType::Persistent, 0, false};
    FastBufferWriter animator;
    // The eight digits are one byte for each value: 00 for false, 01 for true, 85 for the id 5 and
    // 88 for the type. Unlike the floats above, the id does not take four bytes here.
    parameter.Serialize(animator);
    // The two values, the id, and the main parameters' type.
    EXPECT_EQ(ToHex(animator.ToArray()).substr(0, 8), "00018588");
}

TEST(TriggerRecords, TheCompilerRefusesGrantsWithoutEndMarksThatMarkThemselvesAndSwellsWithoutLength) {
    // A single error is returned as it stands. Otherwise the whole list is printed into one
    // string, and an empty list prints as {}, where none of the searched texts is found, so a
    // record that compiles without errors fails its check.
    const auto only = [](std::string records) {
        const std::vector<std::string> errors = CompileWith(std::move(records));
        return errors.size() == 1 ? errors[0] : testing::PrintToString(errors);
    };
    // The loop runs through both kinds of record: the bonus holds the trigger and the trigger
    // grants the bonus. The message spells out the path and ends on the record it began with.
    EXPECT_NE(only("  Low: {EffectConfigs: [LowTrigger]}\n"
                   "  LowTrigger: {type: HitpointsRangeTriggerEffectConfig, InRangeBonuses: [Low]}\n")
                  .find("configs/bonuses/Low -> configs/bonuses/LowTrigger -> configs/bonuses/Low grant themselves"),
              std::string::npos);
    // The shortest loop, an effect that lists itself, reached through StayEffects rather than
    // through a bonus.
    EXPECT_NE(
        only("  Stack: {type: TimeStackEffectConfig, Period: 1, StayEffects: [Stack]}\n").find("grant themselves"),
        std::string::npos);
    // The harmless DamageUpEffect stands first in the list, so the check has to look past the
    // first entry. The message names both the list and the entry at fault.
    EXPECT_NE(only("  Tag: {type: MarkEffectConfig}\n"
                   "  Echo: {type: MarkTriggerEffectConfig, Mark: Tag, OutEffects: [DamageUpEffect, Tag]}\n")
                  .find("the mark trigger configs/bonuses/Echo grants its own mark configs/bonuses/Tag through "
                        "OutEffects configs/bonuses/Tag"),
              std::string::npos);
    // Here the mark is one level down, inside the bonus Tagged. The message names the entry of the
    // trigger's own list, Tagged, and not the mark within it.
    EXPECT_NE(only("  Tag: {type: MarkEffectConfig}\n"
                   "  Tagged: {EffectConfigs: [Tag]}\n"
                   "  Echo: {type: MarkTriggerEffectConfig, Mark: Tag, InBonuses: [DamageUp, Tagged]}\n")
                  .find("through InBonuses configs/bonuses/Tagged"),
              std::string::npos);
    // Each case breaks the rule in its own way: a wrong type without a limit, the right type with
    // a limit of 0, and a wrong type whose limit would do. The doubled braces are literal ones for
    // Args, so the first record ends in Params: {Type: Persistent}}.
    for (const char* params : {"{Type: Persistent}", "{Type: TimeLimited, Limit: 0}", "{Type: Instant, Limit: 2}"})
        EXPECT_NE(only(Args("  Wobble: {{type: WigglePostEffectConfig, Params: {0}}}\n", params))
                      .find("a wiggle must be TimeLimited with a Limit above 0"),
                  std::string::npos)
            << params;
    EXPECT_NE(only("  Awake: {type: PlatformAwakeEffectConfig, MovingTimers: [2, 3]}\n")
                  .find("a platform awakening with MovingTimers needs HoldTimers"),
              std::string::npos);
    // The timers are accepted when both lists are given and when neither is; only MovingTimers
    // alone is refused above.
    EXPECT_EQ(CompileWith("  Awake: {type: PlatformAwakeEffectConfig, MovingTimers: [2], HoldTimers: [1]}\n"
                          "  Still: {type: PlatformAwakeEffectConfig}\n"),
              std::vector<std::string>());
    // These are the accepted counterparts of the refusals above: a mark trigger granting a bonus
    // other than its mark, and a wiggle that is TimeLimited with a limit of 2. They compile
    // together, so one empty list clears them all.
    EXPECT_EQ(CompileWith("  Tag: {type: MarkEffectConfig}\n"
                          "  Fine: {type: MarkTriggerEffectConfig, Mark: Tag, InBonuses: [DamageUp]}\n"
                          "  Wobble: {type: WigglePostEffectConfig, Params: {Type: TimeLimited, Limit: 2}}\n"),
              std::vector<std::string>());
}

} // namespace
} // namespace corvane
