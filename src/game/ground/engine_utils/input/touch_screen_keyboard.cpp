/*
 * Shows a text input window and boils its buttons and the line's events down to one status. Open
 * makes the window from its template, fills in title and text, then listens and takes the focus.
 * Nobody is called back: MobileInputDialog::Poll reads the status, copies the text and closes the
 * window. The two actions and Escape change the status only while it is Visible, so they do not
 * overturn an answer already given.
 */
#include "game/ground/engine_utils/input/touch_screen_keyboard.h"

#include "base/log.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/localization_text.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

void TouchScreenKeyboard::Describe(Fields<TouchScreenKeyboard>& f) {
    f("Field", &TouchScreenKeyboard::_field).Required();
    f("Title", &TouchScreenKeyboard::_title);
    f.Method("ActionConfirm", &TouchScreenKeyboard::ActionConfirm);
    f.Method("ActionCancel", &TouchScreenKeyboard::ActionCancel);
}

const Registered<TouchScreenKeyboard> registeredTouchScreenKeyboard;

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string_view text, std::string_view title) {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    // An empty template path gives no window and ends in the same error as a window without the
    // component or its line.
    const Ref<SceneObject> window =
        prefabs && !prefabs->TextInputDialog.Path().empty() ? prefabs->TextInputDialog.Instantiate() : nullptr;
    const Ref<TouchScreenKeyboard> keyboard = window ? window->GetComponent<TouchScreenKeyboard>() : nullptr;
    if (!keyboard || !keyboard->_field) {
        // The asking screen hears on the next frame that nothing was entered.
        Log::Error("[TouchScreenKeyboard] The text input window's template has no line to type in");
        // The caller gets null and could not close this window, so it is removed here.
        if (window)
            window->Destroy();
        return nullptr;
    }
    keyboard->Node().SetName("TouchScreenKeyboard");
    // The title's words follow its key, in this language and the next.
    if (keyboard->_title && !title.empty()) {
        // Without a LocalizationText the words are looked up once, and only when the string table
        // is present; otherwise the label keeps its text.
        if (const Ref<LocalizationText> words = keyboard->_title->Node().GetComponent<LocalizationText>())
            words->SetKey(title);
        else if (StringSystem::Strings)
            keyboard->_title->SetText(Localized(title));
    }
    // The default text goes in before Listen, while nothing is yet attached to the line's events.
    keyboard->_field->SetText(text);
    keyboard->Listen();
    return keyboard;
}

void TouchScreenKeyboard::Listen() {
    _field->Submitted.Add(this, &TouchScreenKeyboard::OnSubmitted);
    _field->EditEnded.Add(this, &TouchScreenKeyboard::OnEditEnded);
    _field->Focus();
}

// Returns a reference, so the empty text for a missing line is static and outlives the call.
const std::string& TouchScreenKeyboard::Text() const {
    static const std::string none;
    return _field ? _field->Text() : none;
}

void TouchScreenKeyboard::ActionConfirm() {
    if (_status == Status::Visible)
        _status = Status::Done;
}

void TouchScreenKeyboard::ActionCancel() {
    if (_status == Status::Visible)
        _status = Status::Canceled;
}

void TouchScreenKeyboard::OnTick() {
    // Once an answer is given the line stops reclaiming the focus.
    if (_status == Status::Visible && _field && !_field->HasFocus())
        _field->Focus();
}

// Closing an unanswered window counts as a cancel, while a Done already given stays Done.
void TouchScreenKeyboard::Close() {
    if (_status == Status::Visible)
        _status = Status::Canceled;
    Node().Destroy();
}

// Return has ended it as done already, and Escape (the back key) cancels. A press beside the line leaves the answer to
// the window's buttons.
void TouchScreenKeyboard::OnEditEnded(const std::string&) {
    if (_status != Status::Visible)
        return;
    const auto escape = [](const Keystroke& stroke) { return stroke.Key == KeyCode::Escape; };
    // One Escape among the keystrokes read for this frame is enough, whatever else was typed.
    if (std::ranges::any_of(Input::Get().Keystrokes(), escape))
        _status = Status::Canceled;
}

} // namespace corvane
