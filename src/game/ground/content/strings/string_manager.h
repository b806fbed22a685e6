#pragma once

#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/strings/language_dictionary.h"

namespace corvane {

// Chooses the language of a run and holds its table. Another language takes a restart.
class StringManager final : public Object, public IStringManager {
public:
    explicit StringManager(Ptr<IConfigsReader> configsReader) : _configsReader(std::move(configsReader)) {}

    void Setup(DeviceLanguage forceLanguage) override;
    bool HasLanguage(DeviceLanguage language) const override { return !TableText(language).empty(); }
    DeviceLanguage CurrentLanguage() const override { return _currentLanguage; }
    // What the device gets while the player has chosen nothing.
    DeviceLanguage DefaultLanguage() const { return _defaultLanguage; }
    // The language's display name.
    std::string GetValueByLanguage(DeviceLanguage language) const;

    std::string GetValueByKey(std::string_view key, std::optional<std::string_view> defaultValue = {}) const override;
    std::string GetValueWithVariables(std::string_view key, Variables variables) const override;
    std::string GetValueFormat(std::string_view key, Variables variables) const override;
    // Reads the key's text where it is kept, so that a text formatted again takes no memory once it has held its
    // longest.
    void GetValueFormatInto(std::string& into, std::string_view key, Variables variables) const override;
    std::string ConvertLinks(std::string_view text, std::string_view linkFormat) const override;

    bool IsReplacedKey(std::string_view key) const override { return _replacedKeys.Contains(key); }
    void ReplaceKey(std::string_view originKey, std::string newKey) override {
        _replacedKeys.Set(originKey, std::move(newKey));
    }
    std::string_view GetActualKey(std::string_view key) const override;
    void ClearReplacedKeys() override { _replacedKeys.Clear(); }

    // Hears of each key that is asked for with no default and has no text. Tests fail on those; players see the key.
    static inline std::function<void(std::string_view key)> OnMissingKey;

private:
    std::string TableText(DeviceLanguage language) const;
    bool LoadTable(DeviceLanguage language);
    void UpdateDefectiveKeys();
    static std::string Missing(std::string_view key);

    Ptr<IConfigsReader> _configsReader;
    OrderedMap<DeviceLanguage, std::string> _sourcePaths;
    OrderedMap<DeviceLanguage, std::string> _languageNameKeys;
    DeviceLanguage _currentLanguage = DeviceLanguage::Unknown;
    DeviceLanguage _defaultLanguage = DeviceLanguage::Unknown;
    LanguageDictionary _languageDictionary;
    OrderedSet<std::string> _defectiveKeys;
    OrderedMap<std::string, std::string> _replacedKeys;
};

} // namespace corvane
