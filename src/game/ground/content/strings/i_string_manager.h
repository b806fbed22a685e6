#pragma once

#include "base/format.h"
#include "game/ground/foundation/device/device_language.h"

#include <optional>

namespace corvane {

// Every text that the player sees, by key, in the language of this run. A key with no text reads as itself.
// Most callers use the short forms of string_system.h.
class IStringManager {
public:
    using Variables = std::span<const FormatArgument>;

    virtual ~IStringManager() = default;

    // Unknown takes the player's choice, or else the device's language, or else the default one.
    virtual void Setup(DeviceLanguage forceLanguage) = 0;
    // Reads the language's table each time.
    virtual bool HasLanguage(DeviceLanguage language) const = 0;
    virtual DeviceLanguage CurrentLanguage() const = 0;

    virtual std::string GetValueByKey(std::string_view key,
                                      std::optional<std::string_view> defaultValue = {}) const = 0;
    std::string operator[](std::string_view key) const { return GetValueByKey(key); }

    // Fills "{0}" with a variable, and then "[0:apple|apples]" with the form for that variable's count. Throws for a
    // group that cannot be filled.
    virtual std::string GetValueWithVariables(std::string_view key, Variables variables) const = 0;
    // As Args does. A text that does not fit the variables is logged, and comes back as it stands.
    virtual std::string GetValueFormat(std::string_view key, Variables variables) const = 0;
    // The same into a text that keeps its room, for one that is written again and again in play.
    virtual void GetValueFormatInto(std::string& into, std::string_view key, Variables variables) const {
        into = GetValueFormat(key, variables);
    }
    // Rewrites each link tag through a format, in which {0} is the target and {1} the label.
    virtual std::string ConvertLinks(std::string_view text, std::string_view linkFormat) const = 0;

    // Add-ons put one key in another's place. Only one level is followed.
    virtual bool IsReplacedKey(std::string_view key) const = 0;
    virtual void ReplaceKey(std::string_view originKey, std::string newKey) = 0;
    virtual std::string_view GetActualKey(std::string_view key) const = 0;
    virtual void ClearReplacedKeys() = 0;
};

} // namespace corvane
