/*
 * Compiles small sources given as text through a Driver and checks what loads from the result:
 * sprites and textures from SVGs, sound clips and meshes from YAML, and texts and videos. Such a
 * test calls Compile first, then loads assets by bare file name or reads them through the asset
 * library and its package folder. Two tests call AtlasLayout::Pack directly with lists of sizes,
 * so they check spacing and page size without drawing a picture. The last one points the process's
 * TMPDIR elsewhere while it compiles and puts it back before its checks.
 */
#include "base/files.h"
#include "base/format.h"
#include "content_compiler/art/atlas_packer.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/probes.h"
#include "engine/graphics/mesh.h"

#include <unistd.h>

#include <cstdlib>
#include <numbers>

namespace corvane {
namespace {

TEST(ContentImporters, SvgsBecomeUprightSpritesOnAPaddedAtlas) {
    Driver driver;
    driver.Compile({{"look.constants.yaml", "accent: '#00FF00'"},
                    {"ui/flag.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20" data-pivot="0 1"
                        data-border="1 2 3 4"><rect width="10" height="10" fill="red" opacity="0.5"/></svg>)"},
                    {"ui/tile.svg", SquareSvg(4, "${accent}")},
                    {"ui/stars.svg", SquareSvg(8, "blue", "data-texture='repeat' data-scale='1'")}});
    const Ptr<Sprite> flag = driver.Load<Sprite>("flag");
    const Ptr<Sprite> tile = driver.Load<Sprite>("tile");
    // Offsets count from the sprite's corner within the shared page, so negative ones read the rim
    // around the picture.
    const auto pixel = [](const Ptr<Sprite>& sprite, int x, int y) {
        return sprite->Atlas->GetPixel(static_cast<int>(sprite->Region.x) + x, static_cast<int>(sprite->Region.y) + y);
    };
    EXPECT_EQ(flag->Atlas, tile->Atlas);
    // The flag is drawn at two pixels to a unit: its 10 by 20 view becomes 20 by 40 pixels and its
    // border of 1 2 3 4 becomes 2 4 6 8. Its size in the scene is a hundredth of the view,
    // whatever the pixel count.
    EXPECT_EQ(flag->Size(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(flag->Pivot, Vector2(0, 1));
    EXPECT_EQ(flag->Border, (SpriteBorder{2, 4, 6, 8}));
    // Rows count from the bottom. The rect fills the upper half, rows 20 to 39, so row 30 is red
    // at half opacity (0.5 * 255 is about 128) and row 19 is the first clear one below it.
    EXPECT_EQ(pixel(flag, 5, 30).r, 255);
    EXPECT_NEAR(pixel(flag, 5, 30).a, 128, 1);
    EXPECT_EQ(pixel(flag, 5, 19), Color32(255, 0, 0, 0)) << "a clear pixel takes its neighbour's colour";
    // The far corner of the rim has the tile's own colour, so filtering at the edge blends in
    // nothing foreign. The green also shows that ${accent} was replaced by the constant.
    EXPECT_EQ(pixel(tile, -AtlasLayout::Padding, -AtlasLayout::Padding), Color32(0, 255, 0));
    EXPECT_EQ(driver.Load<Texture>("stars")->Wrap, WrapMode::Repeat);
    EXPECT_EQ(driver.Load<Texture>("stars")->Width(), 8);
}

// A picture asks for mipmaps unless it says data-mipmaps='no'. The icon's page holds none that
// asks and is bilinear; the badge says no but shares the kit page with the ship, which asks, so
// both get a trilinear page.
TEST(ContentImporters, AnAtlasPageHasMipmapsIfAnyOfItsPicturesAsks) {
    Driver driver;
    driver.Compile({{"ui/icon.svg", SquareSvg(4, "red", "data-mipmaps='no'")},
                    {"ui/kit/badge.svg", SquareSvg(4, "red", "data-mipmaps='no' data-atlas='kit'")},
                    {"ui/kit/ship.svg", SquareSvg(4, "red", "data-atlas='kit'")},
                    {"ui/sky.svg", SquareSvg(8, "blue", "data-texture='clamp' data-mipmaps='no'")},
                    {"ui/stars.svg", SquareSvg(8, "blue", "data-texture='repeat'")}});
    EXPECT_EQ(driver.Load<Sprite>("icon")->Atlas->Filter, FilterMode::Bilinear);
    EXPECT_EQ(driver.Load<Sprite>("badge")->Atlas->Filter, FilterMode::Trilinear);
    EXPECT_EQ(driver.Load<Texture>("sky")->Filter, FilterMode::Bilinear);
    EXPECT_EQ(driver.Load<Texture>("stars")->Filter, FilterMode::Trilinear);
}

TEST(ContentImporters, AScreensPicturesWithoutMipmapsLieApartFromThoseThatAsk) {
    Driver driver;
    driver.Compile({{"ui/screens/patrol/sky.svg", SquareSvg(40, "blue", "data-mipmaps='no'")},
                    {"ui/screens/patrol/pad.svg", SquareSvg(4, "red")},
                    {"ui/screens/patrol/glow.svg", SquareSvg(4, "red")},
                    {"ui/screens/map/chapter.svg", SquareSvg(40, "blue", "data-mipmaps='no'")}});
    const Ptr<Texture> sky = driver.Load<Sprite>("sky")->Atlas;
    const Ptr<Texture> pad = driver.Load<Sprite>("pad")->Atlas;
    EXPECT_EQ(sky->Path(), "Assets/Bundles/ui/screens/patrol-0.atlas");
    EXPECT_EQ(sky->Filter, FilterMode::Bilinear);
    // Forty units at two pixels each make 80, which leaves 8 for the rims; a second picture with
    // rims of its own would take the page past 88.
    EXPECT_LE(std::max(sky->Width(), sky->Height()), 88) << "the sky's page holds the sky alone";
    EXPECT_EQ(pad->Path(), "Assets/Bundles/ui/screens/patrol-1.atlas");
    EXPECT_EQ(pad->Filter, FilterMode::Trilinear);
    EXPECT_EQ(driver.Load<Sprite>("glow")->Atlas, pad);
    EXPECT_TRUE(sky->LoadedWithScreens && pad->LoadedWithScreens);
    EXPECT_EQ(driver.Load<Sprite>("chapter")->Atlas->Path(), "Assets/Bundles/ui/screens/map-0.atlas");
}

TEST(ContentImporters, PackedPicturesKeepApartAndSpillOntoMorePages) {
    std::vector<AtlasLayout::Size> sizes{{AtlasLayout::LargestPicture, AtlasLayout::LargestPicture}};
    // Sides vary over 1 to 500 and 1 to 400. The remainder is taken before 1 is added, so no side
    // is 0: i = 6 gives 83 by 367.
    for (int i = 0; i < 150; ++i)
        sizes.push_back({1 + i * 97 % 500, 1 + i * 61 % 400});
    const AtlasLayout layout = AtlasLayout::Pack(sizes);
    constexpr int Rim = AtlasLayout::Padding;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Places follows the order of the sizes passed in, so one index names the same picture in
        // both.
        const AtlasLayout::Place a = layout.Places[i];
        ASSERT_LE(a.X + sizes[i].Width + Rim, std::min(layout.Pages.at(a.Page).Width, AtlasLayout::PageSize));
        ASSERT_LE(a.Y + sizes[i].Height + Rim, std::min(layout.Pages.at(a.Page).Height, AtlasLayout::PageSize));
        ASSERT_EQ(a.X % Rim + a.Y % Rim, 0) << "cells start on multiples of the rim, for the smaller versions";
        for (size_t j = 0; j < i; ++j) {
            const AtlasLayout::Place b = layout.Places[j];
            // Two pictures on one page need a gap of two rims, one for each, along at least one
            // axis; being clear on the other axis is not required.
            ASSERT_TRUE(a.Page != b.Page || a.X + sizes[i].Width + 2 * Rim <= b.X ||
                        b.X + sizes[j].Width + 2 * Rim <= a.X || a.Y + sizes[i].Height + 2 * Rim <= b.Y ||
                        b.Y + sizes[j].Height + 2 * Rim <= a.Y);
        }
    }
}

TEST(ContentImporters, AnAtlasPageIsAsLargeAsWhatItHolds) {
    // A tall picture beside many small ones: rows as tall as the tallest would leave most of the page empty.
    std::vector<AtlasLayout::Size> sizes{{200, 1000}};
    // Keeps the tall picture and adds 60 small ones after it.
    sizes.resize(61, {100, 100});
    const AtlasLayout layout = AtlasLayout::Pack(sizes);
    ASSERT_EQ(layout.Pages.size(), 1u);
    const auto cell = [](int side) { return side + 2 * AtlasLayout::Padding; };
    // Counts each picture with its rims, as the packer must; the page may then be less than a
    // fifth larger than that sum.
    const double held = cell(200) * cell(1000) + 60.0 * cell(100) * cell(100);
    EXPECT_LT(double(layout.Pages[0].Width) * layout.Pages[0].Height, 1.2 * held);
}

TEST(ContentImporters, NotesSoundAtTheirPitchAndTimeAndALoopHasNoSeam) {
    Driver driver;
    driver.Compile(
        {{"tune.sound.yaml", "tempo: 60\nloop: true\nvolume: 0.5\nvoices: {step: 0.5, notes: A4 . A5 -, release: 0.1}"},
         {"open.sound.yaml",
          "voices: {wave: saw, pitch: 4000, decay: 0.2, lowpass: [9000, 100], echo: [0.1, 0.3]}\nreverb: 0.3"}});
    const Ptr<AudioClip> tune = driver.Load<AudioClip>("tune");
    // Counts upward crossings of zero, one for each wave. In 0.3 seconds 440 Hz gives 132 of them,
    // and one more or fewer shifts the result by about 3.3, hence the tolerance of 4. Silence
    // gives none.
    const auto hertz = [&](double from, double to) {
        int rises = 0;
        for (auto i = static_cast<size_t>(from * tune->SampleRate); static_cast<double>(i) < to * tune->SampleRate; ++i)
            rises += tune->Samples.at(i) <= 0 && tune->Samples.at(i + 1) > 0;
        return rises / (to - from);
    };
    // At 60 beats a minute a step of 0.5 lasts half a second: A4 sounds to 0.5, the dot rests to
    // 1, and A5 is held by the dash to 2. The windows below start after 0.6 and 1 so that A4's
    // release of 0.1 and the change of note stay out of them.
    EXPECT_EQ(tune->Length(), 2);
    EXPECT_NEAR(hertz(0.2, 0.5), 440, 4);
    EXPECT_EQ(hertz(0.65, 0.95), 0);
    EXPECT_NEAR(hertz(1.1, 1.9), 880, 4);
    // Taken as int, because the negated lowest 16-bit sample may not fit in 16 bits.
    EXPECT_NEAR(std::max<int>(std::ranges::max(tune->Samples), -std::ranges::min(tune->Samples)), INT16_MAX / 2, 1);
    EXPECT_GT(tune->Samples[10], 5000) << "the last note's release sounds at the start";

    const Ptr<AudioClip> open = driver.Load<AudioClip>("open");
    EXPECT_GT(open->Length(), 0.4f);
    EXPECT_LT(std::abs(open->Samples.back()), 100) << "it dies away, and is not cut off";
}

TEST(ContentImporters, MeshesAreClosedAndFaceOutward) {
    constexpr double Pi = std::numbers::pi;
    // Expected volumes by hand: mirror adds a second unit cube, the torus has 2 * Pi^2 * 2 * 0.5^2
    // = Pi^2, and the L-shaped outline has area 3 and depth 2. Round shapes of 64 segments fall
    // slightly short, hence the one percent allowed.
    const std::pair<std::string, double> volumes[] = {
        {"box: [1, 2, 3]", 6},
        {"box: 1, position: [2, 0], rotation: 30, mirror: true", 2},
        {"sphere: 1", 4 * Pi / 3},
        {"cylinder: [1, 2]", 2 * Pi},
        {"cone: [1, 3]", Pi},
        {"torus: [2, 0.5]", Pi * Pi},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 2", 6},
    };
    for (const auto& [part, expected] : volumes) {
        Driver driver;
        driver.Compile({{"shape.mesh.yaml", "parts: {segments: 64, " + part + "}"}});
        const Ptr<Mesh> mesh = driver.Load<Mesh>("shape");
        double volume = 0;
        for (size_t i = 0; i < mesh->Triangles.size(); i += 3) {
            // Moving a closed mesh leaves its volume unchanged. Without the shift, a missing face
            // whose plane passes through the origin would add 0 and go unnoticed.
            const auto corner = [&](size_t n) { return mesh->Vertices.at(mesh->Triangles[i + n]) + Vector3::One; };
            // Sums the signed volumes of the tetrahedra between the origin and each triangle; a
            // face wound the wrong way counts with the opposite sign.
            volume += Vector3::Dot(corner(0), Vector3::Cross(corner(1), corner(2))) / 6;
        }
        EXPECT_NEAR(volume, expected, expected / 100) << part;
    }
}

TEST(ContentImporters, TextsAndVideosStayAsTheyAre) {
    Driver driver;
    driver.Compile({{"resources/Texts/en.table.json", "{\"a\": \"$b\"}"}, {"videos/intro.mp4", "film"}});
    AssetLibrary& library = AssetLibrary::Current();
    EXPECT_EQ(library.LoadResource<TextAsset>("Texts/en.table")->Text, "{\"a\": \"$b\"}");
    // Only the last extension is dropped from a resource's name, so the shorter name finds
    // nothing.
    EXPECT_FALSE(library.LoadResource<TextAsset>("Texts/en"));
    EXPECT_EQ(Files::ReadText(library.Package() / "videos/intro.mp4"), "film");
}

TEST(ContentImporters, AFilmIsWrittenThroughNoLinkThatLiesInWaitForIt) {
    // The shared folder for passing files may hold links that others planted under names that they foresaw.
    const std::filesystem::path shared = std::filesystem::temp_directory_path() / Args("films-{0}", getpid());
    std::filesystem::create_directories(shared);
    const std::filesystem::path kept = shared / "kept.txt";
    Files::Write(kept, ToBytes("kept"));
    for (int film = 1; film <= 20; ++film)
        std::filesystem::create_symlink(kept, shared / Args("corvane-film-{0}-{1}.mp4", getpid(), film));
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string before = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", shared.c_str(), 1);

    Driver driver;
    driver.Compile({{"videos/intro.video.yaml", "length: 0.5\nrate: 4\n"}});
    before.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", before.c_str(), 1);
    EXPECT_TRUE(Files::ReadText(kept) == "kept") << "a planted link was written through";
    EXPECT_GT(Files::Read(AssetLibrary::Current().Package() / "videos/intro.mp4").size(), 1000);
    // The planted links may remain, but a regular file with this prefix would be a working file
    // that the compile left behind.
    for (const std::filesystem::directory_entry& left : std::filesystem::directory_iterator(shared))
        EXPECT_TRUE(left.is_symlink() || !left.path().filename().string().starts_with("corvane-film-")) << left.path();
    std::filesystem::remove_all(shared);
}

} // namespace
} // namespace corvane
