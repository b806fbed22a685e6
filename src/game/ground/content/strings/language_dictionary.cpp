/*
 * Turns a JSON table into texts by key and fills the variables and plural groups in a text. Fill
 * makes two passes, first over the variables in braces, then over the groups in square brackets,
 * both through RewriteGroups. The second pass asks FormFor which form a count takes, after
 * FormsNeeded has made sure that the text has enough forms for that index.
 */
#include "game/ground/content/strings/language_dictionary.h"

#include "base/numbers.h"
#include "base/text.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

bool InRange(int value, int from, int to) {
    return from <= value && value <= to;
}

// Goes by the last two digits, since 11 to 14 break the rule of the last one: 21 takes form 0 and
// 22 form 1, but 11, 12 and 112 take form 2. Form 3 is left for negative counts such as -3.
size_t RussianForm(int count) {
    const int ones = count % 10, tens = count % 100;
    if (ones == 1 && tens != 11)
        return 0;
    if (InRange(ones, 2, 4) && !InRange(tens, 12, 14))
        return 1;
    return ones == 0 || InRange(ones, 5, 9) || InRange(tens, 11, 14) ? 2 : 3;
}

// Hands each group between the two brackets to `rewrite`. Where that gives nothing, the opening bracket is plain text.
template <class Rewrite>
std::string RewriteGroups(std::string_view text, char open, char close, Rewrite rewrite) {
    std::string result;
    for (size_t start = text.find(open); start != text.npos; start = text.find(open)) {
        const size_t end = text.find(close, start);
        if (end == text.npos)
            break;
        const std::optional<std::string> replacement = rewrite(text.substr(start + 1, end - start - 1));
        result.append(text.substr(0, start)).append(replacement.value_or(std::string(1, open)));
        // A replaced group is skipped whole, so the new text is not scanned again. Otherwise only
        // the bracket is skipped, so in "[x[0:a|b]" the inner group is still found.
        text.remove_prefix((replacement ? end : start) + 1);
    }
    return result.append(text);
}

std::string TextOf(const FormatArgument& variable) {
    std::string text;
    variable.AppendTo(text, {});
    return text;
}

std::string FillVariables(std::string_view text, IStringManager::Variables variables) {
    return RewriteGroups(text, '{', '}', [&](std::string_view content) -> std::optional<std::string> {
        if (content.empty())
            return std::nullopt;
        const int index = Parse<int>(content);
        if (index < 0)
            throw RangeError(Args("A text names the variable {0}", index));
        return std::cmp_less(index, variables.size()) ? std::optional(TextOf(variables[index])) : std::nullopt;
    });
}

} // namespace

LanguageData ParseLanguageData(std::string_view text) {
    boost::json::error_code error;
    const boost::json::value table = boost::json::parse(text, error);
    // A syntax error leaves a null value instead of throwing, so this one check covers both bad
    // JSON and a root of another kind.
    if (!table.is_object())
        throw FormatError("A string table must be a JSON object" + (error ? ": " + error.message() : ""));
    LanguageData data;
    for (const auto& [key, value] : table.get_object()) {
        if (!value.is_string() && !value.is_null())
            throw FormatError(Args("'{0}' is not a text", std::string_view(key)));
        // A null becomes an empty text, which Find treats as missing.
        data.Set(key, value.is_null() ? "" : std::string(value.get_string()));
    }
    return data;
}

const std::string* LanguageDictionary::Find(std::string_view key) const {
    const std::string* text = _languageData.Find(key);
    return !key.empty() && text && !text->empty() ? text : nullptr;
}

std::string LanguageDictionary::Fill(std::string_view text, IStringManager::Variables variables) const {
    // Variables go first, so a form may hold one itself: "[0:{0} apple|{0} apples]" with 5 becomes
    // "5 apples".
    return RewritePlurals(FillVariables(text, variables), [&](size_t variable, std::vector<std::string> forms) {
        // The count is read back from the variable's text. A variable that was not given counts as
        // 0.
        const int count = variable < variables.size() ? Parse<int>(TextOf(variables[variable])) : 0;
        if (forms.size() < FormsNeeded(_language))
            throw RangeError(Args("{0} needs {1} plural forms in '{2}'", _language, FormsNeeded(_language), text));
        return forms[FormFor(_language, count)];
    });
}

size_t LanguageDictionary::FormsNeeded(DeviceLanguage language) {
    using enum DeviceLanguage;
    if (language == Chinese || language == Japanese || language == Korean || language == Turkish)
        return 1;
    return language == Russian ? 4 : 2;
}

size_t LanguageDictionary::FormFor(DeviceLanguage language, int count) {
    if (FormsNeeded(language) == 1)
        return 0;
    if (language == DeviceLanguage::Russian)
        return RussianForm(count);
    return count == 1 || (count == 0 && language == DeviceLanguage::French) ? 0 : 1;
}

std::string LanguageDictionary::RewritePlurals(std::string_view text, const PluralRewrite& rewrite) {
    return RewriteGroups(text, '[', ']', [&](std::string_view content) -> std::optional<std::string> {
        // A group needs a digit, a colon and at least one more character, so only variables 0 to 9
        // can choose a form.
        if (content.size() < 3 || !InRange(content[0], '0', '9') || content[1] != ':')
            return std::nullopt;
        return rewrite(static_cast<size_t>(content[0] - '0'), Text::Split(content.substr(2), '|'));
    });
}

} // namespace corvane
