#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace corvane {

// A text being typed, with its caret and selection. Positions count code points, and the caret steps over a letter
// together with its marks. The selection reaches from an anchor to the caret.
class TextEditor {
public:
    enum class Step { Character, Word, Line };

    std::string Text() const;
    size_t Length() const { return _text.size(); }

    // Puts the caret at the end.
    void SetText(std::string_view text);

    size_t Caret() const { return _caret; }
    size_t SelectionBegin() const { return std::min(_anchor, _caret); }
    size_t SelectionEnd() const { return std::max(_anchor, _caret); }
    bool HasSelection() const { return _anchor != _caret; }
    std::string SelectedText() const;

    void MoveTo(size_t position, bool select);
    void Move(Step step, bool forward, bool select);
    void SelectAll();
    void SelectWord();

    // Replaces the selection. What would make the text longer than `limit` is dropped; 0 is no limit.
    void Insert(std::u32string_view text, size_t limit = 0);

    // Erases the selection, or else one step from the caret.
    void Erase(Step step, bool forward);

private:
    size_t Before(Step step) const;
    size_t After(Step step) const;

    std::u32string _text;
    size_t _caret = 0;
    size_t _anchor = 0;
};

} // namespace corvane
