/*
 * Turns a composite format and its type-erased arguments into text in one pass from left to right.
 * A shrinking view of the format is the parsing state: each step takes a token off its front, and
 * output goes straight to the end of the caller's string. Text written before a malformed hole is
 * therefore already there when FormatError is thrown.
 */
#include "base/format.h"

#include "base/error.h"
#include "base/text.h"

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

// Formats come from downloaded string tables, so no index or width is taken on trust.
constexpr int MaxNumberInHole = 9999;

// One pass over a composite format.
class Composer {
public:
    Composer(std::string_view format, std::span<const FormatArgument> arguments, std::string& text)
        : _format(format), _rest(format), _arguments(arguments), _text(text) {}

    void Compose() {
        while (!_rest.empty()) {
            _text += TakeUntilBrace();
            // Doubled braces are tried first, or "{{" would be taken as the start of a hole.
            if (Take("{{")) {
                _text += '{';
            } else if (Take("}}")) {
                _text += '}';
            } else if (Take("{")) {
                FillHole();
            } else if (!_rest.empty()) {
                Fail("a closing brace stands alone");
            }
        }
    }

private:
    void FillHole() {
        const auto index = static_cast<size_t>(TakeNumber());
        const int width = Take(",") ? TakeWidth() : 0;
        const std::string_view format = Take(":") ? TakeUntilBrace() : std::string_view();
        if (!Take("}"))
            Fail("a hole is not closed");
        if (index >= _arguments.size())
            Fail(Args("there is no argument {0}", index));

        // The argument prints itself at the end of the text, so its start is noted for the
        // padding: 42 with width 5 gets three spaces before it, and with width -5 three after it.
        const size_t start = _text.size();
        _arguments[index].AppendTo(_text, format);
        if (width != 0)
            Align(start, width);
    }

    void Align(size_t start, int width) {
        const int missing = std::abs(width) - Text::Length(std::string_view(_text).substr(start));
        if (missing > 0)
            _text.insert(width > 0 ? start : _text.size(), static_cast<size_t>(missing), ' ');
    }

    int TakeWidth() {
        SkipSpaces();
        return Take("-") ? -TakeNumber() : TakeNumber();
    }

    // Also takes the spaces after the number, so "{0 , 5 }" is accepted, while a space before the
    // index is not.
    int TakeNumber() {
        if (!AtDigit())
            Fail("a number is missing");
        int number = 0;
        for (; AtDigit(); _rest.remove_prefix(1)) {
            number = number * 10 + (_rest.front() - '0');
            // Checked after each digit, so the number is at most 99999 here and cannot overflow,
            // however many digits follow.
            if (number > MaxNumberInHole)
                Fail("a number is too large");
        }
        SkipSpaces();
        return number;
    }

    std::string_view TakeUntilBrace() {
        const std::string_view taken = _rest.substr(0, _rest.find_first_of("{}"));
        _rest.remove_prefix(taken.size());
        return taken;
    }

    bool Take(std::string_view token) {
        if (!_rest.starts_with(token))
            return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    void SkipSpaces() { _rest.remove_prefix(std::min(_rest.find_first_not_of(' '), _rest.size())); }
    bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

    // The bad format is passed as an argument and not as a format, so its braces are not parsed
    // again.
    [[noreturn]] void Fail(std::string_view reason) const {
        throw FormatError(Args("Bad format \"{0}\": {1}", _format, reason));
    }

    std::string_view _format;
    std::string_view _rest;
    std::span<const FormatArgument> _arguments;
    std::string& _text;
};

} // namespace

std::string ArgsFromList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    Composer(format, arguments, text).Compose();
    return text;
}

void ArgsInto(std::string& into, std::string_view format, std::span<const FormatArgument> arguments) {
    // No argument may borrow from `into`, whose content is gone before the first hole is filled.
    into.clear();
    Composer(format, arguments, into).Compose();
}

std::string ArgsFromList(std::string_view format, std::span<const std::string> arguments) {
    return ArgsFromList(format, std::vector<FormatArgument>(arguments.begin(), arguments.end()));
}

} // namespace corvane
