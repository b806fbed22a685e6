/*
 * Turns keystrokes, taps and drags into edits of one line of text, and shows the result in a
 * label. KeyboardFocus holds the focused field and passes it the frame's keystrokes. Apply carries
 * each one out on the editor, and Commit then takes the editor's text over into _text, shows it
 * and reports a change. The caret object is made in Focus and destroyed in Unfocus, and its
 * presence also decides whether the label slides.
 */
#include "engine/canvas/controls/input_field.h"

#include "base/text.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/text/unicode_rules.h"

namespace corvane {
namespace {

constexpr float CaretWidth = 2;
constexpr double BlinkSeconds = 1;
constexpr char32_t PasswordDot = U'•';

// Digits and letters are the ASCII ones only, so an accented letter fails Alphanumeric. Any and
// Password take all but control characters and the replacement character, which also drops the
// line breaks from pasted text.
bool Allows(InputContent content, char32_t character) {
    const bool digit = character >= U'0' && character <= U'9';
    const bool letter = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
    if (content == InputContent::Digits || content == InputContent::Alphanumeric)
        return digit || (letter && content == InputContent::Alphanumeric);
    return !Unicode::IsControl(character) && character != Text::ReplacementCharacter;
}

const Registered<InputField> registered;

} // namespace

// Hands the keys to the one field that has them, before any component looks for a hotkey.
class KeyboardFocus : public System {
public:
    static constexpr Phase RunsIn = Phase::Pointer;

    static Ref<InputField>& Holder() { return World::Current().Get<KeyboardFocus>()._holder; }

    void Run() override {
        // The lock holds the field while its listeners run, as one of them may destroy it.
        if (const Ptr<InputField> field = _holder.Lock(); field && !EventSystem::Get().IsBlocked())
            field->ReadInput();
    }

private:
    Ref<InputField> _holder;
};

// The caret or the selection, on an object of its own inside the label. That exists while the field has the keyboard.
class CaretGraphic : public Graphic {
public:
    Ref<InputField> Field;

    CaretGraphic() { TakesHits = false; }

