/*
 * Reads the global list of fall-back fonts at three points: after a boot, after a second set-up on
 * a padded list, and after a change of language.
 */
#include "engine/text/font.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/windows/font_manager.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

std::vector<std::string> Faces() {
    std::vector<std::string> faces;
    // The list is read anew on each call, and an empty entry becomes "none", so a font that is
    // absent shows in the comparison.
    for (const Ptr<Font>& font : Font::GlobalFallbacks())
        faces.push_back(font ? font->Face : "none");
    return faces;
}

TEST(Fonts, TheLanguageOfThePlayerBringsItsFallBackAndAChangeClearsTheGlyphs) {
    ClientDriver client;
    client.Boot();
    EXPECT_EQ(Faces(), std::vector<std::string>({"Inter-Regular", "Inter-Regular"}));
    EXPECT_FALSE(client.Lines.Has("[FontManager]: Before clear fonts"));

    // Only the first entry stays, whatever was added.
    Font::GlobalFallbacks().push_back(Make<Font>("Play-Regular"));
    Font::GlobalFallbacks().push_back(Make<Font>("Play-Regular"));
    FontManager::SetupFonts();
    EXPECT_EQ(Faces(), std::vector<std::string>({"Inter-Regular", "Inter-Regular"}));

    // The change brings a restart, so the list is compared only after that.
    Settings::Instance()->SetSelectedLanguage(DeviceLanguage::Russian);
    client.WaitForRestart();
    EXPECT_EQ(Faces(), std::vector<std::string>({"Inter-Regular", "NotoSans-Regular"}));
    EXPECT_TRUE(client.Lines.Has("[FontManager]: After clear fonts"));
}

} // namespace
} // namespace corvane
