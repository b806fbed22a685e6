/*
 * Picks the language of the run, loads its table and answers lookups from it. Setup has to come
 * first: it sets the file paths, chooses the language and fills _languageDictionary, from which
 * the texts are then read. Lookups by key go through GetActualKey, so that a replaced key takes
 * effect, and then to the dictionary. A key without a text ends in Missing or in the caller's
 * default.
 */
#include "game/ground/content/strings/string_manager.h"

#include "base/text.h"
#include "engine/assets/text_asset.h"
#include "game/ground/app/build_preferences.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/assets/built_in_resources.h"
#include "game/ground/content/strings/string_manager_config.h"
#include "game/ground/foundation/device/platform_tools.h"

#include <boost/json.hpp>

namespace corvane {

void StringManager::Setup(DeviceLanguage forceLanguage) {
    const StringManagerConfig& config = *StringManagerConfig::Instance();
    // TableText finds its file through these paths, so they must be set before a table is loaded.
    _sourcePaths = config.LanguageFilePaths();
    for (const LanguageAsset& asset : config.LanguageAssets)
        _languageNameKeys.Set(asset.Language, asset.LanguageKey);
    _languageNameKeys.Set(DeviceLanguage::Unknown, config.UnknownKey);

    const auto orElse = [this](DeviceLanguage wanted, DeviceLanguage other) {
        return HasLanguage(wanted) ? wanted : other;
    };
    _defaultLanguage = orElse(PlatformTools::Application().SystemLanguage, config.DefaultLanguage);
    // A forced language is taken without a check for its table, while a saved choice without one
    // gives way to _defaultLanguage.
    _currentLanguage = forceLanguage != DeviceLanguage::Unknown
                           ? forceLanguage
                           : orElse(Settings::Instance()->SelectedLanguage(), _defaultLanguage);

    // LoadTable sets _currentLanguage itself on success. If Korean is forced but has no table, and
    // the config's default is English, the run ends up in English. If neither loads,
    // _currentLanguage stays Korean.
    const bool loaded = LoadTable(_currentLanguage) || LoadTable(config.DefaultLanguage);
    Log::Info("[StringManager] language={0}, default={1}", _currentLanguage, _defaultLanguage);
    if (!loaded)
        Log::Error("Can't get language data [lang = {0}; default = {1}]", _currentLanguage, _defaultLanguage);
    if (BuildPreferences::EnableCheckLocalizationKey())
        Guarded([this] { UpdateDefectiveKeys(); });
}

std::string StringManager::TableText(DeviceLanguage language) const {
    const std::string* path = _sourcePaths.Find(language);
    if (!path)
        return {};
    Log::Info("[LanguageTextAsset] Try read external localization in " + *path);
    return StringManagerConfig::LoadLanguageTextAsset(*path, *_configsReader);
}

bool StringManager::LoadTable(DeviceLanguage language) {
    const std::string text = TableText(language);
    // A language without a path gives an empty text too, so _sourcePaths.At below is reached only
    // for one that has a path.
    if (text.empty())
        return false;
    // The table is parsed before the assignment, so a parse that throws leaves the previous
    // dictionary as it was.
    const auto load = [&](std::string_view table) { _languageDictionary = {language, ParseLanguageData(table)}; };
    // A damaged download must not end every start before the next update can replace it.
    const std::string& path = _sourcePaths.At(language);
    if (!Guarded([&] { load(text); }, [&] { return path; }) &&
        !Guarded([&] { load(TryLoadResource<TextAsset>(path)->Text); }))
        return false;
    _currentLanguage = language;
    return true;
}

void StringManager::UpdateDefectiveKeys() {
    _defectiveKeys.Clear();
    // Not through the link: the asset manager does not exist yet.
    const StringManagerConfig& config = *StringManagerConfig::Instance();
    const Ptr<TextAsset> asset = TryLoadResource<TextAsset>(config.KeyStateAsset.Path());
    if (!asset || asset->Text.empty())
        return;
    // Both parse and as_object throw for a bad file, so Setup makes this call through Guarded.
    const boost::json::value states = boost::json::parse(asset->Text);
    for (const auto& [key, value] : states.as_object()) {
        // A state may be a string or a bare value: serialize turns the number 2 into "2", so both
        // reach ParseEnum as text. One that does not parse is skipped.
        const auto state =
            ParseEnum<LocalizationKeyState>(value.is_string() ? std::string(value.get_string()) : serialize(value));
        if (state && config.IsLogKeyState(*state))
            _defectiveKeys.Add(key);
    }
}

std::string StringManager::GetValueByLanguage(DeviceLanguage language) const {
    // The name is itself a text of the loaded table, so it reads in the current language.
    const std::string* name = _languageDictionary.Find(_languageNameKeys.GetOr(language));
    return name ? *name : ToString(language);
}

std::string StringManager::Missing(std::string_view key) {
    if (OnMissingKey && !key.empty())
        OnMissingKey(key);
    return std::string(key);
}

std::string StringManager::GetValueByKey(std::string_view key, std::optional<std::string_view> defaultValue) const {
    if (_defectiveKeys.Contains(key))
        Log::Error("Localization key \"{0}\" is modified, obsolete or temporary", key);
    if (const std::string* text = _languageDictionary.Find(GetActualKey(key)))
        return *text;
    // A given default, even an empty one, keeps a missing key from being reported.
    return defaultValue ? std::string(*defaultValue) : Missing(key);
}

std::string StringManager::GetValueWithVariables(std::string_view key, Variables variables) const {
    const std::string* text = _languageDictionary.Find(GetActualKey(key));
    return text ? _languageDictionary.Fill(*text, variables) : Missing(GetActualKey(key));
}

std::string StringManager::GetValueFormat(std::string_view key, Variables variables) const {
    // A key may be a format itself, such as "{0}/{1}".
    const std::string format = GetValueByKey(key, Text::Contains(key, "{") ? std::optional(key) : std::nullopt);
    try {
        return ArgsFromList(format, variables);
    } catch (const FormatError& error) {
        Log::Exception(error, key);
        return format;
    }
}

void StringManager::GetValueFormatInto(std::string& into, std::string_view key, Variables variables) const {
    // Points at the text instead of copying it, so the usual case makes no string for the format.
    const std::string* format = _languageDictionary.Find(GetActualKey(key));
    // A key that is missing or to be reported goes the long way, with its log.
    if (!format || _defectiveKeys.Contains(key)) {
        into = GetValueFormat(key, variables);
        return;
    }
    try {
        ArgsInto(into, *format, variables);
    } catch (const FormatError& error) {
        Log::Exception(error, key);
        into = *format;
    }
}

std::string StringManager::ConvertLinks(std::string_view text, std::string_view linkFormat) const {
    constexpr std::string_view open = "<link=\"", middle = "\">", close = "</link>";
    std::string result;
    for (size_t start = text.find(open); start != text.npos; start = text.find(open)) {
        result += text.substr(0, start);
        text.remove_prefix(start + open.size());
        // A link has to open and close within one line, so a broken tag cannot take in the lines
        // after it.
        const std::string_view line = text.substr(0, text.find('\n'));
        const size_t targetEnd = line.find(middle);
        const size_t labelEnd = targetEnd == line.npos ? line.npos : line.find(close, targetEnd + middle.size());
        if (labelEnd == line.npos) {
            // The text has already moved past this opening, so the loop goes on and later links
            // are still converted.
            result += open;
            continue;
        }
        // The target is trimmed and the label is not. With the format "{1} ({0})", the target
        // "shop" and the label "Store" give "Store (shop)".
        result += Args(linkFormat, Text::Trim(line.substr(0, targetEnd)),
                       line.substr(0, labelEnd).substr(targetEnd + middle.size()));
        text.remove_prefix(labelEnd + close.size());
    }
    return result.append(text);
}

// The view points into _replacedKeys or at the caller's key, so use it before either changes.
std::string_view StringManager::GetActualKey(std::string_view key) const {
    const std::string* replacement = key.empty() ? nullptr : _replacedKeys.Find(key);
    return replacement ? std::string_view(*replacement) : key;
}

} // namespace corvane
