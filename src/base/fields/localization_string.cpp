/*
 * Expands one string-table key into the keys it stands for: none for an empty key, the key itself
 * if there is no template, otherwise one for each parameter and then one for each enum entry.
 */
#include "base/fields/localization_string.h"

#include "base/text.h"

#include <algorithm>

namespace corvane {

std::vector<std::string> LocalizationString::GenerateKeys(std::string_view key) const {
    if (key.empty())
        return {};
    if (!IsTemplate())
        return {std::string(key)};

    std::vector<std::string> keys;
    for (const std::string& parameter : FormatParams)
        keys.push_back(Args(key, parameter));
    std::vector<EnumInfo::Entry> entries = EnumType ? EnumType->Entries() : std::vector<EnumInfo::Entry>();
    // Cast to unsigned, a negative value such as -1 sorts last; entries of equal value keep their
    // order.
    std::ranges::stable_sort(entries, {},
                             [](const EnumInfo::Entry& entry) { return static_cast<uint64_t>(entry.Value); });
    for (const EnumInfo::Entry& entry : entries)
        keys.push_back(Args(key, EnumNamesToLowerCase ? Text::ToLower(entry.Name) : std::string(entry.Name)));
    return keys;
}

} // namespace corvane
