/*
 * Turns a device language into a culture code by searching a fixed table from the top, which also
 * works in constant expressions. The views returned point to string literals, so they stay valid
 * for the whole run.
 */
#pragma once

#include "game/ground/foundation/device/device_language.h"

namespace corvane {

// Such as "en-US".
constexpr std::string_view ToCountryCode(DeviceLanguage language) {
    using enum DeviceLanguage;
    // The first matching row wins, so a second row for the same language would have no effect.
    constexpr std::pair<DeviceLanguage, std::string_view> countryCodes[] = {
        {Afrikaans, "af-ZA"},  {Arabic, "ar-SA"},     {Basque, "eu-ES"},    {Belarusian, "be-BY"},
        {Bulgarian, "bg-BG"},  {Catalan, "ca-ES"},    {Chinese, "zh-CN"},   {Czech, "cs-CZ"},
        {Danish, "da-DK"},     {Dutch, "nl-NL"},      {English, "en-US"},   {Estonian, "et-EE"},
        {Faroese, "fo-FO"},    {Finnish, "fi-FI"},    {French, "fr-FR"},    {German, "de-DE"},
        {Greek, "el-GR"},      {Hebrew, "he-IL"},     {Hungarian, "hu-HU"}, {Icelandic, "is-IS"},
        {Indonesian, "id-ID"}, {Italian, "it-IT"},    {Japanese, "ja-JP"},  {Korean, "ko-KR"},
        {Latvian, "lv-LV"},    {Lithuanian, "lt-LT"}, {Norwegian, "no-NO"}, {Polish, "pl-PL"},
        {Portuguese, "pt-PT"}, {Romanian, "ro-RO"},   {Russian, "ru-RU"},   {SerboCroatian, "sr-RS"},
        {Slovak, "sk-SK"},     {Slovenian, "sl-SI"},  {Spanish, "es-ES"},   {Swedish, "sv-SE"},
        {Thai, "th-TH"},       {Turkish, "tr-TR"},    {Ukrainian, "uk-UA"}, {Vietnamese, "vi-VN"},
    };
    for (const auto& [known, code] : countryCodes) {
        if (known == language)
            return code;
    }
    // A language without a row gets this code rather than an empty view or the English one.
    return "zz-US";
}

} // namespace corvane
