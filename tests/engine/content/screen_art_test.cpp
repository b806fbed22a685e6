#include "engine/assets/asset_paths.h"
#include "engine/assets/pages_one_a_frame.h"
#include "engine/content/probes.h"
#include "engine/graphics/drawn_textures.h"

#include <chrono>
#include <functional>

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
    {"ui/screens/bank/bank_window.yaml", "FieldProbe: {Art: coin}"},
    {"ui/screens/hall/mural.svg", SquareSvg(24, "gray")},
};

uint32_t IdOf(std::string_view path) {
    return AssetPaths::MakeId(path);
}

struct ScreenArtTest : testing::Test {
    ScreenArtTest() {
        driver.Compile(Screens);
        driver.Load<SceneObject>("shop_window");
        driver.Load<SceneObject>("mail_window");
        driver.Load<SceneObject>("bank_window");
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

// A screen holds the pages that it draws beyond its template: a picture that a config names, and the pages of the
// sub-scene that it shows. Once it shows another sub-scene, the page of the one shown before, held in this opening or
// read ahead from its last, is no longer part of what it reaches; the picture's stays.
TEST_F(ScreenArtTest, AScreenThatShowsAnotherSubSceneReachesThePageOfTheOneBeforeNoMore) {
    const uint32_t bank = IdOf("Assets/Bundles/ui/screens/bank/bank_window.template");
    const Ptr<Texture> hall = driver.Load<Sprite>("mural")->Atlas;
    {
        ScreenArt::Hold window = library.HoldScreenArt(bank);
        ScreenArt::Hold picture = library.HoldFor(bank, shop);
        ScreenArt::Hold first = library.HoldFor(bank, hall);
        EXPECT_THAT(library.ShowsSubScene(bank, {hall}), testing::IsEmpty());
        library.ClosedScreen(bank);
    }
    ScreenArt::Hold window = library.HoldScreenArt(bank);
    ASSERT_EQ(art.HoldsOf(*hall), 1) << "read ahead from the last opening";
    ScreenArt::Hold second = library.HoldFor(bank, mail);
    EXPECT_THAT(library.ShowsSubScene(bank, {mail}), testing::ElementsAre(hall));
    EXPECT_THAT(library.ShowsSubScene(bank, {mail}), testing::IsEmpty()) << "let go of once";
    window.LetGoOf({hall});
    EXPECT_EQ(art.HoldsOf(*hall), 0);
    EXPECT_EQ(art.HoldsOf(*shop), 1) << "the picture is no sub-scene's";
    EXPECT_THAT(window.Pages(), testing::Not(testing::Contains(hall)));

    window.Release();
    second.Release();
    library.ClosedScreen(bank);
    const ScreenArt::Hold next = library.HoldScreenArt(bank);
    EXPECT_EQ(art.HoldsOf(*hall), 0);
    EXPECT_EQ(art.HoldsOf(*mail), 1);
}

// One page larger than the whole room goes as its last screen closes, rather than pushing out every smaller one kept
// before it and then going too.
TEST_F(ScreenArtTest, APageLargerThanTheRoomGoesAsItsScreenClosesAndPushesOutNone) {
    const Ptr<Texture> hall = driver.Load<Sprite>("mural")->Atlas;
    ASSERT_GT(hall->DisplayBytes(), mail->DisplayBytes() + shop->DisplayBytes());
    art.KeptBytes = mail->DisplayBytes() + shop->DisplayBytes();
    ScreenArt::Hold letter = art.Take({mail});
    ScreenArt::Hold banner = art.Take({shop});
    ScreenArt::Hold mural = art.Take({hall});
    letter.Release();
    banner.Release();
    mural.Release();
    EXPECT_FALSE(hall->IsResident());
    EXPECT_TRUE(mail->IsResident() && shop->IsResident());
    EXPECT_EQ(art.UnheldBytes(), art.KeptBytes);
}

// While a large page is on the display, the pages kept for closed screens take only what is left beside it of
// ShownBytes, the one let go of longest ago going first: as a screen takes it, and before it is made for a screen on
// its way, which keeps those that it is to take. Once it has gone the room is whole again.
TEST_F(ScreenArtTest, BesideALargePageTheKeptOnesTakeOnlyWhatIsLeftOfTheShownBytes) {
    const Ptr<Texture> hall = driver.Load<Sprite>("mural")->Atlas;
    art.LetGoOfUnheld();
    ASSERT_EQ(mail->DisplayBytes(), shop->DisplayBytes());
    art.KeptBytes = mail->DisplayBytes() + shop->DisplayBytes();
    art.ShownBytes = hall->DisplayBytes() + shop->DisplayBytes();
    art.Take({mail}).Release();
    art.Take({shop}).Release();
    ASSERT_TRUE(mail->IsResident() && shop->IsResident());

    ScreenArt::Hold board = art.Take({hall});
    EXPECT_FALSE(mail->IsResident()) << "kept beside the large page";
    EXPECT_TRUE(shop->IsResident());
    EXPECT_EQ(art.UnheldBytes(), shop->DisplayBytes());
    board.Release();
    EXPECT_FALSE(hall->IsResident()) << "larger than the room";

    art.Take({mail}).Release();
    EXPECT_TRUE(mail->IsResident() && shop->IsResident()) << "the room is whole again";
    // On its way, the hall reaches the mail's page too.
    art.MakeRoomFor({hall, mail});
    EXPECT_FALSE(shop->IsResident()) << "kept beside the large page on its way";
    EXPECT_TRUE(mail->IsResident()) << "let go of just before its screen takes it";
    EXPECT_FALSE(hall->IsResident()) << "made by its screen, not by the room";
}

// A shared page goes once a scene has loaded and played its first frames, on its first visit too, unless that scene's
// loading reached it, the frames since its play began drew it, or the scene drew it on an earlier visit; such a page,
// let go of before, is given back to be read again before the scene plays.
TEST_F(ScreenArtTest, ASceneKeepsTheSharedPagesThatItReachesOrDrewBefore) {
    SharedArt& shared = library.Shared();
    const Ptr<Texture> coin = driver.Load<Sprite>("coin")->Atlas;
    const Ptr<Texture> kit = driver.Load<Sprite>("pad")->Atlas;
    ASSERT_NE(coin, kit);
    EXPECT_THAT(shared.Pages(), testing::IsSupersetOf({coin, kit}));
    EXPECT_THAT(shared.Pages(), testing::Not(testing::Contains(shop)));
    DrawnTextures::Clear();

    // The lobby draws the kit. A battle's first visit, whose loading reached the coin, lets the kit go once it has
    // played, not as it loads.
    DrawnTextures::Note(kit.Get());
    shared.EndScene("lobby", art);
    EXPECT_THAT(shared.Settle("battle", {coin}, false), testing::IsEmpty());
    EXPECT_TRUE(kit->IsResident());
    EXPECT_THAT(shared.Settle("battle", {coin}, true), testing::IsEmpty());
    EXPECT_FALSE(kit->IsResident());
    EXPECT_TRUE(coin->IsResident());

    // It drew the coin. Back in the lobby, the kit is read again as it loads, and the coin goes once it has played.
    DrawnTextures::Note(coin.Get());
    shared.EndScene("battle", art);
    EXPECT_THAT(shared.Settle("lobby", {}, false), testing::ElementsAre(kit));
    EXPECT_TRUE(kit->MakeResident());
    EXPECT_TRUE(coin->IsResident());
    EXPECT_THAT(shared.Settle("lobby", {}, true), testing::IsEmpty());
    EXPECT_FALSE(coin->IsResident());
    EXPECT_FALSE(coin->HasPixels());
    EXPECT_TRUE(kit->IsResident());

    // The next battle reads the coin again as it loads, though its loading reaches nothing, and lets the kit go.
    shared.EndScene("lobby", art);
    EXPECT_THAT(shared.Settle("battle", {}, false), testing::ElementsAre(coin));
    EXPECT_TRUE(coin->MakeResident());
    const Rect region = driver.Load<Sprite>("coin")->Region;
    EXPECT_EQ(coin->GetPixel(static_cast<int>(region.x) + 2, static_cast<int>(region.y) + 2), Color32(0, 255, 0))
        << "read again as it was";
    EXPECT_THAT(shared.Settle("battle", {}, true), testing::IsEmpty());
    EXPECT_FALSE(kit->IsResident());

    // What a scene's loading reaches is read again and stays; so does what the frames since its play began drew.
    shared.EndScene("battle", art);
    EXPECT_THAT(shared.Settle("lobby", {coin}, false), testing::ElementsAre(kit));
    EXPECT_TRUE(kit->MakeResident());
    EXPECT_THAT(shared.Settle("lobby", {coin}, true), testing::IsEmpty());
    EXPECT_TRUE(coin->IsResident());
    shared.EndScene("lobby", art);
    DrawnTextures::Note(kit.Get());
    EXPECT_THAT(shared.Settle("battle", {}, true), testing::IsEmpty());
    EXPECT_TRUE(kit->IsResident());

    // Screens' pages are no scene's: Settle leaves them, and the change of scene lets them go as before, but no shared
    // page.
    EXPECT_TRUE(shop->IsResident());
    art.LetGoOfUnheld();
    EXPECT_FALSE(shop->IsResident());
    EXPECT_TRUE(coin->IsResident());
}

// A screen's page that a scene drew while no screen held it is read again as that scene loads next time. One that a
// screen held is its screen's to read as it is asked for: read with the scene, it would stay decoded under whatever
// other screen the scene opens first.
TEST_F(ScreenArtTest, AScreensPageThatASceneDrewIsReadAgainAsItLoads) {
    SharedArt& shared = library.Shared();
    DrawnTextures::Clear();
    DrawnTextures::Note(shop.Get());
    shared.EndScene("battle", art);
    art.LetGoOfUnheld();
    ASSERT_FALSE(shop->IsResident());
    EXPECT_THAT(shared.Settle("battle", {}, false), testing::ElementsAre(shop));
    EXPECT_THAT(shared.Settle("battle", {}, true), testing::ElementsAre(shop)) << "no scene lets it go";
    EXPECT_THAT(shared.Settle("lobby", {}, false), testing::IsEmpty());

    {
        const ScreenArt::Hold mailWindow =
            library.HoldScreenArt(IdOf("Assets/Bundles/ui/screens/mail/mail_window.template"));
        DrawnTextures::Clear();
        DrawnTextures::Note(mail.Get());
    }
    shared.EndScene("lobby", art);
    art.LetGoOfUnheld();
    ASSERT_FALSE(mail->IsResident());
    EXPECT_THAT(shared.Settle("lobby", {}, false), testing::IsEmpty()) << "the mail window reads it as it opens";
    EXPECT_FALSE(mail->HasPixels());
}

// As the scene before has gone, a scene visited before lets go of the shared pages that it neither drew nor reached on
// its visits, by their paths (a page that nothing held in between is read anew), but those kept for the loading screen;
// one left before all of its files were read, whose reach is not known, and one never visited let go of nothing.
TEST_F(ScreenArtTest, ASceneVisitedBeforeLetsGoOfTheSceneBeforesPagesBeforeItLoads) {
    SharedArt& shared = library.Shared();
    const Ptr<Texture> coin = driver.Load<Sprite>("coin")->Atlas;
    const Ptr<Texture> kit = driver.Load<Sprite>("pad")->Atlas;
    const struct {
        const char* Scene;
        bool Visited;
        std::vector<std::string> Reached; // As it ended last.
        bool Whole;
        bool DrewKit;
        std::vector<Ptr<Texture>> Kept;
        bool CoinGoes;
        bool KitGoes;
    } cases[] = {
        {"neither drawn nor reached", true, {}, true, false, {}, true, true},
        {"the coin's page reached", true, {coin->Path()}, true, false, {}, false, true},
        {"the kit drawn", true, {}, true, true, {}, true, false},
        {"the kit kept for the loading screen", true, {}, true, false, {kit}, true, false},
        {"its reach unknown", true, {}, false, false, {}, false, false},
        {"never visited", false, {}, true, false, {}, false, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(coin->MakeResident() && kit->MakeResident());
        DrawnTextures::Clear();
        if (c.DrewKit)
            DrawnTextures::Note(kit.Get());
        if (c.Visited)
            shared.EndScene(c.Scene, art);
        // Noted as the pages read anew would be: the same paths, other textures.
        std::vector<Ptr<Texture>> reached;
        for (const std::string& path : c.Reached) {
            const Ptr<Texture> same = Make<Texture>(1, 1);
            same->SetSource(IdOf(path), path);
            reached.push_back(same);
        }
        shared.NoteReached(c.Scene, reached, c.Whole);
        shared.LetGoBefore(c.Scene, c.Kept);
        EXPECT_EQ(!coin->IsResident(), c.CoinGoes) << c.Scene;
        EXPECT_EQ(!kit->IsResident(), c.KitGoes) << c.Scene;
    }
}

// As the loading screen goes, its pages go with it, but those that the scene reached, drew on an earlier visit or has
// drawn since; no other page goes.
TEST_F(ScreenArtTest, TheLoadingScreensPagesGoButThoseThatTheSceneWants) {
    SharedArt& shared = library.Shared();
    const Ptr<Texture> coin = driver.Load<Sprite>("coin")->Atlas; // The loading screen's.
    const Ptr<Texture> kit = driver.Load<Sprite>("pad")->Atlas;   // No part of it.
    const struct {
        const char* Scene;
        bool Reached;
        bool DrewBefore;
        bool DrawnSince;
        bool CoinGoes;
    } cases[] = {
        {"neither reached nor drawn", false, false, false, true},
        {"reached", true, false, false, false},
        {"drawn on an earlier visit", false, true, false, false},
        {"drawn since the loading screen went", false, false, true, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(coin->MakeResident() && kit->MakeResident());
        DrawnTextures::Clear();
        if (c.DrewBefore) {
            DrawnTextures::Note(coin.Get());
            shared.EndScene(c.Scene, art);
        }
        if (c.DrawnSince)
            DrawnTextures::Note(coin.Get());
        shared.LetGoOfLoadingScreen(c.Scene, {coin},
                                    c.Reached ? std::vector<Ptr<Texture>>{coin} : std::vector<Ptr<Texture>>{});
        EXPECT_EQ(!coin->IsResident(), c.CoinGoes) << c.Scene;
        EXPECT_TRUE(kit->IsResident()) << c.Scene;
    }
}

// A screen whose template reaches a shared page that has gone makes it resident and holds it: while the screen is open,
// none of the scene's steps lets go of it, though no frame has drawn it (a part of the screen not shown yet), so that
// the screen never draws it after it has gone. Once the screen has closed, the scene lets go of it as before.
TEST_F(ScreenArtTest, AnOpenScreensSharedPagesStayThroughEveryStepOfTheScene) {
    SharedArt& shared = library.Shared();
    const Ptr<Texture> coin = driver.Load<Sprite>("coin")->Atlas;
    const struct {
        const char* Step;
        std::function<void()> LetGo;
    } steps[] = {
        {"a scene's settling", [&] { shared.Settle("lobby", {}, true); }},
        {"the scene before's going", [&] { shared.LetGoBefore("lobby", {}); }},
        {"the loading screen's going", [&] { shared.LetGoOfLoadingScreen("lobby", {coin}, {}); }},
    };
    for (const auto& [step, letGo] : steps) {
        DrawnTextures::Clear();
        shared.EndScene("lobby", art);
        shared.NoteReached("lobby", {});
        letGo();
        ASSERT_FALSE(coin->IsResident()) << step;

        ScreenArt::Hold bank = library.HoldScreenArt(IdOf("Assets/Bundles/ui/screens/bank/bank_window.template"));
        EXPECT_TRUE(coin->IsResident()) << step;
        EXPECT_THAT(bank.Pages(), testing::ElementsAre(coin)) << step;
        EXPECT_EQ(art.HoldsOf(*coin), 1) << step;
        EXPECT_EQ(art.UnheldBytes(), 0) << step << ": the room for closed screens' pages keeps no shared one";
        letGo();
        EXPECT_TRUE(coin->IsResident()) << step << " while the bank is open";

        bank.Release();
        EXPECT_EQ(art.HoldsOf(*coin), 0) << step;
        EXPECT_TRUE(coin->IsResident()) << step << ": the room does not let go of a shared page";
        letGo();
        EXPECT_FALSE(coin->IsResident()) << step << " once the bank has closed";
    }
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

// The pages read ahead for a screen on its way are made one a frame, however often a frame asks the wait: while its
// condition holds (a transition coming up) as their bytes come in, after it the rest, and the wait ends in the frame
// after the last, which makes none.
TEST_F(ScreenArtTest, PagesReadAheadAreMadeOneAFrameAndTheWaitEndsInAFrameThatMakesNone) {
    art.LetGoOfUnheld();
    ASSERT_FALSE(shop->IsResident() || mail->IsResident());
    const std::vector<Ptr<Texture>> ahead =
        library.ReadScreenArtAhead(IdOf("Assets/Bundles/ui/screens/shop/shop_window.template"));
    ASSERT_THAT(ahead, testing::UnorderedElementsAre(shop, mail));
    bool coming = true;
    const Ptr<PagesOneAFrame> wait = Make<PagesOneAFrame>(&library, ahead, [&] { return coming; });
    const auto resident = [&] {
        return std::ranges::count_if(ahead, [](const auto& page) { return page->IsResident(); });
    };

    // The bytes come in on threads: a busy machine may take more frames than an idle one for them.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 0; std::chrono::steady_clock::now() < patience && resident() < 2; ++frame) {
        const auto before = resident();
        EXPECT_TRUE(wait->KeepWaiting());
        EXPECT_TRUE(wait->KeepWaiting());
        EXPECT_LE(resident() - before, 1) << "in frame " << frame;
        driver.Step();
    }
    EXPECT_EQ(resident(), 2) << "the pages are made while the transition comes up";
    EXPECT_TRUE(wait->KeepWaiting()) << "the wait lasts as long as the transition";
    coming = false;
    EXPECT_FALSE(wait->KeepWaiting());
    EXPECT_EQ(wait->Made(), 2);
    EXPECT_EQ(Banner(), Color32(255, 0, 0));
}

// Once no transition stands before the screen, a page is made in each frame whether or not its bytes are in yet.
TEST_F(ScreenArtTest, WithNothingBeforeItAPageReadAheadIsMadeInEachFrame) {
    art.LetGoOfUnheld();
    const Ptr<PagesOneAFrame> wait = Make<PagesOneAFrame>(
        &library, library.ReadScreenArtAhead(IdOf("Assets/Bundles/ui/screens/shop/shop_window.template")));
    for (int made = 1; made <= 2; ++made) {
        EXPECT_TRUE(wait->KeepWaiting());
        EXPECT_TRUE(wait->KeepWaiting());
        EXPECT_EQ(wait->Made(), made);
        driver.Step();
    }
    EXPECT_FALSE(wait->KeepWaiting());
    EXPECT_TRUE(shop->IsResident() && mail->IsResident());
}

} // namespace
} // namespace corvane
