#include "game/ground/engine_utils/input/touch_screen_keyboard.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/localization_text.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {
namespace {

constexpr int OverEverything = 30000;
constexpr float FieldHeight = 56;
constexpr float FieldMargin = 16;
constexpr float HintHeight = 48;
const Color Backdrop{0.027f, 0.043f, 0.102f, 0.85f};
const Color Panel{0.086f, 0.129f, 0.247f, 0.92f}; // #16213F at 92 %
const Color Words{0.918f, 0.949f, 1, 1};          // #EAF2FF
const Color QuietText{0.561f, 0.639f, 0.784f, 1}; // #8FA3C8
const Color Tappable{0.220f, 0.839f, 1, 1};       // #38D6FF

} // namespace

void TouchScreenKeyboard::Describe(Fields<TouchScreenKeyboard>& f) {
    f("Field", &TouchScreenKeyboard::_field).Required();
    f("Title", &TouchScreenKeyboard::_title);
    f.Method("ActionConfirm", &TouchScreenKeyboard::ActionConfirm);
    f.Method("ActionCancel", &TouchScreenKeyboard::ActionCancel);
}

const Registered<TouchScreenKeyboard> registeredTouchScreenKeyboard;

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string_view text, std::string_view title) {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<SceneObject> window =
        prefabs && !prefabs->TextInputDialog.Path().empty() ? prefabs->TextInputDialog.Instantiate() : nullptr;
    Ref<TouchScreenKeyboard> keyboard = window ? window->GetComponent<TouchScreenKeyboard>() : nullptr;
    if (keyboard && keyboard->_field) {
        keyboard->_window = true;
        keyboard->Node().SetName("TouchScreenKeyboard");
    } else {
        if (window)
            window->Destroy();
        keyboard = Bare();
    }
    // The title's words follow its key, in this language and the next.
    if (keyboard->_title && !title.empty()) {
        if (const Ref<LocalizationText> words = keyboard->_title->Node().GetComponent<LocalizationText>())
            words->SetKey(title);
        else if (StringSystem::Strings)
            keyboard->_title->SetText(Localized(title));
    }
    keyboard->_field->SetText(text);
    keyboard->Listen();
    return keyboard;
}

void TouchScreenKeyboard::Listen() {
    _field->Submitted.Add(this, &TouchScreenKeyboard::OnSubmitted);
    _field->EditEnded.Add(this, &TouchScreenKeyboard::OnEditEnded);
    _field->Focus();
}

// Without the window's template: a line over a shade, and the words that say how to be done with it.
Ref<TouchScreenKeyboard> TouchScreenKeyboard::Bare() {
    const Ref<SceneObject> root = SceneObject::Create("TouchScreenKeyboard");
    const Ref<Canvas> canvas = root->AddComponent<Canvas>();
    canvas->SortingOrder = OverEverything;
    // Takes every tap, so that nothing behind it can be pressed.
    root->AddComponent<Image>()->SetColor(Backdrop);

    const Ref<SceneObject> line = SceneObject::Create("Line", root);
    const Ref<RectTransform> frame = line->AddComponent<RectTransform>();
    frame->SetAnchors({0, 0.5f}, {1, 0.5f});
    frame->SetSizeDelta({-2 * FieldMargin, FieldHeight});
    line->AddComponent<Image>()->SetColor(Panel);
    const Ref<SceneObject> label = SceneObject::Create("Text", line);
    label->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    const Ref<InputField> field = line->AddComponent<InputField>();
    field->TextLabel = label->AddComponent<Label>();
    field->TextLabel->SetColor(Words);
    // The line is a panel of the game's own, and its caret has the colour of what can be tapped.
    field->CaretColor = Tappable;

    // A device's keyboard shows its own keys to be done with it; this line says them.
    const Ref<SceneObject> hint = SceneObject::Create("Hint", root);
    const Ref<RectTransform> place = hint->AddComponent<RectTransform>();
    place->SetAnchors({0, 0.5f}, {1, 0.5f});
    place->SetSizeDelta({-2 * FieldMargin, HintHeight});
    place->SetAnchoredPosition({0, -(FieldHeight + HintHeight) / 2});
    const Ref<Label> words = hint->AddComponent<Label>();
    words->SetColor(QuietText);
    if (StringSystem::Strings)
        words->SetText(Localized("keyboard_line_hint"));

    const Ref<TouchScreenKeyboard> keyboard = root->AddComponent<TouchScreenKeyboard>();
    keyboard->_field = field;
    return keyboard;
}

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
    if (_status == Status::Visible && _window && _field && !_field->HasFocus())
        _field->Focus();
}

void TouchScreenKeyboard::Close() {
    if (_status == Status::Visible)
        _status = Status::Canceled;
    Node().Destroy();
}

// Return has ended it as done already, and Escape (the back key) cancels. In the window a press beside the line leaves
// the answer to the window's buttons; the bare line has none, and there such a press, on a button behind it for one,
// keeps what was typed, as a device's keyboard does when it is put away.
void TouchScreenKeyboard::OnEditEnded(const std::string&) {
    if (_status != Status::Visible)
        return;
    const auto escape = [](const Keystroke& stroke) { return stroke.Key == KeyCode::Escape; };
    if (std::ranges::any_of(Input::Get().Keystrokes(), escape))
        _status = Status::Canceled;
    else if (!_window)
        _status = Status::Done;
}

} // namespace corvane
