#include "game/ground/engine_utils/input/input_dialog.h"

#include "support/client/client_driver.h"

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

} // namespace
} // namespace corvane
