/*
 * Fills progress bars built from a small inline layout and checks their widths, the order of their
 * actions and the values a handle may choose. SetData either jumps, with the result readable at
 * once, or glides over the following frames, which the tests let pass with Step and Run. The
 * countdown and the slot handle change the same primary value by other routes.
 */
#include "game/presentation/kit/widgets/progress/progress_bar.h"

#include "engine/canvas/canvas.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Bars 200 wide: one with only a right cap of 20, one with only a left cap of 20, and one drawn by fill amount.
const TestContent::Sources Sources = {{"a/bars.yaml", R"(
Canvas: {}
children:
  Right:
    RectTransform: {Anchor: Center, Size: [200, 20]}
    ProgressBar: {Container: ., PrimaryFiller: Fill, RightOffset: 20, AnimationDuration: 0.5}
    children: {Fill: {RectTransform: {Anchor: StretchLeft, Size: [0, 0]}, Image: {}}}
  Left:
    RectTransform: {Anchor: Center, Size: [200, 20]}
    ProgressBar: {Container: ., PrimaryFiller: Fill, LeftOffset: 20}
    children: {Fill: {RectTransform: {Anchor: StretchLeft, Size: [0, 0]}, Image: {}}}
  Filled:
    RectTransform: {Anchor: Center, Size: [200, 20]}
    ProgressBar: {Container: ., PrimaryFiller: Fill, IsFilled: true}
    children: {Fill: {Image: {Type: Filled}}}
  Slots:
    RectTransform: {Anchor: Center, Size: [200, 20]}
    ProgressBarForSlots: {Container: ., PrimaryFiller: Fill, Handler: Handle}
    children:
      Fill: {RectTransform: {Anchor: StretchLeft, Size: [0, 0]}, Image: {}}
      Handle: {Slider: {}}
)"}};

class Bars : public testing::Test {
protected:
    // One frame passes after spawning before a test touches the bars.
    Bars() {
        Driver.Compile(Sources);
        Driver.Spawn("bars");
        Driver.Step();
    }

    // The type is qualified because the member has the same name.
    corvane::Driver Driver;
};

TEST_F(Bars, CapsStayInSightAndTheRestSharesTheWidth) {
    const Ref<ProgressBar> right = Driver.Get<ProgressBar>("Right");
    const Ref<ProgressBar> left = Driver.Get<ProgressBar>("Left");
    struct Case {
        Ref<ProgressBar> Bar;
        float Value, Max, Width;
    };
    // The left bar adds its cap to the share: 0.5 of 10 is a twentieth of 200, so 10 + 20 = 30. On
    // the right bar 9 of 10 gives 180, which still leaves room for the cap of 20. Zero empties
    // either bar, cap included, 12 of 10 stops at the full width, and a maximum of 0 counts as
    // full.
    const Case cases[] = {
        {right, 9, 10, 180},       {right, 10, 10, 200}, {right, 12, 10, 200}, {right, 0, 10, 0},
        {left, 0.5f, 10, 20 + 10}, {left, 0, 10, 0},     {left, 10, 10, 200},  {left, 3, 0, 200},
    };
    for (const Case& c : cases) {
        c.Bar->SetData(c.Value, c.Max, false);
        EXPECT_FLOAT_EQ(c.Bar->GetPrimaryWidth(), c.Width) << c.Bar->Node().ToString() << " " << c.Value;
    }

    const Ref<ProgressBar> filled = Driver.Get<ProgressBar>("Filled");
    filled->SetData(3, 4, false);
    // A bar drawn by fill amount reports the matching width, three quarters of 200.
    EXPECT_FLOAT_EQ(filled->GetPrimaryWidth(), 150);
}

TEST_F(Bars, AGlideRunsItsActionsAtItsEndsAndAJumpBeforeItReturns) {
    const Ref<ProgressBar> bar = Driver.Get<ProgressBar>("Right");
    std::vector<std::string> heard;
    // The action for the end is passed before the one for the start, yet "start" must be heard
    // first, and both before SetData returns.
    bar->SetData(5, 10, false, {Owner::None(), [&] { heard.push_back("done"); }},
                 {Owner::None(), [&] { heard.push_back("start"); }});
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "done"}));

    heard.clear();
    bar->SetData(9, 10, true, {Owner::None(), [&] { heard.push_back("done"); }},
                 {Owner::None(), [&] { heard.push_back("start"); }});
    Driver.Step();
    // One frame in, the glide has begun but not ended, so only the first action has run.
    EXPECT_EQ(heard, std::vector<std::string>{"start"});
    EXPECT_LT(bar->GetPrimaryWidth(), 180);
    // Longer than the AnimationDuration of 0.5 in the layout, so the glide is over.
    Driver.Run(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "done"}));
    EXPECT_FLOAT_EQ(bar->GetPrimaryWidth(), 180);
}

// A track that narrows while the bar glides, as a list row settles a frame after it was filled: the glide still ends
// with its action, and the bar then fits the narrower track.
TEST_F(Bars, AGlideOnATrackThatNarrowsEndsWithItsActionWithinTheNewTrack) {
    const Ref<ProgressBar> bar = Driver.Get<ProgressBar>("Right");
    int done = 0;
    bar->SetData(9, 10, true, {Owner::None(), [&] { ++done; }});
    Driver.Step();
    // Halves the track in mid-glide: the 180 it was heading for no longer fits.
    RectTransform::Of(bar->Node()).SetWidth(100);
    Driver.Step();
    EXPECT_EQ(done, 0);
    Driver.Run(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(bar->GetPrimaryWidth(), 80) << "nine tenths of what the cap leaves of 100";
}

TEST_F(Bars, ACountdownDrainsTheBarAndStopsShortOfEmpty) {
    const Ref<ProgressBar> bar = Driver.Get<ProgressBar>("Left");
    // Runs from 100 towards 0 in 10 seconds, so about 50 is left after 5. At 11 seconds the time
    // is up, but a trace above zero remains.
    bar->PlayCoroutineAnimation(10, 100);
    Driver.Run(5);
    EXPECT_NEAR(bar->PrimaryValue, 50, 1);
    Driver.Run(6);
    EXPECT_GT(bar->PrimaryValue, 0);
    EXPECT_LT(bar->PrimaryValue, 1);
}

TEST_F(Bars, TheHandleChoosesWithinWhatIsOwnedAndHasOneListener) {
    const Ref<ProgressBarForSlots> slots = Driver.Get<ProgressBarForSlots>("Slots");
    std::vector<int> chosen;
    // Filling it repeatedly must replace the listener; if they piled up, the single choice below
    // would be heard three times.
    for (int refill = 0; refill < 3; ++refill)
        slots->Init(3, 12, 10, false, {}, {}, [&](int value) { chosen.push_back(value); });
    EXPECT_TRUE(slots->HandlerVisible());
    const Ref<Slider> handle = Driver.Get<Slider>("Handle");
    EXPECT_EQ(handle->Value(), 3);
    // Placing the handle at 3 during Init is not a choice, so nobody is told.
    EXPECT_TRUE(chosen.empty());

    // Zero is raised to 1, and the listener hears the corrected value.
    handle->SetValue(0);
    EXPECT_EQ(handle->Value(), 1);
    EXPECT_EQ(chosen, std::vector{1});
    EXPECT_FLOAT_EQ(slots->PrimaryValue, 1);
}

} // namespace
} // namespace corvane
