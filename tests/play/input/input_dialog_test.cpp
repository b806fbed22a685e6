#include "game/ground/engine_utils/input/input_dialog.h"

#include "engine/canvas/rect_transform.h"
#include "game/ground/content/strings/string_system.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class InputDialogTest : public testing::Test, public Object {
protected:
    InputDialogTest() { Client.Boot(); }

    Ptr<InputDialog> Ask(std::string_view defaultValue) {
        return InputDialog::Open(defaultValue, {this, [this](std::optional<std::string> text) {
                                                    Answers.push_back(text.value_or("<none>"));
                                                }});
    }

    ClientDriver Client;
    std::vector<std::string> Answers;
};

TEST_F(InputDialogTest, ReturnConfirmsTheLineAndEscapeCancelsIt) {
    const Ptr<InputDialog> dialog = Ask("PROMO");
    Client.Step();
    Client.Type("42");
    Client.PressKey(KeyCode::Return);
    Client.Step(2);
    EXPECT_EQ(Answers, std::vector<std::string>{"PROMO42"});

    dialog->Show("", {this, [this](std::optional<std::string> text) { Answers.push_back("again " + *text); }});
    Client.Step();
    Client.PressKey(KeyCode::Return);
    Client.Step(2);
    const Ptr<InputDialog> friendDialog = Ask("friend");
    Client.Step();
    Client.Back();
    Client.Step(2);
    EXPECT_EQ(Answers, (std::vector<std::string>{"PROMO42", "again ", "<none>"}));
    EXPECT_FALSE(Client.Sees("friend"));
}

TEST_F(InputDialogTest, AClosedDialogNeverAnswers) {
    const Ptr<InputDialog> dialog = Ask("nick");
    Client.Step();
    dialog->Close();
    Client.PressKey(KeyCode::Return);
    Client.Step(3);
    EXPECT_TRUE(Answers.empty());
    EXPECT_FALSE(Client.Sees("nick"));

    Ask("dropped"); // Nobody keeps the dialog, so the keyboard goes with it.
    Client.Step();
    EXPECT_FALSE(Client.Sees("dropped"));
}

TEST_F(InputDialogTest, AKeyboardTakenOffFromOutsideAnswersOnceWithNothing) {
    const Ptr<InputDialog> dialog = Ask("code");
    Client.Step();
    Client.Find("TouchScreenKeyboard")->Destroy();
    Client.Step(2);
    EXPECT_EQ(Answers, std::vector<std::string>{"<none>"});
    Client.PressKey(KeyCode::Return);
    Client.Step(2);
    EXPECT_EQ(Answers, std::vector<std::string>{"<none>"});

    // The dialog can still ask again.
    dialog->Show("again", {this, [this](std::optional<std::string> text) { Answers.push_back(text.value_or("-")); }});
    Client.Step();
    Client.PressKey(KeyCode::Return);
    Client.Step(2);
    EXPECT_EQ(Answers, (std::vector<std::string>{"<none>", "again"}));
}

// Where the device has no keyboard of its own, the dark panel line that stands in for it shows where the typing goes
// and says how to be done with it.
TEST_F(InputDialogTest, TheStandInLineShowsItsCaretAndHowToEndIt) {
    const Ptr<InputDialog> dialog = Ask("");
    Client.Step();
    EXPECT_TRUE(Client.Sees(Localized("keyboard_line_hint")));

    const Ptr<Texture> picture = TakePicture();
    const Rect line = RectTransform::On(*Client.Find("TouchScreenKeyboard/Line"))->ScreenRect();
    ASSERT_GT(line.width, 100);
    int dark = 0;
    int caret = 0;
    for (int y = static_cast<int>(line.y) + 4; y < static_cast<int>(line.YMax()) - 4; ++y)
        for (int x = static_cast<int>(line.x) + 4; x < static_cast<int>(line.XMax()) - 4; ++x) {
            const Color32 at = picture->GetPixel(x, y);
            dark += at.r + at.g + at.b < 300;
            caret += at.b > 200 && at.g > 150 && at.r < 120;
        }
    EXPECT_GT(dark, line.width * line.height / 2) << "the line is a bare light box";
    EXPECT_GT(caret, 10) << "the caret shows on the empty line";
}

} // namespace
} // namespace corvane
