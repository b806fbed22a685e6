#pragma once

#include "base/ordered_map.h"
#include "game/ground/content/strings/i_string_manager.h"

namespace corvane {

// Texts by key, as a table file holds them.
using LanguageData = OrderedMap<std::string, std::string>;

// Throws FormatError unless the text is a JSON object of texts.
LanguageData ParseLanguageData(std::string_view text);

// The table of one language, with that language's rule for plurals.
class LanguageDictionary {
public:
    // Is given a plural group's variable and forms, and returns what takes its place.
    using PluralRewrite = std::function<std::string(size_t variable, std::vector<std::string> forms)>;

    LanguageDictionary() = default;
    LanguageDictionary(DeviceLanguage language, LanguageData languageData)
        : _language(language), _languageData(std::move(languageData)) {}

    // Null for a missing or empty text.
    const std::string* Find(std::string_view key) const;
    std::string Fill(std::string_view text, IStringManager::Variables variables) const;

    static size_t FormsNeeded(DeviceLanguage language);
    static size_t FormFor(DeviceLanguage language, int count);
    static std::string RewritePlurals(std::string_view text, const PluralRewrite& rewrite);

private:
    DeviceLanguage _language = DeviceLanguage::Unknown;
    LanguageData _languageData;
};

} // namespace corvane
