#include "game/presentation/kit/widgets/drag/drag_controller.h"

#include "engine/canvas/canvas.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Controls 100 high may open to 4.2 times that; what it holds is 400 high, its abilities 300.
const TestContent::Sources Sources = {{"a/panel.yaml", R"(
Canvas: {}
children:
  Panel:
    RectTransform: {Anchor: Center, Size: [300, 300]}
    Image: {}
    LayoutElement: {MinHeight: 0}
    DragController: {ExtendLayout: ., InnerContainer: Inner, Controls: Controls, Abilities: Abilities}
    children:
      Inner: {RectTransform: {Anchor: Center, Size: [300, 400]}}
      Controls: {RectTransform: {Anchor: Center, Size: [300, 100]}}
      Abilities: {RectTransform: {Anchor: Center, Size: [300, 300]}}
  Plain:
    RectTransform: {Anchor: TopLeft, Size: [100, 100]}
    LayoutElement: {MinHeight: 0}
    SimpleDragController: {ExtendLayout: ., InnerContainer: Inner, ShadowMask: Shade}
    children:
      Inner: {RectTransform: {Anchor: Center, Size: [100, 200]}}
      Shade: {active: false}
)"}};

class DragPanels : public testing::Test {
protected:
    DragPanels() {
        Driver.Compile(Sources);
        Driver.Spawn("panel");
        Driver.Step();
        Panel = Driver.Get<DragController>("Panel");
        From = Driver.PointOf(Driver.Find("Panel"));
        Scale = Driver.Find("Panel")->GetComponentInParent<Canvas>()->ScaleFactor();
    }

    // Down by `units` of the canvas in steps too small to count as quick, and then a last step.
    void PullDown(float units, float last = 0) {
        Driver.PressAt(From);
        Vector2 at = From;
        for (float done = 0; done < units; done += 5) {
            at.y -= 5 * Scale;
            Driver.MoveTo(at);
        }
        if (last > 0) {
            at.y -= last * Scale;
            Driver.MoveTo(at);
        }
        Driver.ReleaseAt(at);
    }

    corvane::Driver Driver;
    Ref<DragController> Panel;
    Vector2 From;
    float Scale = 1;
};

TEST_F(DragPanels, ASlowDragOpensPastHalfAndShutsBelow) {
    PullDown(150);
    Driver.Run(1);
    EXPECT_FALSE(Panel->Expand());
    EXPECT_EQ(Panel->LayoutHeight(), 0);

    PullDown(250);
    Driver.Run(1);
    EXPECT_TRUE(Panel->Expand());
    EXPECT_FLOAT_EQ(Panel->LayoutHeight(), 300);
}

TEST_F(DragPanels, AQuickLastMovementDecidesAndShortensTheSettle) {
    PullDown(20, 12);
    EXPECT_TRUE(Panel->Expand());
    // (10 / 12) x 0.4 + 0.1 seconds, where an ordinary settle takes half a second.
    Driver.Run(0.38f);
    EXPECT_LT(Panel->LayoutHeight(), 300);
    Driver.Run(0.07f);
    EXPECT_FLOAT_EQ(Panel->LayoutHeight(), 300);
}

TEST_F(DragPanels, ForcedStagesAndBroadcastsMoveEveryPanelOfTheKind) {
    const Ref<SimpleDragController> plain = Driver.Get<SimpleDragController>("Plain");
    SimpleDragController::ChangeStage(true);
    Driver.Run(1);
    EXPECT_FLOAT_EQ(plain->LayoutHeight(), 200);
    EXPECT_TRUE(Driver.Find("Plain/Shade")->IsActive());
    EXPECT_FALSE(Panel->Expand()); // Not its kind.

    // Without its forced stage the inspection panel stays shut, whatever is announced.
    DragController::ChangeStage(true);
    Driver.Run(1);
    EXPECT_EQ(Panel->LayoutHeight(), 0);
    DragController::ChangeStage(false);
    Panel->SetForcedStage(true, nullptr);
    DragController::ChangeStage(true);
    Driver.Run(1);
    EXPECT_FLOAT_EQ(Panel->LayoutHeight(), 300);
    EXPECT_TRUE(Panel->GetState());

    // Forced off for the inspected object, it shuts.
    Panel->SetForcedStage(false, nullptr);
    Driver.Run(1);
    EXPECT_EQ(Panel->LayoutHeight(), 0);

    plain->SetEnabled(false);
    EXPECT_EQ(plain->LayoutHeight(), 0);
    EXPECT_FALSE(Driver.Find("Plain/Shade")->IsActive());
}

} // namespace
} // namespace corvane
