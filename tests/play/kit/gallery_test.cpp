/*
 * Checks the widget gallery through a running client: that nothing is clipped, blurred or too low
 * to tap at several window sizes, that captions in four scripts wrap or shrink, and that the
 * controls answer taps, drags, typing and the wheel. The fixture launches straight into the
 * gallery, and Open taps a control and lets the change settle before anything is measured. The two
 * tests at the end do without the gallery and use a plain driver.
 */
#include "engine/audio/audio_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/restart_logo.h"
#include "game/presentation/kit/kit_widgets.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr float LeastTapHeight = 48;

class GalleryTest : public testing::Test {
protected:
    GalleryTest() {
        // Set before the launch, so that the client starts with it; a Launch button that can be
        // tapped shows that the gallery is up.
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Launch();
        Client.WaitUntil([&] { return Client.CanTap("Launch"); });
    }

    void Open(std::string_view control) {
        Client.Tap(control);
        Client.Run(0.3f);
    }

    // Only a list may have something above or below the screen, and only one that scrolls sideways at the sides.
    void ExpectNothingClipped() {
        // The two exemptions are found differently: sideways by the scroll view above the element,
        // up and down by the text of its location. A row in an upright list may lie at y -200, but
        // its x must still be on the screen.
        const auto expectInside = [](const CanvasElement& element) {
            const Rect rect = element.Frame().ScreenRect();
            const Ref<ScrollView> list = element.Node().GetComponentInParent<ScrollView>();
            if (!list || !list->Horizontal)
                EXPECT_TRUE(rect.x >= 0 && rect.x + rect.width <= Screen::Width()) << element.Location();
            if (element.Location().find("Viewport") == std::string::npos)
                EXPECT_TRUE(rect.y >= 0 && rect.y + rect.height <= Screen::Height()) << element.Location();
        };
        for (const Ref<Label>& label : Client.GetWorld().FindComponents<Label>()) {
            expectInside(*label);
            EXPECT_TRUE(label->Text().empty() || label->Arranged().Fits()) << label->Location();
        }
        for (const Ref<Control>& control : Client.GetWorld().FindComponents<Control>()) {
            expectInside(*control);
            if (!control.As<ScrollBar>())
                EXPECT_GE(control->Frame().Height(), LeastTapHeight) << control->Location();
        }
    }

    ClientDriver Client;
};

// Along the middle of a caption, the largest step in red from one pixel to the next.
int SteepestEdge(const Texture& picture, Rect caption) {
    // A fall in red from 240 to 50 within one pixel gives 190, while the same fall spread evenly
    // over four steps gives only about 48. A caption of one flat colour gives 0.
    int steepest = 0;
    const int y = static_cast<int>(caption.Center().y);
    for (int x = static_cast<int>(caption.x); x < caption.x + caption.width; ++x)
        steepest = std::max(steepest, std::abs(picture.GetPixel(x, y).r - picture.GetPixel(x + 1, y).r));
    return steepest;
}

TEST_F(GalleryTest, IsWholeAndSharpAtEverySize) {
    for (const Vector2Int window : {Vector2Int(540, 960), Vector2Int(1080, 1920), Vector2Int(1920, 1080)}) {
        SCOPED_TRACE(window.x);
        const Ptr<Texture> picture = TakePicture(window);
        Rect caption = Client.Get<RectTransform>("Launch/Content/Text")->ScreenRect();
        // The picture covers the whole window, so the caption moves right by as much as the canvas
        // does within it.
        caption.x += Screen::PlaceIn(window).x;
        // Dark ink on amber differs by about 190; an enlarged picture of it would spread that over several pixels.
        EXPECT_GT(SteepestEdge(*picture, caption), 150);

        // The tabs come before Launch, because what that opens covers them, and the next size
        // needs them within reach again after Collect.
        for (const char* control :
             {"ItemsTab", "TextTab", "WidgetsTab", "EffectsTab", "ControlsTab", "Launch", "Collect"}) {
            Open(control);
            ExpectNothingClipped();
        }
    }
}

TEST_F(GalleryTest, FourScriptsWrapAndShrinkToFit) {
    Open("TextTab");
    TakePicture();
    for (const std::string script : {"Latin", "Cyrillic", "Japanese", "Arabic"}) {
        const TextLayout& sentence = Client.Get<Label>(script + "/Wrapped")->Arranged();
        const TextLayout& caption = Client.Get<Label>(script + "/Fitted/Content/Text")->Arranged();
        EXPECT_GT(sentence.Lines().size(), 1u) << script;
        // Lines flush left share their left edge, so 0 > 0 is false. Lines flush right start
        // further right the shorter they are, so a short first Arabic line gives something like 40
        // > 12.
        EXPECT_EQ(sentence.LeftOf(0) > sentence.LeftOf(1), script == "Arabic") << script;
        // The scale must be below 1 as well, since a caption that fits at full size would not show
        // any shrinking.
        EXPECT_TRUE(caption.Fits() && caption.Scale() < 1) << script;
    }
    EXPECT_FALSE(Client.Lines.Has("No font"));
}

