/*
 * Checks three helpers behind the windows: callbacks that wait for a window state, the wait for
 * the end of an animation clip, and the evaluation of a list of check rules. The first two need a
 * Driver and scene objects, while the rules are plain data built from a short text by Expression.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/ui/framework/check_rule_data.h"
#include "game/ui/framework/wait_helpers.h"
#include "game/ui/framework/window_base.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The first entry gives "once always", the second "later always" and the third "always". The
// callback added while the first entry is being handled is held back until the second.
TEST(WindowData, OnceOnlyCallbacksRunFirstAndOneAddedMeanwhileWaitsForTheNextEntry) {
    Driver driver;
    const Ref<WindowBase> window = SceneObject::Create("window")->AddComponent<WindowBase>();
    const Ptr<WindowData> data = Make<WindowData>();
    std::string heard;
    Object owner;
    // The last argument keeps this callback for all entries; those added without it are dropped
    // after one run.
    data->WaitForState(WindowState::Open, {&owner, [&](WindowBase&) { heard += "always "; }}, true);
    data->WaitForState(WindowState::Open, {&owner, [&](WindowBase&) {
                                               heard += "once ";
                                               data->WaitForState(WindowState::Open,
                                                                  {&owner, [&](WindowBase&) { heard += "later "; }});
                                           }});
    data->WaitForState(WindowState::Open, {&owner, [&](WindowBase&) { throw StateError("a broken listener"); }});
    data->WaitForState(WindowState::Closed, {&owner, [&](WindowBase&) { heard += "closed "; }});
    driver.ExpectLog("a broken listener");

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
    // The clip lasts 2, so time 5.5 is 1.5 into the third pass and leaves 0.5. Time 2 counts as
    // the end of the first pass, with 0 left, and not as the start of the second.
    const struct {
        float Time;
        float Left;
    } cases[] = {{0, 2}, {0.5f, 1.5f}, {2, 0}, {5.5f, 0.5f}, {9, 1}};
    for (const auto& [time, left] : cases) {
        player->State("loop")->SetTime(time);
        EXPECT_FLOAT_EQ(WaitForAnimationClipEnd(player, "loop").MaxTime(), left) << time;
    }
    EXPECT_EQ(WaitForAnimationClipEnd(player, "missing").MaxTime(), -1);
    EXPECT_FALSE(WaitForAnimationClipEnd(player, "loop").KeepWaiting()); // It does not play.
}

// Leaves are written T and F, the rest as themselves.
CheckRuleData Expression(std::string_view text) {
    CheckRuleData data;
    // Makes the list present even for an empty text; CanStart without a list is checked separately
    // at the end of the test below.
    data.Rules.emplace();
    for (const char entry : text) {
        CheckRuleConfig rule;
        switch (entry) {
        case 'T': rule.ForceResult = rule.ForceResultValue = true; break;
        // Relies on ForceResultValue being false in a new rule.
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

// There is no precedence: "F|T&F" is (F|T)&F, which is false, while "T|F&F" stops at the T and
// passes. Without an operator the later value replaces the earlier, so "FT" passes. A missing
// closing bracket does no harm, but a stray one ends the reading, so "F)T" fails.
TEST(CheckRuleData, ReadsFromLeftToRightAndStopsAsSoonAsTheBracketIsDecided) {
    const struct {
        std::string_view Text;
        bool Passes;
    } cases[] = {
        {"", false},      {"(|&)", false},  {"T|F&F", true},   {"F|T&T", true},    {"F|T&F", false},
        {"F&T|T", false}, {"!(F|F)", true}, {"!(T|F)", false}, {"(T|F)&F", false}, {"T&!F", true},
        {"T|!T", true},   {"FT", true},     {"F!T", false},    {"(T|F", true},     {"F)T", false},
    };
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(Expression(text).CanStart(), passes) << text;
    EXPECT_FALSE(CheckRuleData().CanStart());
}

} // namespace
} // namespace corvane
