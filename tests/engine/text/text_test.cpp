/*
 * Checks text from shaping and line breaking to the mesh that is drawn, including rich-text tags,
 * the glyph atlas and bad input. Most tests go through Laid, which sets a text and arranges it in
 * a box at the origin, and then ask the layout or the mesh built from it. Expectations compare
 * widths and positions with one another or with the box, so they hold for whichever font is found.
 * Log captures show that a fault is reported once, or that no font was lacking.
 */
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TextLayout Laid(std::string_view text, Vector2 box, const TextStyle& style = {.Align = Alignment::TopLeft}) {
    TextLayout layout;
    layout.SetText(text, style);
    layout.Arrange({{}, box});
    return layout;
}

float WidthOf(std::string_view text, const TextStyle& style = {}) {
    // The box is empty, so the width can't have come from it.
    return Laid(text, {}, style).Measure().x;
}

TEST(TextTest, ScriptsAreShapedWrappedAndFitted) {
    // One of these sentences has no spaces, so looking for spaces is not enough to wrap it.
    for (const char* text : {"The fleet is ready to leave the hangar", "Флот готов покинуть ангар прямо сейчас",
                             "艦隊は格納庫を出る準備ができています。", "الأسطول جاهز لمغادرة الحظيرة الآن يا قائد"}) {
        SCOPED_TRACE(text);
        const LogCapture log;
        const TextLayout wrapped = Laid(text, {130, 500});
        EXPECT_GT(wrapped.Lines().size(), 1u);
        EXPECT_LE(wrapped.Extent().width, 130);
        // The first line begins with the text itself and not at a break, so it is left out.
        for (const TextLayout::Line& line : wrapped.Lines().subspan(1))
            EXPECT_TRUE(wrapped.Shaped().MayBreakBefore(line.Begin));

        const TextLayout fitted = Laid(text, {130, 50}, {.Size = 30, .MinSize = 6});
        EXPECT_TRUE(fitted.Fits());
        EXPECT_LE(fitted.Extent().height, 50.01f);
        // One unit above the size that was chosen must no longer fit, which shows that the search
        // did not stop too low. With a scale of 0.5, for example, 15 fits and 16 must not.
        EXPECT_FALSE(Laid(text, {130, 50}, {.Size = 30 * fitted.Scale() + 1}).Fits());
        EXPECT_FALSE(log.Has("No font has"));
    }
}

TEST(TextTest, ArabicJoinsAndRunsLeftwardAroundNumbers) {
    // The glyphs of a run lie from left to right, so the first letter of a leftward run is at the
    // back.
    const auto firstGlyph = [](const TextLayout& text) { return text.Shaped().GlyphsOf(text.Shaped()[0]).back().Id; };
    // The same letter needs another shape once a second one joins it.
    EXPECT_NE(firstGlyph(Laid("س", {99, 99})), firstGlyph(Laid("سل", {99, 99})));

    const TextLayout mixed = Laid("سل 12", {200, 50});
    // Letters 0 and 1 run leftward and the number stands to their left, but its digits, 3 and 4,
    // still run rightward.
    EXPECT_GT(mixed.LeftOf(0), mixed.LeftOf(1));
    EXPECT_GT(mixed.LeftOf(1), mixed.LeftOf(4));
    EXPECT_LT(mixed.LeftOf(3), mixed.LeftOf(4));
}

TEST(TextTest, WhatDoesNotFitEndsInAnEllipsis) {
    for (const bool wrap : {false, true}) {
        const TextLayout text =
            Laid("A rather long name of a ship", {100, 24}, {.Wrap = wrap, .Overflow = TextOverflow::Ellipsis});
        ASSERT_EQ(text.Lines().size(), 1u);
        EXPECT_TRUE(text.Lines()[0].Ellipsis);
        EXPECT_LE(text.Lines()[0].Width, 100);
        // The lower limit catches a cut that throws away far more than it has to.
        EXPECT_GT(text.Lines()[0].Width, 60);
    }
}

TEST(TextTest, TagsAreReadAndAnythingElseStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a<i>b</b>c</i>", "abc"},      {"a<br>b", "a\nb"},
        {"1 < 2 <3> <b", "1 < 2 <3> <b"},  {"<color=nonsense>a", "<color=nonsense>a"},
        {"<noparse><b></noparse>", "<b>"}, {"<size=9><sprite=7 tint=1></size>5", "5"},
    };
    for (const auto& [source, shown] : cases)
        EXPECT_EQ(RichText::Strip(source), shown);

    // Each spelling comes to 34 if the default size is 17: 34 itself, twice 17, and 17 + 17.
    for (const char* doubled : {"<size=34>Hull</size>", "<size=200%>Hull</size>", "<size=+17>Hull</size>"})
        EXPECT_NEAR(WidthOf(doubled), 2 * WidthOf("Hull"), 0.01f) << doubled;
    EXPECT_GT(WidthOf("<b>Hull</b>"), WidthOf("Hull"));

    const TextLayout linked = Laid("Read <link=\"terms\">this</link>", {300, 30});
    // Characters are counted as shown, without tags: 6 is the h of "this", inside the link, and 1
    // lies before it.
    EXPECT_EQ(linked.LinkAt(linked.CharacterRect(6).Center()), "terms");
    EXPECT_EQ(linked.LinkAt(linked.CharacterRect(1).Center()), "");
}

