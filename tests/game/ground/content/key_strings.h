#pragma once

#include "base/object.h"
#include "game/ground/content/strings/i_string_manager.h"

#include <functional>
#include <map>
#include <string>

namespace corvane {

// Writes each text as its key, or as the fallback that its caller gave, and the variables after it, each behind a
// space. A test can give a key a text of its own.
class KeyStrings final : public Object, public IStringManager {
public:
    // Texts by key, for a plain look-up.
    std::map<std::string, std::string, std::less<>> Texts;
    // Puts the values of a format in brackets, so that a test tells a format from a text with variables.
    bool MarksFormats = false;

    void Setup(DeviceLanguage) override {}
    bool HasLanguage(DeviceLanguage) const override { return true; }
    DeviceLanguage CurrentLanguage() const override { return DeviceLanguage::English; }
    std::string GetValueByKey(std::string_view key, std::optional<std::string_view> fallback) const override {
        if (const auto text = Texts.find(key); text != Texts.end())
            return text->second;
        return std::string(fallback.value_or(key));
    }
    std::string GetValueWithVariables(std::string_view key, Variables variables) const override {
        return Followed(key, variables, false);
    }
    std::string GetValueFormat(std::string_view key, Variables variables) const override {
        return Followed(key, variables, MarksFormats);
    }
    std::string ConvertLinks(std::string_view text, std::string_view) const override { return std::string(text); }
    bool IsReplacedKey(std::string_view) const override { return false; }
    void ReplaceKey(std::string_view, std::string) override {}
    std::string_view GetActualKey(std::string_view key) const override { return key; }
    void ClearReplacedKeys() override {}

private:
    static std::string Followed(std::string_view key, Variables variables, bool marked) {
        std::string text(key);
        for (const FormatArgument& variable : variables) {
            text += marked ? " [" : " ";
            variable.AppendTo(text, "");
            if (marked)
                text += ']';
        }
        return text;
    }
};

} // namespace corvane
