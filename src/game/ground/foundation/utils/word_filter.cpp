/*
 * Walks a name once, rejecting stray characters and collecting its letters and digits, then looks
 * for each forbidden word in what was collected, both in upper case.
 */
#include "game/ground/foundation/utils/word_filter.h"

#include "base/text.h"

#include <unicode/uchar.h>

namespace corvane {

bool WordFilter::Validate(std::string_view text) const {
    const std::u32string separators = Text::ToCodePoints(_whiteSeparators);
    std::string clean;
    bool afterSeparator = false;
    for (const char32_t c : Text::ToCodePoints(text)) {
        if (u_isalnum(static_cast<UChar32>(c))) {
            Text::AppendCodePoint(clean, c);
            afterSeparator = false;
            continue;
        }
        if (afterSeparator || separators.find(c) == std::u32string::npos)
            return false;
        afterSeparator = true;
    }
    // Separators were left out, so "b_a_d" is searched as "BAD" where '_' is allowed.
    const std::string folded = Text::ToUpper(clean);
    for (const std::string& word : _blackWords) {
        // An empty word would be found in any text.
        if (!word.empty() && Text::Contains(folded, Text::ToUpper(word)))
            return false;
    }
    return true;
}

} // namespace corvane