TEST(TextTest, MeshHasColouredGlyphsAndInlineIcons) {
    const Ptr<IconSheet> icons = Make<IconSheet>();
    icons->Sprites.push_back(Make<Sprite>(Make<Texture>(8, 8)));
    GraphicMesh mesh;
    AddTextMesh(mesh, Laid("<color=#ff0000>l</color> <sprite=0>", {99, 99}, {.Icons = icons}), Color::Blue);

    // The letter and the icon take four vertices each, and the space takes none.
    ASSERT_EQ(mesh.Vertices.size(), 8u);
    EXPECT_EQ(mesh.Vertices[0].Tint, Color32(255, 0, 0));
    // The icon keeps its own colours: neither the mesh's blue nor the red of the tag before it may
    // tint it.
    EXPECT_EQ(mesh.Vertices[4].Tint, Color32(255, 255, 255));
    EXPECT_EQ(mesh.Surfaces[mesh.Vertices[4].Surface].Picture, icons->Sprites[0]->Atlas);

    const Texture& page = *mesh.Surfaces[mesh.Vertices[0].Surface].Picture;
    const auto valueAt = [&](Vector2 uv) {
        return page
            .Pixels()[static_cast<int>(uv.y * page.Height()) * page.Width() + static_cast<int>(uv.x * page.Width())];
    };
    // Corners 0 and 2 are opposite, so halfway between them is the middle of the letter's upright
    // stroke. Corner 3 lies in the empty margin.
    EXPECT_GT(valueAt((mesh.Vertices[0].Uv + mesh.Vertices[2].Uv) / 2), 128);
    EXPECT_LT(valueAt(mesh.Vertices[3].Uv), 16);
}

TEST(TextTest, GlyphsAreMadeAheadAFewACallInTheFacesDrawnSoFar) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    // The atlas is shared by the whole process, so glyphs made by earlier tests would upset the
    // counts below.
    atlas.Clear();
    const std::u32string letters = U"xyz";
    EXPECT_EQ(atlas.MakeAhead(letters, 8), 0u) << "no face has drawn a glyph yet";
    GraphicMesh mesh;
    AddTextMesh(mesh, Laid("x", {99, 99}), Color::White);
    // Drawing x has made that glyph and brought its face into use, so the one glyph allowed here
    // is y, which leaves z for the next call.
    EXPECT_EQ(atlas.MakeAhead(letters, 1), 1u);
    EXPECT_EQ(atlas.MakeAhead(letters, 8), 1u) << "x and y are made already";
    EXPECT_EQ(atlas.MakeAhead(letters, 8), 0u);

    GraphicMesh made;
    AddTextMesh(made, Laid("zy", {99, 99}), Color::White);
    ASSERT_EQ(made.Vertices.size(), 8u);
    EXPECT_EQ(made.Surfaces[made.Vertices[0].Surface].Picture, mesh.Surfaces[mesh.Vertices[0].Surface].Picture)
        << "on the page that was being filled";
}

TEST(TextTest, FaultsAreSurvivedAndLoggedOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"bad \xC3\x28\xFF", "Invalid UTF-8"}, {"stray</b>", "Unbalanced"},    {"<b>open", "Unbalanced"},
        {"\U000E1234x\U0010FFFD", "U+10FFFD"}, {"<sprite=99>", "the icon 99"},
    };
    for (const auto& [text, message] : cases) {
        const LogCapture log;
        GraphicMesh mesh;
        // Each box lays the text out afresh, an empty and a negative one included, yet the three
        // rounds together may log the message just once.
        for (const Vector2 box : {Vector2{200, 50}, Vector2{}, Vector2{-5, -5}})
            AddTextMesh(mesh, Laid(text, box, {.MinSize = 8, .Overflow = TextOverflow::Ellipsis}), Color::White);
        EXPECT_EQ(log.Count(message), 1) << message;
    }
    const LogCapture log;
    // A font that is not installed must still give text some width, through another face.
    EXPECT_GT(WidthOf("Hull", {.Font = Make<Font>("NoSuchFace")}), 0);
    EXPECT_EQ(log.Count("NoSuchFace is not installed"), 1);
}

} // namespace
} // namespace corvane
