#pragma once

#include "engine/scene/component.h"
#include "game/ground/foundation/device/device_language.h"

namespace corvane {

// Shows the text of a key in the label, or the text in the world, that sits on the same object.
class LocalizationText final : public Component {
public:
    static void Describe(Fields<LocalizationText>& f);

    bool ToUpper = false;

    // The authored key. It is shown at the start unless another has been set by then.
    const std::string& Key() const { return _key; }
    void SetKey(std::string_view key) { SetText(key); }
    void SetText(std::string_view key);
    // Shows the authored key now unless another has been set, as the start does: for a copy made ahead that is readied
    // for its showing before it has started.
    void ShowAuthored();

private:
    void OnStart() override;

    std::string _key;
    std::vector<std::string> _defaultValues; // The variables of the text.
    bool _isSet = false;
};

struct LanguageFontSize {
    std::string Name; // Only a label for authors.
    DeviceLanguage Language = DeviceLanguage::English;
    int FontSize = 0;

    static void Describe(Fields<LanguageFontSize>& f);
};

// Gives the label on its object another size in some languages.
class FontSizeForLanguage final : public Component {
public:
    static void Describe(Fields<FontSizeForLanguage>& f);

    std::vector<LanguageFontSize> Languages;

    void SetSize();

private:
    void OnCreate() override;

    float _defaultSize = 0;
};

} // namespace corvane
