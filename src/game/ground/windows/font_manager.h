#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/foundation/device/device_language.h"

namespace corvane {

class IAssetManager;

// The fonts are ready once this has started.
class IFontManager : public IManager {};

struct FontLanguageItem {
    DeviceLanguage Language = DeviceLanguage::Afrikaans;
    TmpFontAssetLinkSafe FallbackFont;

    static void Describe(Fields<FontLanguageItem>& f);
};

// Which font each language falls back on, and which fonts lose their glyphs after a change of language.
class FontManagerConfig final : public ManagerConfig<FontManagerConfig> {
public:
    std::optional<std::vector<std::optional<FontLanguageItem>>> LanguageFontParams;
    std::optional<std::vector<TmpFontAssetLinkSafe>> ClearFonts;

    static void Describe(Fields<FontManagerConfig>& f);

    // Of the first item for the language; none without one.
    std::optional<TmpFontAssetLinkSafe> GetFallbackFont(DeviceLanguage language) const;
};

// Puts the fall-back font of the player's language into the text renderer's global list, once the bundle "common"
// that holds the fonts is open. After a change of language it first gives back the glyphs drawn so far.
class FontManager final : public Object, public IFontManager {
public:
    explicit FontManager(bool clearFontAtlases) : _clearFontAtlases(clearFontAtlases) {}

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override {}

    static void ClearFontAtlases();
    static void SetupFonts();

private:
    Ref<IAssetManager> _assetManager;
    bool _clearFontAtlases;
};

} // namespace corvane