TEST_F(GalleryTest, ControlsAnswer) {
    EXPECT_TRUE(Client.CanTap("OK")); // From the string table.

    const Ref<SceneObject> upgrade = Client.Find("Plain/Upgrade");
    // Counted beforehand, so that voices already playing do not matter: press and release together
    // must add exactly one.
    const size_t music = AudioSystem::Current().Voices().size();
    Client.PressAt(Client.PointOf(upgrade));
    EXPECT_LT(upgrade->LocalScale().x, 1);
    Client.ReleaseAt(Client.PointOf(upgrade));
    EXPECT_EQ(AudioSystem::Current().Voices().size(), music + 1);

    const Ref<Label> locked = Client.Get<Label>("Locked/Content/Text");
    const Color grey = locked->Color();
    Client.Get<Button>("Locked")->SetInteractable(true);
    // The label gets a frame to take its new colour.
    Client.Step();
    EXPECT_NE(locked->Color(), grey);

    Client.Tap("Shake");
    EXPECT_TRUE(Client.Get<Toggle>("Shake")->IsOn());
    Client.Drag("Volume", {-300, 0});
    EXPECT_EQ(Client.Get<Slider>("Volume")->Value(), 0);
    EXPECT_FALSE(Client.Get<Image>("Callsign/Lit")->Enabled());
    Client.Tap("Callsign");
    EXPECT_TRUE(Client.Get<Image>("Callsign/Lit")->Enabled());
    Client.Type("<b>Ворон");
    // Three characters of the tag and five letters make 8, so the tag is kept as plain text and
    // letters are counted, not bytes, of which UTF-8 needs 13 here.
    EXPECT_EQ(Client.Get<InputField>("Callsign")->TextLabel->CharacterCount(), 8);

    Client.Get<KitBar>("Hull")->SetValue(std::nanf(""));
    // NaN equals nothing, not even 0, so this also fails if the value reaches the width.
    EXPECT_EQ(Client.Get<RectTransform>("Hull/Track/Fill")->Width(), 0);

    Open("ItemsTab");
    EXPECT_TRUE(Client.Sees("RARITIES") && !Client.Sees("BUTTONS"));
    const float rowHeight = Client.PointOf(Client.FindControl("Open")).y;
    Client.TurnWheel("Open", -1);
    Client.Run(0.3f);
    // Positions grow upwards here, so the row must have moved up by more than 20.
    EXPECT_GT(Client.PointOf(Client.FindControl("Open")).y, rowHeight + 20);
    Open("Launch");
    EXPECT_FALSE(Client.CanTap("ControlsTab"));
    Open("Top/Close");
    EXPECT_TRUE(Client.CanTap("ControlsTab"));
}

TEST(Kit, WorksBeforeAnyBundleOrManager) {
    Driver driver;
    AssetLibrary::Current().SetPackage(BuildFolder() / "content");
    RestartLogo::Show("Reconnecting");
    driver.Step();
    EXPECT_TRUE(driver.Sees("Reconnecting"));
    // A width above 0 shows that the picture itself was loaded, not just its node made.
    EXPECT_TRUE(driver.Get<Image>("Logo")->NativeSize().x > 0);
    RestartLogo::Close();
}

TEST(Kit, ParametersPickConstantsAndLeavePartsOut) {
    Driver driver;
    driver.Compile({
        {"a/size.constants.yaml", "size.big: 32"},
        {"a/piece.yaml", R"(
params: {size: big, shadow: none, mark: none}
Label: {Size: "$size.${size}"}
Shadow: $shadow
Toggle: {OnMark: $mark}
children: {Mark: {when: $mark}})"},
        {"a/full.yaml", "{extends: piece, with: {shadow: {Blur: 1}, mark: Mark}}"},
    });
    const Ref<SceneObject> bare = driver.Spawn("piece"), full = driver.Spawn("full");
    // The default fills in the inner name first: "$size.${size}" becomes "$size.big", which the
    // constants give as 32.
    EXPECT_EQ(bare->GetComponent<Label>()->FontSize(), 32);
    EXPECT_TRUE(!bare->GetComponent<MeshEffect>() && bare->Children().empty());
    // The file that extends the piece overrides only shadow and mark, so the effect and the child
    // appear, and OnMark finds that child by its name.
    EXPECT_TRUE(full->GetComponent<MeshEffect>() && full->GetComponent<Toggle>()->OnMark);
}

} // namespace
} // namespace corvane
