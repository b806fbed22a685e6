#include "game/ground/engine_utils/input/input_dialog.h"

#include "engine/canvas/rect_transform.h"
#include "game/ground/content/strings/string_system.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"
#include "support/hands.h"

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

// Where the device has no keyboard of its own, a window of the game's own stands in for it: the question that the
// screen asks, the line with its caret, how to be done with it, and the two answers.
TEST_F(InputDialogTest, TheStandInWindowAsksItsQuestionAndShowsItsCaretAndItsAnswers) {
    const Ptr<InputDialog> dialog = InputDialog::Open(
        "", {this, [this](std::optional<std::string> text) { Answers.push_back(text.value_or("-")); }}, "promo_title");
    Client.Run(0.3f); // Its entrance is over, and the caret not yet in its first blink.
    EXPECT_TRUE(Client.Sees(Localized("promo_title")));
    EXPECT_TRUE(Client.Sees(Localized("keyboard_line_hint")));
    EXPECT_TRUE(Client.Sees(Localized("keyboard_line_placeholder")));
    EXPECT_TRUE(Client.CanTap(Localized("common_cancel")));
    EXPECT_TRUE(Client.CanTap(Localized("common_ok")));

    const Ptr<Texture> picture = TakePicture();
    const Rect line = RectTransform::On(*Client.Find("TouchScreenKeyboard/Popup/Frame/Body/Line"))->ScreenRect();
    ASSERT_GT(line.width, 100);
    int dark = 0;
    int caret = 0;
    for (int y = static_cast<int>(line.y) + 6; y < static_cast<int>(line.YMax()) - 6; ++y)
        for (int x = static_cast<int>(line.x) + 6; x < static_cast<int>(line.XMax()) - 6; ++x) {
            const Color32 at = picture->GetPixel(x, y);
            dark += at.r + at.g + at.b < 300;
            caret += at.b > 200 && at.g > 150 && at.r < 120;
        }
    EXPECT_GT(dark, line.width * line.height / 2) << "the line is a bare light box";
    EXPECT_GT(caret, 10) << "the caret shows on the empty line";
}

// A tap on an answer takes the typing from the line first; the answer tapped is the one given, and the line has the
// typing back while the window stays.
TEST_F(InputDialogTest, TheWindowsAnswersGiveWhatTheySay) {
    const Ptr<InputDialog> dialog = Ask("NICK");
    Client.Run(0.5f);
    Client.Tap(Localized("common_cancel"));
    Client.Step(2);
    EXPECT_EQ(Answers, std::vector<std::string>{"<none>"}) << "cancel kept what was typed";

    dialog->Show("NICK", {this, [this](std::optional<std::string> text) { Answers.push_back(text.value_or("-")); }});
    Client.Run(0.5f);
    Client.TapAt(Hands::PointOf(Client.Find("TouchScreenKeyboard/Popup/Frame/Body/Hint")));
    Client.Step(2);
    EXPECT_EQ(Answers.size(), 1u) << "a press beside the line answered";
    Client.Type("42");
    Client.Tap(Localized("common_ok"));
    Client.Step(2);
    EXPECT_EQ(Answers, (std::vector<std::string>{"<none>", "NICK42"}));
    EXPECT_FALSE(Client.Sees(Localized("keyboard_line_hint"))) << "the window stayed";

    // Its cross cancels, as the back key does.
    dialog->Show("NICK", {this, [this](std::optional<std::string> text) { Answers.push_back(text.value_or("-")); }});
    Client.Run(0.5f);
    Client.Tap(Client.Find("TouchScreenKeyboard/Popup/Frame/Top/Close"));
    Client.Step(2);
    EXPECT_EQ(Answers, (std::vector<std::string>{"<none>", "NICK42", "-"})) << "the cross did nothing";
}

} // namespace
} // namespace corvane
