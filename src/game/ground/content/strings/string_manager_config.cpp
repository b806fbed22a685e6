/*
 * Describes the stored fields of the language settings and answers for them: which table a
 * language uses, what it is called, which font it needs first and what its table says. Lookups of
 * one language go through GetLanguageAsset, which respects Enabled. Display names come from the
 * current string table, so GetValueByLanguage needs StringSystem::Strings to be set, while loading
 * a table works without it from a path and a configs reader.
 */
#include "game/ground/content/strings/string_manager_config.h"

#include "base/fields/localization_string.h"
#include "engine/assets/text_asset.h"
#include "engine/text/font.h"
#include "game/ground/content/assets/built_in_resources.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/content/strings/string_system.h"

namespace corvane {

void LanguageAsset::Describe(Fields<LanguageAsset>& f) {
    f.With(StoredWithPresence{});
    f("AssetPath", &LanguageAsset::AssetPath).Required();
    f("Enabled", &LanguageAsset::Enabled);
    f("Language", &LanguageAsset::Language).Required();
    f("LanguageKey", &LanguageAsset::LanguageKey).With(LocalizationString{});
    f("TmpFontAssetName", &LanguageAsset::TmpFontAssetName);
}

void StringManagerConfig::Describe(Fields<StringManagerConfig>& f) {
    f.With(ConfigTypeId{1003});
    f("AlphabetIgnoreKeyState", &StringManagerConfig::AlphabetIgnoreKeyState);
    f("DefaultLanguage", &StringManagerConfig::DefaultLanguage);
    f("KeyStateAsset", &StringManagerConfig::KeyStateAsset);
    f("LanguageAssets", &StringManagerConfig::LanguageAssets);
    f("LogKeyStates", &StringManagerConfig::LogKeyStates);
    f("KeyStateColumn", &StringManagerConfig::KeyStateColumn);
    f("SkipLastColumns", &StringManagerConfig::SkipLastColumns);
    f("StartLanguageColumn", &StringManagerConfig::StartLanguageColumn);
    f("UnknownKey", &StringManagerConfig::UnknownKey).With(LocalizationString{});
}

const Registered<StringManagerConfig> registered;

// Does not look at Enabled: with English enabled and French disabled, both paths are returned.
OrderedMap<DeviceLanguage, std::string> StringManagerConfig::LanguageFilePaths() const {
    OrderedMap<DeviceLanguage, std::string> paths;
    for (const LanguageAsset& asset : LanguageAssets)
        paths.Add(asset.Language, asset.AssetPath.Path());
    return paths;
}

const LanguageAsset* StringManagerConfig::GetLanguageAsset(DeviceLanguage language) const {
    // The default language is found even when it is disabled; another disabled language gives
    // null.
    const auto found = std::ranges::find_if(LanguageAssets, [&](const LanguageAsset& asset) {
        return asset.Language == language && (asset.Enabled || language == DefaultLanguage);
    });
    // Points into LanguageAssets, so the result holds only as long as that list is left unchanged.
    return found == LanguageAssets.end() ? nullptr : &*found;
}

// Unknown is answered first, with a key of its own. A language that GetLanguageAsset does not
// give, such as a disabled one, gets its enum name instead of a translated text.
std::string StringManagerConfig::GetValueByLanguage(DeviceLanguage language) {
    if (language == DeviceLanguage::Unknown)
        return Localized(Instance()->UnknownKey);
    const LanguageAsset* asset = Instance()->GetLanguageAsset(language);
    return asset ? Localized(asset->LanguageKey) : corvane::ToString(language);
}

void StringManagerConfig::SetLanguageFontAsset(DeviceLanguage language) const {
    const LanguageAsset* asset = GetLanguageAsset(language);
    if (!asset || asset->TmpFontAssetName.empty())
        return;
    for (const Ptr<Font>& font : Font::GlobalFallbacks()) {
        const auto found = std::ranges::find(font->Fallbacks, asset->TmpFontAssetName);
        if (found != font->Fallbacks.end()) {
            // Moves one name to the front and keeps the order of the rest: A, B, C with C wanted
            // becomes C, A, B. Only the first global font that lists the name is changed.
            std::rotate(font->Fallbacks.begin(), found, found + 1);
            return;
        }
    }
}

std::string StringManagerConfig::LoadLanguageTextAsset(std::string_view path, IConfigsReader& configsReader) {
    // An empty external text counts as none, so the built-in table is still tried.
    if (std::string external = configsReader.ReadExternalConfigsText(path).value_or(""); !external.empty()) {
        Log::Info("[LanguageTextAsset] Loaded from external configs");
        return external;
    }
    const Ptr<TextAsset> builtIn = TryLoadResource<TextAsset>(path);
    return builtIn ? builtIn->Text : "";
}

std::optional<LanguageData> StringManagerConfig::LoadLanguageData(std::string_view path,
                                                                  IConfigsReader& configsReader) {
    const std::string text = LoadLanguageTextAsset(path, configsReader);
    // Empty text means that neither source had a table, and it is never handed to the parser.
    return text.empty() ? std::nullopt : std::optional(ParseLanguageData(text));
}

} // namespace corvane
