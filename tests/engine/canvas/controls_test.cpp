/*
 * Drives the canvas controls through fed input and checks what they report, from buttons, lists
 * and sliders to toggles, text fields and things in the world. The fixture supplies the world and
 * the canvas, and its Hands turn a tap, drag or key into input and frames. Clicks of the buttons
 * made by AddButton add up in one counter, so a test reads a running total unless it resets it.
 * Several tests rest on order: what is added later lies on top, and a block has to be lifted by
 * the owner that set it.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/input/input.h"

namespace corvane {
namespace {

// The centre of the 540 by 960 screen, where Add puts an object when it is given no position.
constexpr Vector2 Middle{270, 480};

// Hears clicks and nothing else: no press, no drag.
class ClickCounter final : public Component, public IClickHandler {
public:
    void OnClick(PointerEvent&) override { ++Clicks; }

    int Clicks = 0;
};

class ControlsTest : public CanvasFixture {
protected:
    // Whatever its caption or parent, the button counts into the same _clicks. The caption is a
    // child label, and it is what Tap finds the button by.
    Ref<Button> AddButton(std::string_view caption, Vector2 position = {}, Ref<Component> parent = nullptr) {
        const Ref<Button> button = Add<Button>("Button", {200, 50}, position, parent);
        AddCaption(button, caption);
        button->Clicked.Add(Owner::None(), [this] { ++_clicks; });
        return button;
    }

    // 400 high over content of 1000, at its top.
    Ref<ScrollView> AddList() {
        // The content can travel 1000 - 400 = 600. A child placed at height h in the content
        // starts at h - 300 from the list's middle, so 300 is in plain view and 30 lies at -270,
        // below the mask's edge at -200.
        const Ref<ScrollView> list = Add<ScrollView>("List", {300, 400});
        list->Node().AddComponent<ClipMask>();
        list->Content = Add<RectTransform>("Content", {0, 1000}, {}, list);
        list->Content->SetAnchors(AnchorPreset::StretchTop);
        return list;
    }

    int _clicks = 0;
};

// The press lands 98 from the centre of a button 100 wide to each side. Shrunk to 0.9 the face
// reaches only 90, yet the release at the same point has to click, so the shrinking must not take
// the button from under the finger.
TEST_F(ControlsTest, APressShowsInItsFrameAndOnlyAReleaseOnTheButtonClicks) {
    const Ref<Button> button = AddButton("Launch");
    const Ref<Image> face = button->Node().AddComponent<Image>();
    button->PressedScale = 0.9f;
    const Vector2 edge = Middle + Vector2{98, 0};
    PressAt(edge);
    EXPECT_NEAR(face->StateTint.r, button->PressedTint.r, 0.001f);
    EXPECT_FLOAT_EQ(button->Node().LocalScale().x, 0.9f);
    ReleaseAt(edge);
    EXPECT_EQ(_clicks, 1);
    Step(20);
    EXPECT_EQ(button->Node().LocalScale(), Vector3::One);

    // Two presses that must not click: one let go 200 above the button, and one cancelled by the
    // system. The count stays at the 1 from before, and the button must not be left looking
    // pressed.
    DragAt(Middle, {0, 200});
    PressAt(Middle);
    Input::Get().FeedCancel();
    Step();
    EXPECT_EQ(_clicks, 1);
    EXPECT_EQ(button->State(), ControlState::Normal);
}

// Both touches go down and up before a single frame is stepped. Input that kept only the latest
// state of the finger would see nothing pressed, so the events have to be queued and played out
// over the following frames.
TEST_F(ControlsTest, TapsBetweenTwoFramesAreNotLost) {
    AddButton("Launch");
    for (int i = 0; i < 2; ++i) {
        Input::Get().FeedTouchDown(0, Middle);
        Input::Get().FeedTouchUp(0, Middle);
    }
    Step(4);
    EXPECT_EQ(_clicks, 2);
}

// The bound call and the handler both run on one click, and the handler destroys the button at
// once. The toggle must still be set, and the Ref to the button then tests false. The caption is
// tapped by its visible text, without the tags.
TEST_F(ControlsTest, AClickRunsBoundMethodsAndMayDestroyItsButton) {
    const Ref<Toggle> toggle = Add<Toggle>("Toggle", {50, 50}, {0, 200});
    const Ref<Button> button = AddButton("<b>Go</b>");
    button->ClickCalls.push_back({toggle, "SetOn", "true"});
    button->Clicked.Add(Owner::None(), [&] { button->Node().DestroyNow(); });
    Tap("Go");
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(button);
}

TEST_F(ControlsTest, ACoveredLockedOrBlockedControlTakesNoTap) {
    const Ref<Button> button = AddButton("Launch");
    const Ref<CanvasGroup> group = _canvas->Node().AddComponent<CanvasGroup>();
    const Ref<CanvasRaycaster> raycaster = _canvas->Node().AddComponent<CanvasRaycaster>();
    const Ref<Image> cover = Add<Image>("Cover");
    // Tap by caption throws when something else would take the tap. The checks below use TapAt
    // instead, which taps the point whatever lies there, so that a blocked click shows as a count
    // of 0.
    EXPECT_THROW(Tap("Launch"), StateError);
    cover->SetEnabled(false);
    const Ref<Canvas> popup = Add<Canvas>("Popup");
    popup->OverrideSorting = true;
    popup->SortingOrder = 1;
    // As first sibling the popup would lie under the button by order in the tree. It covers the
    // button only through its own sorting order of 1.
    popup->Node().SetAsFirstSibling();
    Add<Image>("Shade", {200, 50}, {}, popup);
    popup->SetEnabled(false);

    const std::function<void(bool)> obstacles[] = {
        [&](bool on) { cover->SetEnabled(on); },
        [&](bool on) { popup->SetEnabled(on); },
        [&](bool on) { button->SetInteractable(!on); },
        [&](bool on) { group->Interactable = !on; },
        [&](bool on) { group->TakesHits = !on; },
        [&](bool on) { raycaster->SetEnabled(!on); },
        [&](bool on) { on ? EventSystem::Get().Block(group) : EventSystem::Get().Unblock(group); },
    };
    // Each obstacle is put up and taken away again before the next, so that one alone is tested at
    // a time and its removal is proved too. The exchange resets the count for the next tap, and a
    // failure prints the obstacle's index in the array.
    for (const auto& obstacle : obstacles) {
        for (const bool on : {true, false}) {
            obstacle(on);
            TapAt(Middle);
            EXPECT_EQ(std::exchange(_clicks, 0), on ? 0 : 1) << &obstacle - obstacles;
        }
    }
}

// Where the finger is let go decides a click even for what only hears clicks; a finger pressed on nothing gives nothing
// to what it slides over.
TEST_F(ControlsTest, OnlyAReleaseWhereThePressWasClicksAndAPressBesideAllClicksNothing) {
    const Ref<ClickCounter> plate = Add<Image>("Plate", {200, 50}, {0, -200})->Node().AddComponent<ClickCounter>();
    const Ref<Button> button = AddButton("Launch");
    const Vector2 onPlate = Middle + Vector2{0, -200};
    const Vector2 beside = Middle + Vector2{0, 400};

    // The finger leaves the plate and is let go over the button: neither may click, since the
    // press and the release belong to different objects. The next press wanders the same way but
    // comes back, and that one clicks.
    PressAt(onPlate);
    MoveTo(Middle);
    ReleaseAt(Middle);
    EXPECT_EQ(plate->Clicks, 0);
    EXPECT_EQ(_clicks, 0);

    PressAt(onPlate);
    MoveTo(Middle);
    MoveTo(onPlate);
    ReleaseAt(onPlate);
    EXPECT_EQ(plate->Clicks, 1);

    // This press starts on empty canvas, so the button must stay Normal as the finger crosses it
    // and get no click from the release above it.
    PressAt(beside);
    for (const Vector2 point : {onPlate, Middle}) {
        MoveTo(point);
        EXPECT_EQ(button->State(), ControlState::Normal);
    }
    ReleaseAt(Middle);
    EXPECT_EQ(plate->Clicks, 1);
    EXPECT_EQ(_clicks, 0);
}

// The button spans x from 470 to 670 while the screen ends at 540. The tap at 570 is on the button
// but off the screen and is ignored; the one at 520 is on both and clicks.
TEST_F(ControlsTest, WhatLiesBesideTheScreenTakesNoTapFromTheSidesOfAWideWindow) {
    AddButton("Parked", {300, 0});
    TapAt(Middle + Vector2{300, 0});
    EXPECT_EQ(_clicks, 0);
    TapAt(Middle + Vector2{250, 0});
    EXPECT_EQ(_clicks, 1);
}

TEST_F(ControlsTest, ACanvasInTheWorldTakesTapsWhereItsCameraSeesIt) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    _canvas->Mode = CanvasMode::World;
    _canvas->Camera = camera;
    _canvas->Node().SetPositionAndRotation({1, 2, 10}, Quaternion::Euler(0, 30, 0));
    // At a scale of 0.01 the button of 200 by 50 is 2 by 0.5 units in the world. The tap in the
    // middle of the screen misses it, and the one at the projected centre hits, which makes one
    // click of two taps.
    _canvas->Node().SetLocalScale(Vector3::One * 0.01f);
    AddButton("Dock");
    TapAt(Middle);
    TapAt(camera->WorldToScreenPoint({1, 2, 10}).XY());
    EXPECT_EQ(_clicks, 1);
}

TEST_F(ControlsTest, InAListATapClicksADragScrollsAndTheMaskHides) {
    const Ref<ScrollView> list = AddList();
    AddButton("Near", {0, 300}, list->Content);
    const Ref<Button> far = AddButton("Far", {0, 30}, list->Content);
    Tap("Near");
    EXPECT_EQ(_clicks, 1);
    // Far is still below the mask, so a tap at its place has to miss. The drag of 120 then brings
    // it from -270 to -150, within the list's lower half of 200, and must not click Near, where it
    // began.
    TapAt(PointOf(&far->Node()));
    EXPECT_EQ(_clicks, 1);

    Drag("Near", {0, 120});
    Step(30);
    EXPECT_EQ(_clicks, 1);
    EXPECT_NEAR(list->Content->AnchoredPosition().y, 120, 1);
    Tap("Far");
    EXPECT_EQ(_clicks, 2);
}

// Let go before 300, the list must glide on past its end at 600 by more than 10, then settle back
// on it. Position and speed are both checked after 120 frames, as a spring that never quite rests
// would keep a small velocity.
TEST_F(ControlsTest, AFlungListGlidesOvershootsAndSpringsBack) {
    const Ref<ScrollView> list = AddList();
    Fling("List", {0, 200});
    EXPECT_LT(list->Content->AnchoredPosition().y, 300);
    float farthest = 0;
    for (int frame = 0; frame < 120; ++frame, Step())
        farthest = std::max(farthest, list->Content->AnchoredPosition().y);
    EXPECT_GT(farthest, 610);
    EXPECT_NEAR(list->Content->AnchoredPosition().y, 600, 0.02f);
    EXPECT_EQ(list->Velocity(), Vector2::Zero);
}

TEST_F(ControlsTest, WheelAndBarScrollAndTheEndsResist) {
    const Ref<ScrollView> list = AddList();
    // The bar is given while the list is off, so that the list is enabled with its bar already in
    // place.
    list->SetEnabled(false);
    list->VerticalBar = Add<ScrollBar>("Bar", {20, 400}, {200, 0});
    list->VerticalBar->Direction = SlideDirection::Up;
    list->SetEnabled(true);
    TurnWheel("List", -50);
    Step(60);
    EXPECT_NEAR(list->NormalizedPosition().y, 0, 0.001f);
    // The handle shows the share of the content in view, 400 / 1000 = 0.4. That leaves it 400 -
    // 160 = 240 to travel, so the drag of 300 below reaches the end with room to spare.
    EXPECT_FLOAT_EQ(list->VerticalBar->HandleSize(), 0.4f);

    Drag("Bar", {0, 300});
    EXPECT_NEAR(list->Content->AnchoredPosition().y, 0, 0.01f);
    // The list is at its top, and the finger pulls 200 further down. The content follows by only
    // 86, and is read while the finger still holds it, before any spring back.
    PressAt(Middle);
    MoveTo(Middle - Vector2{0, 200});
    EXPECT_NEAR(list->Content->AnchoredPosition().y, -86, 1);
}

TEST_F(ControlsTest, ASliderInAListTakesOnlyDragsAlongItself) {
    const Ref<ScrollView> list = AddList();
    const Ref<Slider> slider = Add<Slider>("Slider", {200, 48}, {0, 300}, list->Content);
    slider->Handle = Add<RectTransform>("Handle", {20, 20}, {}, slider);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // A press that is cancelled, and a drag across the slider, which belongs to the list, must
    // both leave the value at 0. A slider that took its value on the press alone would jump to 5
    // here.
    PressAt(Middle);
    Input::Get().FeedCancel();
    Step();
    Drag("Slider", {0, 60});
    EXPECT_EQ(slider->Value(), 0);
    Tap("Slider");
    EXPECT_EQ(slider->Value(), 5);
    // One whole step is 200 / 10 = 20 wide. From 5 a drag of 62 gives 8.1, which rounds to 8, and
    // the handle snaps to (8 - 5) * 20 = 60 from the middle.
    Drag("Handle", {62, 0});
    EXPECT_EQ(slider->Value(), 8);
    EXPECT_NEAR(slider->Handle->Node().LocalPosition().x, 60, 0.01f);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
    const Ref<ToggleGroup> group = _canvas->Node().AddComponent<ToggleGroup>();
    std::string heard;
    for (const std::string name : {"A", "B"}) {
        const Ref<Toggle> toggle = Add<Toggle>(name, {50, 50}, {name == "A" ? -50.f : 50.f, 0});
        toggle->SetGroup(group);
        toggle->Changed.Add(Owner::None(), [&heard, name](bool on) { heard += (on ? "+" : "-") + name; });
    }
    // Tapping B turns A off before B is heard to turn on. The second tap on B changes nothing and
    // reports nothing, since the group does not let its last toggle go off.
    for (const char* name : {"A", "B", "B"})
        Tap(name);
    EXPECT_EQ(heard, "+A-A+B");
}

TEST_F(ControlsTest, AFieldTypesSelectsAndUsesTheClipboard) {
    const Ref<InputField> field = Add<InputField>("Name", {60, 48});
    field->TextLabel = AddCaption(field, "");
    field->TextLabel->SetAlign(Alignment::Left);
    field->CharacterLimit = 12;
    Tap("Name");
    // The line break is dropped, as the field has one line, and the tag is shown as typed rather
    // than taken as markup.
    Type("Ас\n <b>");
    EXPECT_TRUE(Sees("Ас <b>"));
    // Shift and Left select the closing bracket, and Backspace removes it, leaving five characters
    // to cut.
    PressKey(KeyCode::Left, KeyCode::Shift);
    PressKey(KeyCode::Backspace);
    PressKey(KeyCode::A, KeyCode::Control);
    PressKey(KeyCode::X, KeyCode::Control);
    EXPECT_EQ(Input::Get().Clipboard().GetText(), "Ас <b");
    // Three pastes of five characters would make 15, so the third is cut to two at the limit of
    // 12. The limit counts characters and not bytes: the Cyrillic letters take two bytes each in
    // UTF-8.
    for (int i = 0; i < 3; ++i)
        PressKey(KeyCode::V, KeyCode::Control);
    EXPECT_EQ(field->Text(), "Ас <bАс <bАс");
    // The text is far wider than the field's 60, so it has to scroll for the caret after character
    // 12 to stay within the frame.
    const Vector2 caret = field->TextLabel->Arranged().CaretRect(12).Center();
    EXPECT_TRUE(field->Frame().ContainsScreenPoint(field->TextLabel->Frame().LocalToScreen(caret)));

    // The field uses up Escape to give up its focus, so other readers of the key must not see it
    // pressed in the same frame.
    Input::Get().FeedKey(KeyCode::Escape, true);
    Step();
    EXPECT_FALSE(field->HasFocus());
    EXPECT_FALSE(Input::Get().WasPressed(KeyCode::Escape));
    Tap("Name");
    EXPECT_TRUE(Input::Get().WantsText());
}

TEST_F(ControlsTest, APasswordIsNeitherShownNorCopied) {
    const Ref<InputField> field = Add<InputField>("Password", {200, 48});
    field->TextLabel = AddCaption(field, "");
    field->Content = InputContent::Password;
    Tap("Password");
    // Three characters in four bytes must show as three bullets. The cut then neither fills the
    // clipboard nor removes the text.
    Type("añb");
    PressKey(KeyCode::A, KeyCode::Control);
    PressKey(KeyCode::X, KeyCode::Control);
    EXPECT_EQ(field->Text(), "añb");
    EXPECT_EQ(field->TextLabel->Text(), "•••");
    EXPECT_EQ(Input::Get().Clipboard().GetText(), "");
}

TEST_F(ControlsTest, AFieldTakesNoKeysWhileInputIsBlocked) {
    const Ref<InputField> field = Add<InputField>("Name", {200, 48});
    field->TextLabel = AddCaption(field, "");
    int submissions = 0;
    field->Submitted.Add(field, [&](const std::string&) { ++submissions; });
    Tap("Name");
    // The field keeps its focus through the block, but the Return pressed meanwhile is lost and
    // not saved up: after the block one more press makes one submission, not two.
    EventSystem::Get().Block(field);
    PressKey(KeyCode::Return);
    EXPECT_EQ(submissions, 0);
    EventSystem::Get().Unblock(field);
    PressKey(KeyCode::Return);
    EXPECT_EQ(submissions, 1);
}

TEST_F(ControlsTest, ThingsInTheWorldTakeTapsBehindTheCanvasOfTheirCamera) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Node().AddComponent<ObjectRaycaster>();
    camera->Node().SetEulerAngles({20, 30, 0});
    _canvas->Mode = CanvasMode::Camera;
    _canvas->Camera = camera;
    std::string tapped;
    // The far ship is made first, so that nearness and not the order of creation decides who is
    // hit. The hit box sits on a child, and the click has to climb to the trigger on the ship.
    for (const float distance : {20.f, 10.f}) {
        const Ref<SceneObject> ship = SceneObject::Create(Args("Ship{0}", distance));
        ship->SetPosition(camera->Node().Forward() * distance);
        ship->AddComponent<EventTrigger>()->Clicked.Add(ship, [&, ship](PointerEvent&) { tapped += ship->Name(); });
        SceneObject::Create("Hull", ship)->AddComponent<HitBox>();
    }
    Tap("Ship10");
    EXPECT_FALSE(CanTap("Ship20"));
    const Ref<Button> button = AddButton("Launch");
    TapAt(Middle);
    EXPECT_NEAR(button->Frame().ScreenRect().width, 200, 0.1f);
    EXPECT_EQ(tapped, "Ship10");
    EXPECT_EQ(_clicks, 1);
}

// While the world is held, a hit box and a canvas in the world take no press and no click, a press made on them before
// gets no click, and the canvas over the screen takes taps all along.
TEST_F(ControlsTest, AHeldWorldTakesNoTapsWhileTheScreensCanvasDoes) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Node().AddComponent<ObjectRaycaster>();
    std::string tapped;
    const auto heard = [&](const Ref<SceneObject>& object) {
        const Ref<EventTrigger> trigger = object->AddComponent<EventTrigger>();
        trigger->PointerDown.Add(object, [&, object](PointerEvent&) { tapped += object->Name() + " down, "; });
        trigger->Clicked.Add(object, [&, object](PointerEvent&) { tapped += object->Name() + " click, "; });
    };
    // The ship and the map stand 3 units to either side of the camera's line, so that neither
    // hides the other or the button.
    const Ref<SceneObject> ship = SceneObject::Create("Ship");
    ship->SetPosition(camera->Node().Forward() * 10 + camera->Node().Right() * 3);
    SceneObject::Create("Hull", ship)->AddComponent<HitBox>();
    heard(ship);
    const Ref<Canvas> map = SceneObject::Create("Map")->AddComponent<Canvas>();
    map->Mode = CanvasMode::World;
    map->Camera = camera;
    map->Node().SetPosition(camera->Node().Forward() * 10 - camera->Node().Right() * 3);
    map->Node().SetLocalScale(Vector3::One * 0.01f);
    const Ref<SceneObject> point = SceneObject::Create("Point", &map->Node());
    point->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    point->AddComponent<Image>();
    heard(point);
    AddButton("Launch", {0, -300});
    const Vector2 onShip = camera->WorldToScreenPoint(ship->Position()).XY();
    const Vector2 onPoint = camera->WorldToScreenPoint(map->Node().Position()).XY();
    const Owner holder = _canvas;

    EventSystem::Get().BlockWorld(holder);
    TapAt(onShip);
    TapAt(onPoint);
    Tap("Launch");
    EXPECT_EQ(tapped, "");
    EXPECT_EQ(_clicks, 1);
    EventSystem::Get().UnblockWorld(holder);
    // Each press is made in a free world, which is then held until the release. The press is
    // heard, the click is not, and lifting the hold must not deliver it late.
    for (const Vector2 at : {onShip, onPoint}) {
        PressAt(at);
        EventSystem::Get().BlockWorld(holder);
        ReleaseAt(at);
        EventSystem::Get().UnblockWorld(holder);
    }
    EXPECT_EQ(tapped, "Ship down, Point down, ");
    TapAt(onShip);
    TapAt(onPoint);
    EXPECT_EQ(tapped, "Ship down, Point down, Ship down, Ship click, Point down, Point click, ");
}

} // namespace
} // namespace corvane
