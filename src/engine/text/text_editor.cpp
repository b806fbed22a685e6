/*
 * Edits a string of code points with a caret and an anchor, the selection being what lies between
 * them. Movement ends in `MoveTo`, and both typing and erasing end in `Insert`, which replaces the
 * selection and leaves none.
 */
#include "engine/text/text_editor.h"

#include "base/text.h"
#include "engine/text/unicode_rules.h"

namespace corvane {

std::string TextEditor::Text() const {
    return Text::FromCodePoints(_text);
}

void TextEditor::SetText(std::string_view text) {
    _text = Text::ToCodePoints(text);
    MoveTo(_text.size(), false);
}

std::string TextEditor::SelectedText() const {
    return Text::FromCodePoints(_text.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::MoveTo(size_t position, bool select) {
    _caret = std::min(position, _text.size());
    if (!select)
        _anchor = _caret;
}

void TextEditor::Move(Step step, bool forward, bool select) {
    // A plain step by character only drops the selection, leaving the caret at the edge on that
    // side.
    if (HasSelection() && !select && step == Step::Character)
        MoveTo(forward ? SelectionEnd() : SelectionBegin(), false);
    else
        MoveTo(forward ? After(step) : Before(step), select);
}

void TextEditor::SelectAll() {
    _anchor = 0;
    _caret = _text.size();
}

// Grows both ways from the caret up to white space; with space on both sides nothing is selected.
void TextEditor::SelectWord() {
    _anchor = _caret;
    while (_anchor > 0 && !Unicode::IsSpace(_text[_anchor - 1]))
        --_anchor;
    while (_caret < _text.size() && !Unicode::IsSpace(_text[_caret]))
        ++_caret;
}

void TextEditor::Insert(std::u32string_view text, size_t limit) {
    const size_t begin = SelectionBegin();
    _text.erase(begin, SelectionEnd() - begin);
    // The selection is already gone, so its room counts as free: with a limit of 10 and 8
    // characters left, 2 of 5 go in. A limit of 0 means none.
    if (limit > 0)
        text = text.substr(0, limit - std::min(limit, _text.size()));
    _text.insert(begin, text);
    MoveTo(begin + text.size(), false);
}

void TextEditor::Erase(Step step, bool forward) {
    // Without a selection, the step itself is selected first; at the end of the text that selects
    // nothing, and nothing is erased.
    if (!HasSelection())
        Move(step, forward, true);
    Insert({});
}

size_t TextEditor::Before(Step step) const {
    size_t at = _caret;
    const auto skip = [&](auto matches) {
        while (at > 0 && matches(_text[at - 1]))
            --at;
    };
    switch (step) {
    // Passes the attached marks and then their base, so a letter with an accent is one step.
    case Step::Character: skip(Unicode::IsAttached); return at > 0 ? at - 1 : 0;
    case Step::Word:
        skip(Unicode::IsSpace);
        skip(std::not_fn(Unicode::IsSpace));
        break;
    case Step::Line: skip([](char32_t character) { return character != U'\n'; }); break;
    }
    return at;
}

size_t TextEditor::After(Step step) const {
    size_t at = _caret;
    const auto skip = [&](auto matches) {
        while (at < _text.size() && matches(_text[at]))
            ++at;
    };
    switch (step) {
    case Step::Character:
        // Takes the base first and then its marks, the mirror of `Before`.
        at = std::min(at + 1, _text.size());
        skip(Unicode::IsAttached);
        break;
    case Step::Word:
        skip(Unicode::IsSpace);
        skip(std::not_fn(Unicode::IsSpace));
        break;
    case Step::Line: skip([](char32_t character) { return character != U'\n'; }); break;
    }
    return at;
}

} // namespace corvane
