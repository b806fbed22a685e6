#pragma once

#include "base/callback.h"
#include "base/token.h"

#include <optional>
#include <string>

namespace corvane {

class TouchScreenKeyboard;

// The result of a line of text that the player was asked for: the text when confirmed, none when cancelled.
using InputDialogCallback = Callback<void(std::optional<std::string>)>;

// Watches the device's keyboard once a frame until the player confirms or cancels. One opening gives at most one
// result.
class MobileInputDialog final : public Object {
public:
    // The title is a key of the string table that asks the question; empty asks plainly.
    static Ptr<MobileInputDialog> Open(std::string_view defaultValue, InputDialogCallback callback,
                                       std::string_view title = {});
    // Takes its keyboard along.
    ~MobileInputDialog() override;

    void Show(std::string_view defaultValue, InputDialogCallback callback, std::string_view title = {});
    // Without a result.
    void Close();
    void Done(std::optional<std::string> text);

private:
    void Poll();

    InputDialogCallback _callback;
    Ref<TouchScreenKeyboard> _keyboard;
    Token _keyboardToken;
};

// Asks the player for one line of free text, such as a promo code or a friend's id.
class InputDialog final : public Object {
public:
    // The title, a key of the string table, is the question that the window asks.
    static Ptr<InputDialog> Open(std::string_view defaultValue, InputDialogCallback callback,
                                 std::string_view title = {});

    // Asks again.
    void Show(std::string_view defaultValue, InputDialogCallback callback, std::string_view title = {});
    void Close();

private:
    Ptr<MobileInputDialog> _dialog;
};

} // namespace corvane