    void Draw(DrawList& list, float alpha) override {
        if (!Field || !Field->TextLabel)
            return;
        // Counts from the last caret move, so the caret is lit right after one. After 1.3 seconds
        // the remainder is 0.3 and it shows, after 1.7 it does not. A selection does not blink.
        const bool lit = std::fmod(Time::Unscaled() - Field->_caretMovedAt, BlinkSeconds) < BlinkSeconds / 2;
        if (lit || Field->_editor.HasSelection())
            Graphic::Draw(list, alpha);
    }

protected:
    void BuildMesh(GraphicMesh& mesh) override {
        const TextEditor& editor = Field->_editor;
        const TextLayout& layout = Field->TextLabel->Arranged();
        for (size_t i = editor.SelectionBegin(); i < editor.SelectionEnd(); ++i)
            mesh.AddQuad(layout.CharacterRect(i), {}, Color32(Field->SelectionColor));
        if (!editor.HasSelection()) {
            const Rect caret = layout.CaretRect(editor.Caret());
            mesh.AddQuad({caret.x, caret.y, CaretWidth, caret.height}, {}, Color32(Field->CaretColor));
        }
    }
};

void InputField::Describe(Fields<InputField>& f) {
    f.Base<Control>();
    f("Text", &InputField::_text);
    f("TextLabel", &InputField::TextLabel);
    f("Placeholder", &InputField::Placeholder);
    f("FocusMark", &InputField::FocusMark);
    f("CharacterLimit", &InputField::CharacterLimit);
    f("Content", &InputField::Content);
    f("CaretColor", &InputField::CaretColor);
    f("SelectionColor", &InputField::SelectionColor);
    f("OnSubmit", &InputField::SubmitCalls);
}

void InputField::SetText(std::string_view text) {
    _editor.SetText(text);
    Commit();
}

bool InputField::HasFocus() const {
    return KeyboardFocus::Holder() == this;
}

void InputField::Focus() {
    if (HasFocus() || !IsUsable() || !TextLabel)
        return;
    // The other field has to let go first. Its Unfocus clears the holder and switches text input
    // off, which would undo the two steps below if it came after them.
    if (const Ref<InputField> other = KeyboardFocus::Holder())
        other->Unfocus();
    KeyboardFocus::Holder() = this;
    Input::Get().SetWantsText(true);

    const Ref<CaretGraphic> caret = SceneObject::Create("Caret", &TextLabel->Node())->AddComponent<CaretGraphic>();
    caret->Field = this;
    // The caret's mesh is built from rectangles of the label's layout, so both need the same
    // origin.
    caret->Frame().SetPivot(TextLabel->Frame().Pivot());
    _caret = caret;
    _editor.MoveTo(_editor.Length(), false);
    Show();
}

void InputField::Unfocus() {
    if (!HasFocus())
        return;
    // Cleared before EditEnded is raised, so listeners find the field without focus, and a nested
    // Unfocus returns at once.
    KeyboardFocus::Holder() = nullptr;
    Input::Get().SetWantsText(false);
    if (const Ref<Graphic> caret = std::exchange(_caret, nullptr)) {
        caret->SetEnabled(false);
        caret->Node().Destroy();
    }
    _editor.MoveTo(0, false);
    Show();
    EditEnded(std::string(_text));
}

void InputField::OnEnable() {
    Control::OnEnable();
    // An authored text goes straight into _text, so the editor has to be given it here.
    _editor.SetText(_text);
    Show();
}

void InputField::OnDisable() {
    Control::OnDisable();
    if (_caret.WasSet())
        Unfocus();
}

void InputField::OnClick(PointerEvent& event) {
    // The drag has already made its selection, and placing the caret would drop it.
    if (event.IsDragging)
        return;
    Focus();
    PutCaret(event.Position, Input::Get().IsHeld(KeyCode::Shift));
    // The second click selects the word at the caret just placed, and further ones select the
    // whole text.
    if (HasFocus() && event.ClickCount > 1) {
        event.ClickCount == 2 ? _editor.SelectWord() : _editor.SelectAll();
        Show();
    }
}

void InputField::OnBeginDrag(PointerEvent& event) {
    Focus();
    // A drag begins only after some movement, so the selection is anchored where the press was.
    PutCaret(event.PressPosition, false);
}

void InputField::OnDrag(PointerEvent& event) {
    PutCaret(event.Position, true);
}

void InputField::ReadInput() {
    Input& input = Input::Get();
    const auto pressesElsewhere = [this](const TouchPoint& touch) {
        return touch.Phase == TouchPhase::Began && !Frame().ContainsScreenPoint(touch.Position);
    };
    for (const Keystroke& stroke : input.Keystrokes()) {
        // Asked again for each stroke, since Return, Escape or a listener may end the focus
        // midway. The strokes after that are not consumed.
        if (!HasFocus() || !IsUsable())
            break;
        input.Consume(stroke.Key);
        Apply(stroke);
        Commit();
    }
    // Comes after the strokes, so what was typed in the same frame as a press elsewhere still
    // counts.
    if (HasFocus() && (!IsUsable() || std::ranges::any_of(input.Touches(), pressesElsewhere)))
        Unfocus();
}

void InputField::Apply(const Keystroke& stroke) {
    using enum KeyCode;
    const auto step = stroke.Control ? TextEditor::Step::Word : TextEditor::Step::Character;
    // Text goes before the key, so a stroke that carries text is typed whatever its key is.
    // Control makes the arrows, Backspace and Delete work by word.
    if (!stroke.Text.empty())
        Type(stroke.Text);
    else if (stroke.Key == Left || stroke.Key == Right)
        _editor.Move(step, stroke.Key == Right, stroke.Shift);
    else if (stroke.Key == Home || stroke.Key == End)
        _editor.Move(TextEditor::Step::Line, stroke.Key == End, stroke.Shift);
    else if (stroke.Key == Backspace || stroke.Key == Delete)
        _editor.Erase(step, stroke.Key == Delete);
    else if (stroke.Key == Return)
        Submit();
    else if (stroke.Key == Escape)
        Unfocus();
    else if (stroke.Control)
        ApplyShortcut(stroke);
}

void InputField::ApplyShortcut(const Keystroke& stroke) {
    IClipboard& clipboard = Input::Get().Clipboard();
    // A password is neither copied nor cut, and without a selection the clipboard keeps what it
    // has.
    const bool copies = stroke.Key == KeyCode::C || stroke.Key == KeyCode::X;
    if (stroke.Key == KeyCode::A) {
        _editor.SelectAll();
    } else if (stroke.Key == KeyCode::V) {
        Type(clipboard.GetText());
    } else if (copies && _editor.HasSelection() && Content != InputContent::Password) {
        clipboard.SetText(_editor.SelectedText());
        if (stroke.Key == KeyCode::X)
            _editor.Insert({});
    }
}

void InputField::Type(std::string_view text) {
    std::u32string characters = Text::ToCodePoints(text);
    // Typed and pasted text pass the same filter: "12a3" becomes "123" in a field for digits.
    std::erase_if(characters, [this](char32_t character) { return !Allows(Content, character); });
    // If nothing is left, the editor is not touched, so a rejected key does not replace the
    // selection.
    if (!characters.empty())
        _editor.Insert(characters, static_cast<size_t>(std::max(CharacterLimit, 0)));
}

void InputField::Submit() {
    // A copy, because listeners of EditEnded run within Unfocus and may change the text before the
    // calls get it.
    const std::string text = _text;
    Unfocus();
    RunCalls(SubmitCalls, text);
    Submitted(text);
}

void InputField::PutCaret(Vector2 screen, bool select) {
    if (!HasFocus() || !TextLabel)
        return;
    if (const std::optional<Vector2> local = TextLabel->Frame().ScreenToLocal(screen))
        _editor.MoveTo(TextLabel->Arranged().CaretAt(*local), select);
    Show();
}

void InputField::Commit() {
    const bool changed = Change(_text, _editor.Text());
    // Comes before the signal, so listeners find the label up to date.
    Show();
    if (changed)
        Changed(std::string(_text));
}

void InputField::Show() {
    if (Placeholder)
        Placeholder->SetEnabled(_text.empty());
    if (FocusMark)
        FocusMark->SetEnabled(static_cast<bool>(_caret));
    if (!TextLabel)
        return;
    const bool hidden = Content == InputContent::Password;
    // The label must lay out exactly the editor's characters on one line, since caret positions
    // are passed between the two as indices. Markup or wrapping would break that. For the same
    // reason a password shows one dot for each character.
    TextLabel->SetRich(false);
    TextLabel->SetWrap(false);
    TextLabel->SetText(hidden ? Text::FromCodePoints(std::u32string(_editor.Length(), PasswordDot)) : _text);
    SlideToCaret();
    // Starts the blink afresh, so the caret stays visible during typing.
    _caretMovedAt = Time::Unscaled();
    if (_caret)
        _caret->MarkMesh();
}

void InputField::SlideToCaret() {
    RectTransform& frame = TextLabel->Frame();
    float slide = 0;
    if (_caret) {
        // Take a view from 0 to 100, text from 0 to 150, no slide yet and the caret at 120. The
        // right edge is 98, so the first clamp allows -52 to 0 and keeps 0, and the second allows
        // -120 to -22 and gives -22: the caret sits at 98. With the caret at 150 the slide becomes
        // -52. Text that fits stays at 0.
        const TextLayout& layout = TextLabel->Arranged();
        const Rect view = frame.LocalRect();
        const float right = view.XMax() - CaretWidth;
        const float caret = layout.CaretRect(_editor.Caret()).x;
        // No further than the ends of the text, and then as little as brings the caret into view.
        slide = Math::Clamp(_slide, std::min(right - layout.Extent().XMax(), 0.0f),
                            std::max(view.x - layout.Extent().x, 0.0f));
        slide = Math::Clamp(slide, view.x - caret, right - caret);
    }
    // The position already contains the old slide, so only the difference is added. Without a
    // caret this takes the label back to where it was placed.
    frame.SetAnchoredPosition(frame.AnchoredPosition() + Vector2{slide - _slide, 0});
    _slide = slide;
}

} // namespace corvane
