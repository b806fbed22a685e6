#pragma once

#include "base/object.h"
#include "game/ground/content/strings/i_string_manager.h"

namespace corvane {

// Holds the string manager from the loading of the global systems until a restart.
class StringSystem {
public:
    static inline Ptr<IStringManager> Strings;

    static void ReleaseInstance() { Strings = nullptr; }
};

// The text of a key.
inline std::string Localized(std::string_view key) {
    return StringSystem::Strings->GetValueByKey(key);
}

// The text of a key, or the key itself when it has none or before there is a string table.
inline std::string LocalizedOrKey(std::string_view key) {
    return StringSystem::Strings ? StringSystem::Strings->GetValueByKey(key, key) : std::string(key);
}

// The text of a key as a format for the values.
template <class First, class... Rest>
std::string Localized(std::string_view key, const First& first, const Rest&... rest) {
    return StringSystem::Strings->GetValueFormat(key, std::array{FormatArgument(first), FormatArgument(rest)...});
}

// The text of a key with its variables and plural groups filled.
template <class... Values>
std::string LocalizedWithVariables(std::string_view key, const Values&... values) {
    const std::array<FormatArgument, sizeof...(Values)> variables{FormatArgument(values)...};
    return StringSystem::Strings->GetValueWithVariables(key, variables);
}

} // namespace corvane
