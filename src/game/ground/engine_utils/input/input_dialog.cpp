/*
 * Asks for a line of text through a keyboard object and hands the answer to a callback.
 * MobileInputDialog::Show opens the keyboard and subscribes Poll to the update event; Poll reads
 * the status until it leaves Visible and then goes through Done, which ends the polling and calls
 * back. InputDialog holds one MobileInputDialog and reuses it for later questions.
 */
#include "game/ground/engine_utils/input/input_dialog.h"

#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/input/touch_screen_keyboard.h"
#include "game/ground/foundation/dispatcher/runtime_update_provider.h"

namespace corvane {

Ptr<MobileInputDialog> MobileInputDialog::Open(std::string_view defaultValue, InputDialogCallback callback,
                                               std::string_view title) {
    const Ptr<MobileInputDialog> dialog = Make<MobileInputDialog>();
    dialog->Show(defaultValue, std::move(callback), title);
    return dialog;
}

MobileInputDialog::~MobileInputDialog() {
    if (_keyboard)
        _keyboard->Close();
}

void MobileInputDialog::Show(std::string_view defaultValue, InputDialogCallback callback, std::string_view title) {
    // A callback from a question still open is replaced here and gets no result.
    _callback = std::move(callback);
    if (_keyboard)
        _keyboard->Close();
    // May be null when the window cannot be made; Poll then reports an empty result on its first
    // run.
    _keyboard = TouchScreenKeyboard::Open(defaultValue, title);
    _keyboardToken.Dispose();
    _keyboardToken = RuntimeUpdateProvider::Create()->OnUpdateEvent.Subscribe(this, &MobileInputDialog::Poll);
}

void MobileInputDialog::Poll() {
    if (!_keyboard) {
        // Taken off from outside, by a scene load for one: the caller hears that nothing was entered, rather than
        // waiting for ever.
        Done(std::nullopt);
        return;
    }
    std::optional<std::string> result;
    switch (_keyboard->GetStatus()) {
    case TouchScreenKeyboard::Status::Done: result = _keyboard->Text(); break;
    case TouchScreenKeyboard::Status::Canceled: break;
    case TouchScreenKeyboard::Status::Visible: return;
    }
    _keyboardToken.Dispose();
    Done(std::move(result));
}

// The members are emptied before the callback runs, so a callback that calls Show at once keeps
// its new question. A second call finds no callback and tells nobody.
void MobileInputDialog::Done(std::optional<std::string> text) {
    const InputDialogCallback callback = std::exchange(_callback, nullptr);
    if (const Ref<TouchScreenKeyboard> keyboard = std::exchange(_keyboard, nullptr))
        keyboard->Close();
    _keyboardToken.Dispose();
    if (callback)
        callback(std::move(text));
}

void MobileInputDialog::Close() {
    // Dropped first, so that Done only tidies up.
    _callback = nullptr;
    Done(std::nullopt);
}

Ptr<InputDialog> InputDialog::Open(std::string_view defaultValue, InputDialogCallback callback,
                                   std::string_view title) {
    const Ptr<InputDialog> dialog = Make<InputDialog>();
    dialog->Show(defaultValue, std::move(callback), title);
    return dialog;
}

void InputDialog::Show(std::string_view defaultValue, InputDialogCallback callback, std::string_view title) {
    if (_dialog)
        _dialog->Show(defaultValue, std::move(callback), title);
    else
        _dialog = MobileInputDialog::Open(defaultValue, std::move(callback), title);
}

void InputDialog::Close() {
    if (_dialog)
        _dialog->Close();
}

} // namespace corvane
