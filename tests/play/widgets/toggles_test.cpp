/*
 * Spawns one canvas holding six small controls and drives them by taps, drags and direct calls.
 * The tests subscribe to a control's event or give it an action, then compare what was heard with
 * the state the control reports. Much of what they check is the difference between a change that
 * is announced, one that is silent and one that is refused. The controls don't depend on each
 * other, and each test spawns its own canvas.
 */
#include "game/presentation/kit/widgets/buttons/toggles.h"

#include "engine/canvas/canvas.h"
#include "game/presentation/kit/widgets/buttons/check_slider.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The knob is half as wide as its switch, which leaves it 120 - 60 = 60 to travel. The third tab
// of the group starts disabled.
const TestContent::Sources ToggleSources = {{"a/controls.yaml", R"(
Canvas: {}
children:
  Box:
    RectTransform: {Anchor: Center, Size: [60, 60]}
    Image: {}
    Button: {}
    Checkbox: {State: false}
  Choice:
    RectTransform: {Anchor: TopRight, Size: [100, 40]}
    ToggleButtonGroup: {Buttons: [First, Second, Third]}
    children:
      First: {Button: {}, ButtonController: {}}
      Second: {Button: {}, ButtonController: {}}
      Third: {Button: {}, ButtonController: {}}
  Bar:
    RectTransform: {Anchor: TopLeft, Size: [100, 40]}
    TabController: {}
    children:
      Ships: {Button: {}, children: {Back: {Image: {}}, Name: {Label: {}}}}
      Drones: {Button: {}, children: {Back: {Image: {}}, Name: {Label: {}}}}
  Group:
    TabGroupController:
      Tabs:
        - {Content: ShipsPage}
        - {Content: DronesPage}
        - {Content: CardsPage, Enabled: false}
    children: {ShipsPage: {}, DronesPage: {}, CardsPage: {}}
  Switch:
    RectTransform: {Anchor: Left, Size: [120, 60]}
    Image: {}
    Button: {}
    CheckSliderController: {Button: ., Element: Knob, SlideTime: 0.1}
    children: {Knob: {RectTransform: {Anchor: Left, Size: [60, 60]}}}
  Swipe:
    RectTransform: {Anchor: Bottom, Size: [300, 100]}
    Image: {}
    SwipePanel: {}
)"}};

class SmallControls : public testing::Test {
protected:
    SmallControls() {
        Driver.Compile(ToggleSources);
        Driver.Spawn("controls");
        Driver.Step();
    }

    corvane::Driver Driver;
};

TEST_F(SmallControls, ACheckboxFlipsOnlyWhileEnabled) {
    const Ref<Checkbox> box = Driver.Get<Checkbox>("Box");
    int heard = 0;
    box->Toggled.Add(Owner::None(), [&](bool) { ++heard; });
    Driver.Tap("Box");
    EXPECT_TRUE(box->GetState());
    box->SetEnabled(false);
    Driver.Tap("Box");
    EXPECT_TRUE(box->GetState());
    EXPECT_EQ(heard, 1);
    // A direct call flips the box even while it is disabled, but Toggled is not raised, so the
    // count stays at 1.
    box->ToggleCheckbox();
    EXPECT_FALSE(box->GetState());
    EXPECT_EQ(heard, 1);
}

TEST_F(SmallControls, AGroupKeepsItsChoiceAwayFromDisabledButtons) {
    const Ref<ToggleButtonGroup> group = Driver.Get<ToggleButtonGroup>("Choice");
    std::vector<int> chosen;
    group->StateChangeEvent.Add(Owner::None(), [&](int index) { chosen.push_back(index); });
    group->SetEnabled(2, false);
    // Neither request is announced: the third button is disabled, and asking for the first one at
    // the start is silent too.
    group->SetState(2);
    group->SetState(0);
    EXPECT_TRUE(chosen.empty());
    group->SetState(1);
    EXPECT_EQ(chosen, std::vector{1});
    // The chosen button wears the call to action look and the first one the normal look, while the
    // disabled one keeps its own state as the choice moves.
    EXPECT_EQ(Driver.Get<ButtonController>("Second")->GetState(), ButtonState::CallToAction);
    EXPECT_EQ(Driver.Get<ButtonController>("First")->GetState(), ButtonState::Normal);
    EXPECT_EQ(Driver.Get<ButtonController>("Third")->GetState(), ButtonState::Disabled);
}

TEST_F(SmallControls, TabsByNameAreSilentForTheChosenOne) {
    const Ref<TabController> bar = Driver.Get<TabController>("Bar");
    std::vector<std::string> changes;
    bar->TabChanged.Add(Owner::None(), [&](const std::string& name) { changes.push_back(name); });
    bar->Select("");
    bar->Select("Drones");
    // The repeat adds nothing to the changes, as the tab is already chosen.
    bar->Select("Drones");
    EXPECT_EQ(changes, (std::vector<std::string>{"", "Drones"}));
    // The chosen tab's button stops taking clicks, while the other remains open to them.
    EXPECT_FALSE(Driver.Get<Button>("Drones")->Interactable());
    EXPECT_TRUE(Driver.Get<Button>("Ships")->Interactable());
}

TEST_F(SmallControls, TabsByPlaceExplainADisabledTabAndAnnounceAgain) {
    const Ref<TabGroupController> group = Driver.Get<TabGroupController>("Group");
    std::vector<int> changes;
    group->TabChangeEvent.Add(Owner::None(), [&](int index) { changes.push_back(index); });
    group->Select(1);
    // Unlike the bar chosen by name, this group announces a repeat, so the index is heard twice.
    group->Select(1);
    EXPECT_EQ(changes, (std::vector{1, 1}));
    EXPECT_TRUE(Driver.Find("DronesPage")->IsActive());
    EXPECT_FALSE(Driver.Find("ShipsPage")->IsActive());

    group->Select(2);
    EXPECT_EQ(group->Current(), 1);
    // Giving the disabled tab an explanation does not open it: the next request raises no event,
    // and the page shown before stays up.
    group->SetTabState(2, false, "Cards open at level 10.");
    group->Select(2);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(Driver.Find("DronesPage")->IsActive());
}

TEST_F(SmallControls, ASwitchFlipsOnAClickAndFollowsADragButNotBoth) {
    const Ref<CheckSliderController> slide = Driver.Get<CheckSliderController>("Switch");
    std::vector<bool> changes;
    slide->Changed.Add(Owner::None(), [&](bool on) { changes.push_back(on); });
    Driver.Tap("Switch");
    // Twice the slide time of 0.1, so the knob has reached its end before it is measured.
    Driver.Run(0.2f);
    EXPECT_TRUE(slide->Checked());
    EXPECT_FLOAT_EQ(Driver.Get<RectTransform>("Knob")->AnchoredPosition().x, 60);

    // Left of where it began, then back to that very x: the last side counts, and letting go is no click.
    const Vector2 middle = Driver.PointOf(Driver.Find("Switch"));
    Driver.PressAt(middle);
    Driver.MoveTo(middle - Vector2(30, 0));
    // Both moves lie left of the press, which turns the switch off, yet only one change may be
    // heard for them.
    Driver.MoveTo(middle - Vector2(40, 0));
    Driver.MoveTo(middle);
    // Press and release share a point, which could pass for a click. A click here would turn the
    // switch on again and add a third change.
    Driver.ReleaseAt(middle);
    EXPECT_FALSE(slide->Checked());
    EXPECT_EQ(changes, (std::vector{true, false}));
}

TEST_F(SmallControls, ASwipeOfMoreThanFivePixelsTurns) {
    const Ref<SwipePanel> swipe = Driver.Get<SwipePanel>("Swipe");
    int next = 0;
    // A swipe to the right calls the first action. The second is left empty, since no swipe here
    // goes left.
    swipe->SetActions({Owner::None(), [&] { ++next; }}, {});
    const Vector2 middle = Driver.PointOf(Driver.Find("Swipe"));
    Driver.PressAt(middle);
    // No move comes between press and release, so the distance is taken from those two points.
    // Exactly 5 is not enough, and 6 is.
    Driver.ReleaseAt(middle + Vector2(5, 0));
    EXPECT_EQ(next, 0);
    Driver.PressAt(middle);
    Driver.ReleaseAt(middle + Vector2(6, 0));
    EXPECT_EQ(next, 1);
}

} // namespace
} // namespace corvane
