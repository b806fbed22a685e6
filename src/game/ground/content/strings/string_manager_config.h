#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/content/strings/language_dictionary.h"

namespace corvane {

// Where a key stands in translation.
enum class LocalizationKeyState { Unknown, New, Valid, Modified, Obsolete, Temporary, Deprecated, External };
CORVANE_ENUM(LocalizationKeyState, Unknown, New, Valid, Modified, Obsolete, Temporary, Deprecated, External)

// The columns of the translators' sheet.
struct LocalizationTableSettings {
    int KeyStateColumn;
    int StartLanguageColumn;
    int SkipLastColumns;
};

struct LanguageAsset {
    TextAssetLink AssetPath;
    bool Enabled = false; // Whether it is offered. A table is used either way.
    DeviceLanguage Language = DeviceLanguage::English;
    std::string LanguageKey;      // Of its display name.
    std::string TmpFontAssetName; // The fall-back font that it needs first, if any.

    static void Describe(Fields<LanguageAsset>& f);
};

// The languages of the game and their tables.
class StringManagerConfig final : public ManagerConfig<StringManagerConfig> {
public:
    std::vector<LocalizationKeyState> AlphabetIgnoreKeyState;
    DeviceLanguage DefaultLanguage = DeviceLanguage::English;
    TextAssetLink KeyStateAsset; // A JSON object of keys and their states.
    std::vector<LanguageAsset> LanguageAssets;
    std::vector<LocalizationKeyState> LogKeyStates;
    int KeyStateColumn = 4;
    int SkipLastColumns = 1;
    int StartLanguageColumn = 5;
    std::string UnknownKey = "language_unknown";

    static void Describe(Fields<StringManagerConfig>& f);

    // Throws if a language is listed twice.
    OrderedMap<DeviceLanguage, std::string> LanguageFilePaths() const;
    // Null unless the language is enabled or the default one.
    const LanguageAsset* GetLanguageAsset(DeviceLanguage language) const;
    const LanguageAsset* GetDefaultLanguageAsset() const { return GetLanguageAsset(DefaultLanguage); }
    // What the settings screen calls the language.
    static std::string GetValueByLanguage(DeviceLanguage language);
    // Moves the language's own font to the front of the fall-backs.
    void SetLanguageFontAsset(DeviceLanguage language) const;

    // A downloaded copy if there is one, else the built-in table, else nothing.
    static std::string LoadLanguageTextAsset(std::string_view path, IConfigsReader& configsReader);
    static std::optional<LanguageData> LoadLanguageData(std::string_view path, IConfigsReader& configsReader);

    bool IsLogKeyState(LocalizationKeyState state) const { return std::ranges::count(LogKeyStates, state) > 0; }
    bool IsAlphabetIgnoreKeyState(LocalizationKeyState state) const {
        return std::ranges::count(AlphabetIgnoreKeyState, state) > 0;
    }
    LocalizationTableSettings ImportTableSettings() const {
        return {KeyStateColumn, StartLanguageColumn, SkipLastColumns};
    }
};

} // namespace corvane
