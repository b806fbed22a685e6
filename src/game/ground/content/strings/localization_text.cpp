/*
 * Puts looked-up texts, and a font size that suits the language, onto the label or renderer of the
 * same object. A key goes through SetText whether a caller or the start gives it, and _isSet
 * decides whether the authored key may still be shown. FontSizeForLanguage keeps the label's first
 * size to fall back on.
 */
#include "game/ground/content/strings/localization_text.h"

#include "base/fields/localization_string.h"
#include "base/text.h"
#include "engine/canvas/graphics/label.h"
#include "engine/text/text_renderer.h"
#include "game/ground/content/strings/string_system.h"

namespace corvane {

void LocalizationText::Describe(Fields<LocalizationText>& f) {
    f.Positional();
    f("Key", &LocalizationText::_key).With(LocalizationString{});
    f("ToUpper", &LocalizationText::ToUpper);
    f("DefaultValues", &LocalizationText::_defaultValues);
}

void LanguageFontSize::Describe(Fields<LanguageFontSize>& f) {
    f("Name", &LanguageFontSize::Name);
    f("Language", &LanguageFontSize::Language).Required();
    f("FontSize", &LanguageFontSize::FontSize).Required();
}

void FontSizeForLanguage::Describe(Fields<FontSizeForLanguage>& f) {
    f("Languages", &FontSizeForLanguage::Languages);
}

const Registered<LocalizationText, FontSizeForLanguage> registered;

void LocalizationText::OnStart() {
    ShowAuthored();
}

void LocalizationText::ShowAuthored() {
    if (!_isSet)
        SetText(_key);
}

void LocalizationText::SetText(std::string_view key) {
    // Set for every key, so one given before OnStart is not overwritten by the authored one.
    _isSet = true;
    const std::vector<FormatArgument> variables(_defaultValues.begin(), _defaultValues.end());
    std::string text =
        variables.empty() ? Localized(key) : StringSystem::Strings->GetValueWithVariables(key, variables);
    if (ToUpper)
        text = Text::ToUpper(text);

    if (const auto label = Node().GetComponent<Label>())
        label->SetText(text);
    else if (const auto renderer = Node().GetComponent<TextRenderer>())
        renderer->SetText(text);
}

void FontSizeForLanguage::OnCreate() {
    // Must be read before SetSize writes to the label.
    if (const auto label = Node().GetComponent<Label>())
        _defaultSize = label->FontSize();
    SetSize();
}

void FontSizeForLanguage::SetSize() {
    // The first row for the language wins. With a label of 24 and one row, Korean at 20, Korean
    // shows 20 and French 24.
    const auto row =
        std::ranges::find(Languages, StringSystem::Strings->CurrentLanguage(), &LanguageFontSize::Language);
    if (const auto label = Node().GetComponent<Label>())
        label->SetFontSize(row == Languages.end() ? _defaultSize : static_cast<float>(row->FontSize));
}

} // namespace corvane
