#include "engine/assets/asset_paths.h"
#include "engine/content/probes.h"

namespace corvane {
namespace {

// Two screens' own art, a picture of one of them that asks for the shared kit, and one that many screens share. The
// shop's window reaches the mail's row through a reference, and with it the mail's page.
const TestContent::Sources Screens = {
    {"ui/screens/shop/shop_window.yaml", "FieldProbe: {Art: banner, Peer: row}"},
    {"ui/screens/shop/banner.svg", SquareSvg(8, "red")},
    {"ui/screens/shop/pad.svg", SquareSvg(8, "red", "data-atlas='kit'")},
    {"ui/screens/mail/mail_window.yaml", "FieldProbe: {Art: letter}"},
    {"ui/screens/mail/row.yaml", "FieldProbe: {Art: letter}"},
    {"ui/screens/mail/letter.svg", SquareSvg(8, "blue")},
    {"ui/items/coin.svg", SquareSvg(8, "lime")},
};

uint32_t IdOf(std::string_view path) {
    return AssetPaths::MakeId(path);
}

struct ScreenArtTest : testing::Test {
    ScreenArtTest() {
        driver.Compile(Screens);
        driver.Load<SceneObject>("shop_window");
        driver.Load<SceneObject>("mail_window");
        shop = driver.Load<Sprite>("banner")->Atlas;
        mail = driver.Load<Sprite>("letter")->Atlas;
    }
    Color32 Banner() const {
        const Ptr<Sprite> banner = driver.Load<Sprite>("banner");
        return banner->Atlas->GetPixel(static_cast<int>(banner->Region.x) + 2, static_cast<int>(banner->Region.y) + 2);
    }

    mutable Driver driver;
    AssetLibrary& library = AssetLibrary::Current();
    ScreenArt& art = library.Art();
    Ptr<Texture> shop;
    Ptr<Texture> mail;
};

TEST_F(ScreenArtTest, AScreensPicturesGoOntoAPageOfItsOwnThatFitsThem) {
    const struct {
        const char* Picture;
        const char* Page;
        bool WithScreens;
    } expected[] = {
        {"banner", "Assets/Bundles/ui/screens/shop-0.atlas", true},
        {"letter", "Assets/Bundles/ui/screens/mail-0.atlas", true},
        {"pad", "Assets/Bundles/ui/kit-0.atlas", false},
        {"coin", "Assets/Bundles/ui/main-0.atlas", false},
    };
    for (const auto& [picture, page, withScreens] : expected) {
        const Ptr<Texture> atlas = driver.Load<Sprite>(picture)->Atlas;
        EXPECT_EQ(atlas->Path(), page) << picture;
        EXPECT_EQ(atlas->LoadedWithScreens, withScreens) << picture;
    }
    EXPECT_LE(std::max(shop->Width(), shop->Height()), 32) << "a page is as large as what it holds";
}

TEST_F(ScreenArtTest, AScreenHoldsThePagesThatItsTemplateReaches) {
    const auto pages = library.ScreenPagesOf(IdOf("Assets/Bundles/ui/screens/shop/shop_window.template"));
    EXPECT_THAT(pages, testing::UnorderedElementsAre(shop, mail));

    ScreenArt::Hold shopWindow = library.HoldScreenArt(IdOf("Assets/Bundles/ui/screens/shop/shop_window.template"));
    ScreenArt::Hold mailWindow = library.HoldScreenArt(IdOf("Assets/Bundles/ui/screens/mail/mail_window.template"));
    EXPECT_EQ(art.HoldsOf(*mail), 2);
    art.LetGoOfUnheld();
    EXPECT_TRUE(shop->IsResident() && mail->IsResident());

    // Let go of by its last screen, a page stays while the kept pages fit their budget, until the scene changes.
    shopWindow.Release();
    EXPECT_EQ(art.HoldsOf(*shop), 0);
    EXPECT_TRUE(shop->IsResident());
    EXPECT_EQ(art.UnheldBytes(), shop->DisplayBytes());
    const uint32_t uploaded = shop->Generation();
    library.UnloadUnused();
    driver.Step();
    EXPECT_FALSE(shop->IsResident());
    EXPECT_NE(shop->Generation(), uploaded) << "a display's copy of it is made anew";
    EXPECT_FALSE(shop->HasPixels());
    EXPECT_TRUE(mail->IsResident()) << "the mail window still holds it";
    EXPECT_TRUE(driver.Load<Sprite>("coin")->Atlas->IsResident()) << "shared pages are no screen's";

    // Asked for again, the screen reads its page back, as it was.
    shopWindow = library.HoldScreenArt(IdOf("Assets/Bundles/ui/screens/shop/shop_window.template"));
    EXPECT_TRUE(shop->IsResident());
    EXPECT_EQ(Banner(), Color32(255, 0, 0));
}

TEST_F(ScreenArtTest, PastTheBudgetThePageLetGoOfLongestAgoGoesFirst) {
    art.KeptBytes = mail->DisplayBytes();
    ScreenArt::Hold first = art.Take({shop});
    ScreenArt::Hold second = art.Take({mail});
    first.Release();
    EXPECT_TRUE(shop->IsResident());
    second.Release();
    EXPECT_FALSE(shop->IsResident());
    EXPECT_TRUE(mail->IsResident());

    // A page that is drawn while nothing holds it is read again by the display, which pays for it in that frame.
    EXPECT_TRUE(shop->MakeResident());
    EXPECT_EQ(Banner(), Color32(255, 0, 0));
}

TEST_F(ScreenArtTest, APageWhoseBundleHasClosedStaysLetGoOf) {
    art.LetGoOfUnheld();
    ASSERT_FALSE(shop->IsResident());
    for (const Ptr<AssetBundle>& bundle : std::vector(library.Bundles()))
        if (bundle->Name() == "ui")
            bundle->Unload();
    driver.ExpectLog("its bundle is closed");
    EXPECT_FALSE(shop->MakeResident());
    EXPECT_FALSE(shop->HasPixels());
}

} // namespace
} // namespace corvane
