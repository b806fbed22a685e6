#include "game/ground/engine_utils/input/touch_screen_keyboard.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/string_system.h"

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

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string_view text) {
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
    field->SetText(text);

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
    field->Submitted.Add(keyboard.Get(), &TouchScreenKeyboard::OnSubmitted);
    field->EditEnded.Add(keyboard.Get(), &TouchScreenKeyboard::OnEditEnded);
    field->Focus();
    return keyboard;
}

const std::string& TouchScreenKeyboard::Text() const {
    static const std::string none;
    return _field ? _field->Text() : none;
}

void TouchScreenKeyboard::Close() {
    if (_status == Status::Visible)
        _status = Status::Canceled;
    Node().Destroy();
}

// Return has ended it as done already. Only Escape (the back key) cancels: a press beside the line, on a button behind
// it for one, keeps what was typed, as a device's keyboard does when it is put away.
void TouchScreenKeyboard::OnEditEnded(const std::string&) {
    if (_status != Status::Visible)
        return;
    const auto escape = [](const Keystroke& stroke) { return stroke.Key == KeyCode::Escape; };
    _status = std::ranges::any_of(Input::Get().Keystrokes(), escape) ? Status::Canceled : Status::Done;
}

} // namespace corvane
