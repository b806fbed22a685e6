/*
 * Opens the bundle "common" and then rebuilds the text renderer's global fall-back list for the
 * current language. Init only starts the load; the clearing, the setup and the call of `ready` run
 * in that order inside its callback, so whoever waits for `ready` finds the list already set. The
 * two static steps share no state with the manager: they work on the config instance and on the
 * fonts themselves.
 */
#include "game/ground/windows/font_manager.h"

#include "engine/text/font.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/strings/string_system.h"

namespace corvane {

void FontLanguageItem::Describe(Fields<FontLanguageItem>& f) {
    f("Language", &FontLanguageItem::Language);
    f("FallbackFont", &FontLanguageItem::FallbackFont);
}

void FontManagerConfig::Describe(Fields<FontManagerConfig>& f) {
    f.With(ConfigTypeId{1092});
    f("LanguageFontParams", &FontManagerConfig::LanguageFontParams);
    f("ClearFonts", &FontManagerConfig::ClearFonts);
}

const Registered<FontManagerConfig> registered;

// The first match wins, so a second item for the same language has no effect. An absent list
// counts as an empty one, and items without a value are skipped.
std::optional<TmpFontAssetLinkSafe> FontManagerConfig::GetFallbackFont(DeviceLanguage language) const {
    for (const std::optional<FontLanguageItem>& item :
         LanguageFontParams.value_or(std::vector<std::optional<FontLanguageItem>>{})) {
        if (item && item->Language == language)
            return item->FallbackFont;
    }
    return std::nullopt;
}

void FontManager::Declare(Dependencies& needs) {
    needs.Inject(_assetManager, "_assetManager");
}

void FontManager::Init(IContainer&, Action ready) {
    Log::Info("[FontManager]: Before load bundle common");
    _assetManager->LoadBundle("common", {this, [this, ready = std::move(ready)](bool) {
                                             Log::Info("[FontManager]: After load bundle common");
                                             // The exchange resets the flag as it reads it, so
                                             // another Init of the same manager would leave the
                                             // glyphs alone.
                                             if (std::exchange(_clearFontAtlases, false))
                                                 ClearFontAtlases();
                                             SetupFonts();
                                             ready();
                                         }});
}

void FontManager::ClearFontAtlases() {
    Log::Info("[FontManager]: Before clear fonts");
    for (const TmpFontAssetLinkSafe& link :
         FontManagerConfig::Instance()->ClearFonts.value_or(std::vector<TmpFontAssetLinkSafe>{})) {
        const Ptr<Font> font = link.Config();
        Log::Info("[FontManager]: Before clear font {0}", font->Face);
        font->ClearGlyphs();
        Log::Info("[FontManager]: {0}", font->Face);
    }
    Log::Info("[FontManager]: After clear fonts");
}

void FontManager::SetupFonts() {
    Log::Info("[FontManager]: Before setup fonts");
    std::vector<Ptr<Font>>& fallbacks = Font::GlobalFallbacks();
    // Entry 0 stays and the rest go, from the back so that the remaining indexes stay valid: with
    // four entries it erases 3, 2 and 1. An empty list or a single entry skips the loop. Without
    // this, repeated calls would pile up fonts of earlier languages.
    for (size_t index = fallbacks.size(); index-- > 1;) {
        Log::Info("[FontManager]: Before remove fallback {0}", index);
        fallbacks.erase(fallbacks.begin() + static_cast<ptrdiff_t>(index));
        Log::Info("[FontManager]: After remove fallback {0}", index);
    }
    // Without a string system the lookup still runs, with Unknown, and adds a font only if the
    // config lists one for it.
    const DeviceLanguage language =
        StringSystem::Strings ? StringSystem::Strings->CurrentLanguage() : DeviceLanguage::Unknown;
    if (const std::optional<TmpFontAssetLinkSafe> fallback = FontManagerConfig::Instance()->GetFallbackFont(language))
        fallbacks.push_back(fallback->Config());
    Log::Info("[FontManager]: After setup fonts");
}

} // namespace corvane
