/*
 * Tests four independent pieces of the window layer: state callbacks, the wait for a clip's end,
 * the binary form of the window manager config, and the evaluation of start rules. The config test
 * writes its stream by hand, so the order of its writes must match the order in which Deserialize
 * reads. The rule test turns short texts into rule lists through Expression and evaluates those.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/ground/windows/check_rule_data.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_manager_config.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(WindowData, OnceOnlyCallbacksRunFirstAndOneAddedMeanwhileWaitsForTheNextEntry) {
    Driver driver;
    const Ref<WindowBase> window = SceneObject::Create("window")->AddComponent<WindowBase>();
    const Ptr<WindowData> data = Make<WindowData>();
    std::string heard;
    Object owner;
    // The last argument keeps the callback registered; the others leave it out and run at one
    // entry only. This one is added first but heard second, since once-only callbacks go ahead of
    // it.
    data->WaitForState(WindowState::Open, {&owner, [&](WindowBase&) { heard += "always "; }}, true);
    data->WaitForState(WindowState::Open, {&owner, [&](WindowBase&) {
                                               heard += "once ";
                                               data->WaitForState(WindowState::Open,
                                                                  {&owner, [&](WindowBase&) { heard += "later "; }});
                                           }});
    // The throw is logged and does not stop the pass: the kept callback still runs in the same
    // entry.
    data->WaitForState(WindowState::Open, {&owner, [&](WindowBase&) { throw StateError("a broken listener"); }});
    data->WaitForState(WindowState::Closed, {&owner, [&](WindowBase&) { heard += "closed "; }});
    driver.ExpectLog("a broken listener");

    // Entry 1 gives "once always", entry 2 "later always" and entry 3 "always". The Closed
    // callback stays silent, as no entry is into that state.
    for (int entry = 0; entry < 3; ++entry)
        data->StateChanged(*window, WindowState::Open);
    EXPECT_EQ(heard, "once always later always always ");
}

// The rest of the pass that the clip is in, whichever pass that is.
TEST(WaitForAnimationClipEnd, WaitsForTheRestOfTheCurrentPass) {
    Driver driver;
    const Ref<AnimationPlayer> player = SceneObject::Create("lamp")->AddComponent<AnimationPlayer>();
    const Ptr<AnimationClip> clip = Make<AnimationClip>();
    clip->SetLength(2);
    player->AddClip(clip, "loop");
    const struct {
        float Time;
        float Left;
    } cases[] = {{0, 2}, {0.5f, 1.5f}, {2, 0}, {5.5f, 0.5f}, {9, 1}};
    // The clip is 2 long, so time 5.5 lies 1.5 into the third pass and leaves 0.5. Time 2 counts
    // as the end of the first pass and leaves 0, not as the start of a new one with 2 left.
    for (const auto& [time, left] : cases) {
        player->State("loop")->SetTime(time);
        EXPECT_FLOAT_EQ(WaitForAnimationClipEnd(player, "loop").MaxTime(), left) << time;
    }
    // An unknown clip name gives -1 instead of a length.
    EXPECT_EQ(WaitForAnimationClipEnd(player, "missing").MaxTime(), -1);
    EXPECT_FALSE(WaitForAnimationClipEnd(player, "loop").KeepWaiting()); // It does not play.
}

// Each entry of the three lists of records stands behind its own presence flag, as the rest of the config does.
TEST(WindowManagerConfig, ReadsItsListsOfRecordsEntryByEntryAndWritesThemBackTheSame) {
    FastBufferWriter writer;
    writer.WriteCount(1); // ExcludeCutoutScreen
    writer.WriteUInt32(11);
    writer.WriteCount(2); // TransitionExclusions: one whole, one absent.
    writer.WriteBool(true);
    writer.WriteUInt32(21);
    writer.WriteUInt32(0);
    writer.WriteBool(false);
    writer.WriteCount(1); // OpenWindowsWithRule
    writer.WriteBool(true);
    writer.WriteUInt32(31);
    writer.WriteCount(1);
    writer.WriteBool(true);
    writer.WriteInt32(3);    // Version
    writer.WriteUInt32(5);   // Priority
    writer.WriteUInt32(41);  // OpenWindow
    writer.WriteUInt32(0);   // OpenWindowConfig
    writer.WriteUInt32(51);  // Rule
    writer.WriteInt32(2);    // MaxShowCount
    writer.WriteSingle(60);  // SkipTimer
    writer.WriteBool(false); // OfferwallOpenRule
    // An absent count, unlike the 0 written after it; it reads back as an empty list.
    writer.WriteCount({});   // BGDExcludedWindows
    writer.WriteCount(0);    // SkipReloadWindowsByAddon
    const Bytes bytes = writer.ToArray();

    const auto config = Make<WindowManagerConfig>();
    FastBufferReader reader(bytes);
    config->Deserialize(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    ASSERT_EQ(config->TransitionExclusions.size(), 2u);
    EXPECT_EQ(config->TransitionExclusions[0].From.ConfigId(), 21u);
    // The absent entry keeps its place in the list, as a record with unset links.
    EXPECT_FALSE(config->TransitionExclusions[1].From || config->TransitionExclusions[1].To);
    ASSERT_EQ(config->OpenWindowsWithRule.size(), 1u);
    EXPECT_EQ(config->OpenWindowsWithRule[0].CheckedWindow.ConfigId(), 31u);
    ASSERT_EQ(config->OpenWindowsWithRule[0].OpenRules.size(), 1u);
    const OpenRuleData& rule = config->OpenWindowsWithRule[0].OpenRules[0];
    EXPECT_EQ(std::tuple(rule.Version, rule.Priority, rule.OpenWindow.ConfigId(), rule.Rule.ConfigId(),
                         rule.MaxShowCount, rule.SkipTimer),
              std::tuple(3, 5u, 41u, 51u, 2, 60.0f));
    EXPECT_FALSE(config->OfferwallOpenRule);
    EXPECT_TRUE(config->BGDExcludedWindows.empty());

    // Without the absent entry, what was read writes back byte for byte.
    config->TransitionExclusions.pop_back();
    // Filling the optional rule takes its present form through the round trip too; the stream
    // above covered only its absence.
    config->OfferwallOpenRule = config->OpenWindowsWithRule[0];
    FastBufferWriter first;
    config->Serialize(first);
    const auto again = Make<WindowManagerConfig>();
    const Bytes written = first.ToArray();
    FastBufferReader back(written);
    again->Deserialize(back);
    EXPECT_EQ(back.Remaining(), 0u);
    FastBufferWriter second;
    again->Serialize(second);
    // The comparison is with the first Serialize output, not with the stream written by hand,
    // because the config was changed in between.
    EXPECT_EQ(second.ToArray(), written);
    ASSERT_TRUE(again->OfferwallOpenRule);
    EXPECT_EQ(again->OfferwallOpenRule->OpenRules.at(0).Priority, 5u);
}

// Leaves are written T and F, the rest as themselves.
CheckRuleData Expression(std::string_view text) {
    CheckRuleData data;
    // An empty text still gets a present, empty list, unlike the default CheckRuleData checked at
    // the end of the test below.
    data.Rules.emplace();
    for (const char entry : text) {
        CheckRuleConfig rule;
        switch (entry) {
        case 'T': rule.ForceResult = rule.ForceResultValue = true; break;
        // ForceResultValue keeps its default here, which makes the leaf false.
        case 'F': rule.ForceResult = true; break;
        case '(': rule.Type = RuleType::Open; break;
        case ')': rule.Type = RuleType::Close; break;
        case '|': rule.Type = RuleType::Or; break;
        case '&': rule.Type = RuleType::And; break;
        case '!': rule.Type = RuleType::Not; break;
        default: continue;
        }
        data.Rules->push_back(rule);
    }
    return data;
}

TEST(CheckRuleData, ReadsFromLeftToRightAndStopsAsSoonAsTheBracketIsDecided) {
    const struct {
        std::string_view Text;
        bool Passes;
    } cases[] = {
        {"", false},      {"(|&)", false},  {"T|F&F", true},   {"F|T&T", true},    {"F|T&F", false},
        {"F&T|T", false}, {"!(F|F)", true}, {"!(T|F)", false}, {"(T|F)&F", false}, {"T&!F", true},
        {"T|!T", true},   {"FT", true},     {"F!T", false},    {"(T|F", true},     {"F)T", false},
    };
    // In T|F&F the T before the | already decides, so the rest is not weighed and the text passes.
    // In (T|F)&F that shortcut reaches only to the bracket's end, and the F after it still counts.
    // FT has no operator and yet passes; F)T ends at the stray bracket and fails.
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(Expression(text).CanStart(), passes) << text;
    EXPECT_FALSE(CheckRuleData().CanStart());
}

} // namespace
} // namespace corvane
