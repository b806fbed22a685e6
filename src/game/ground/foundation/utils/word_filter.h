#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Whether a name is fit to be shown to other players: letters and digits, single separators of the allowed kinds
// between them, and no forbidden word, even one spread across separators.
class WordFilter {
public:
    WordFilter(std::string whiteSeparators, std::vector<std::string> blackWords)
        : _whiteSeparators(std::move(whiteSeparators)), _blackWords(std::move(blackWords)) {}

    bool Validate(std::string_view text) const;

private:
    std::string _whiteSeparators;
    std::vector<std::string> _blackWords;
};

} // namespace corvane
