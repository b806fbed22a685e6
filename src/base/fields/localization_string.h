#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// Marks a field whose text is a key of the string table, so that the content compiler can check it:
// `f("Title", &Popup::Title).With(LocalizationString{})`. A key with a "{0}" in it stands for several, which the
// parameters or an enum's names fill in.
struct LocalizationString {
    std::vector<std::string> FormatParams;
    const EnumInfo* EnumType = nullptr;
    bool EnumNamesToLowerCase = false;

    bool IsTemplate() const { return !FormatParams.empty() || EnumType; }
    // Every key that the field's text stands for.
    std::vector<std::string> GenerateKeys(std::string_view key) const;
};

} // namespace corvane
