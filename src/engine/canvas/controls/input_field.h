#pragma once

#include "engine/canvas/controls/control.h"
#include "engine/canvas/graphics/label.h"
#include "engine/text/text_editor.h"

namespace corvane {

struct Keystroke;

enum class InputContent { Any, Digits, Alphanumeric, Password };
CORVANE_ENUM(InputContent, Any, Digits, Alphanumeric, Password)

// A line of text that the player types. A tap gives it the keyboard; Return, Escape or a press elsewhere takes that
// away. Dragging, double-clicking and Shift select, and Control with A, C, X and V works as everywhere. While the
// event system is blocked it keeps the keyboard but takes no keys.
//
// The text shows in a label below it, whose parent should be a mask: the label slides to keep the caret in view.
class InputField : public Control, public IClickHandler, public IDragHandler {
public:
    Ref<Label> TextLabel;
    Ref<Graphic> Placeholder; // Shown while the text is empty.
    Ref<Graphic> FocusMark;   // Shown while it has the keyboard.
    int CharacterLimit = 0;   // 0 is none. This and the next hold for what the player enters.
    InputContent Content = InputContent::Any;
    Color CaretColor = Color::White;
    Color SelectionColor{0.22f, 0.84f, 1, 0.35f};

    Signal<const std::string&> Changed;
    Signal<const std::string&> Submitted; // By Return.
    Signal<const std::string&> EditEnded; // In whatever way.
    std::vector<MethodCall> SubmitCalls;  // Authored as OnSubmit; they get the text.

    static void Describe(Fields<InputField>& f);

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    const TextEditor& Editor() const { return _editor; }

    bool HasFocus() const;
    // Takes the keyboard, with the caret at the end.
    void Focus();
    void Unfocus();

    void OnEnable() override;
    void OnDisable() override;
    void OnClick(PointerEvent& event) override;
    bool WantsDrag(Vector2 movement) const override { return Math::Abs(movement.x) >= Math::Abs(movement.y); }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

private:
    friend class KeyboardFocus;
    friend class CaretGraphic;

    void ReadInput();
    void Apply(const Keystroke& stroke);
    void ApplyShortcut(const Keystroke& stroke);
    void Type(std::string_view text);
    void Submit();
    void PutCaret(Vector2 screen, bool select);
    // After the editor has changed.
    void Commit();
    void Show();
    void SlideToCaret();

    std::string _text;
    TextEditor _editor;
    Ref<Graphic> _caret;
    float _slide = 0;
    double _caretMovedAt = 0;
};

} // namespace corvane
