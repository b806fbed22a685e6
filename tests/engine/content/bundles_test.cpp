#include "base/files.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/preferences.h"
#include "engine/assets/stored_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/content/probes.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/instantiate.h"
#include "support/allocations.h"
#include "support/log_capture.h"
#include "support/sanitizers.h"

#include <array>
#include <future>
#include <vector>

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view ShipPath = "Assets/Bundles/ships/Ship.template";

const TestContent::Sources Fleet = {
    {"art/hull.svg", SquareSvg(4, "red")},
    {"ships/Ship.yaml",
     "FieldProbe: {Art: hull, Peer: drone, Rules: [ProbeTimedRule], Table: {a: 1}}\nchildren: {gun: {FieldProbe: }}"},
    {"ships/drone.yaml", "FieldProbe: {Count: 2, Peer: Ship}"},
    {"ships/arena.scene.yaml", "children: {a: {FieldProbe: {Peer: b}}, b: {FieldProbe: {Art: hull}}}"},
    {"resources/Empty.scene.yaml", ""},
};

struct Bundles : testing::Test {
    Bundles() {
        EXPECT_THAT(Content.Compile().Errors, testing::IsEmpty());
        Library.SetPackage(Content.Package());
    }
    Ptr<AssetBundle> Open(std::string_view name) { return Library.Open(Library.BundlePath(name)); }

    TestContent Content{Fleet};
    TempDir Scratch;
    Driver Run;
    AssetLibrary& Library = AssetLibrary::Current();
};

TEST(AssetIds, AreTheSwappedChecksumOfThePath) {
    EXPECT_EQ(AssetPaths::MakeId(""), 0u);
    EXPECT_EQ(AssetPaths::MakeId("abc"), 1111565365u);
    EXPECT_EQ(AssetPaths::MakeId("Assets/Editor/Configs/ServerConfig.asset"), 70234840u);
}

TEST_F(Bundles, OpenInsideAPackAndReferToEachOtherInCircles) {
    const std::string art(AsText(Files::Read(Library.BundlePath("art"))));
    const std::string ships(AsText(Files::Read(Library.BundlePath("ships"))));
    const auto pack = Scratch.Write("pack", "head" + ships + art);
    const Ptr<AssetBundle> bundle = Library.Open(pack, 4);
    Library.Open(pack, 4 + ships.size());

    const Ptr<FieldProbe> ship = bundle->Load<FieldProbe>("assets/bundles/ships/ship.template");
    EXPECT_EQ(Library.Load<SceneObject>(AssetPaths::MakeId(ShipPath)), &ship->Node());
    EXPECT_EQ(ship->Art->Atlas->GetPixel(5, 5), Color32(255, 0, 0));
    EXPECT_EQ(ship->Peer->Peer, ship);
    EXPECT_FALSE(bundle->Load<Sprite>(ShipPath));
    EXPECT_FALSE(bundle->Load<SceneObject>("nothing"));

    const Ref<FieldProbe> copy = Instantiate(Ref(ship));
    EXPECT_THAT((std::array{ship->Prepared, ship->Peer->Prepared, copy->Prepared}), testing::Each(1));
}

TEST_F(Bundles, AReferenceIntoAClosedBundleIsToldAndStaysNull) {
    Run.ExpectLog("refers to 'Assets/Bundles/art/hull.svg', which is in no open bundle");
    EXPECT_FALSE(Open("ships")->Load<FieldProbe>(ShipPath)->Art);
}

TEST_F(Bundles, UnloadingDestroysTemplatesButNotCopiesAndFreesWhatNobodyHolds) {
    Open("art");
    const Ptr<AssetBundle> ships = Open("ships");
    const Ref<FieldProbe> original = ships->Load<FieldProbe>(ShipPath);
    const Ref<FieldProbe> copy = Instantiate(original);
    const Ref<Texture> atlas = copy->Art->Atlas;
    ships->Unload();
    Run.WaitFor(Library.UnloadUnused());
    EXPECT_FALSE(original);
    EXPECT_FALSE(Library.Load<FieldProbe>(ShipPath));
    EXPECT_EQ(Library.Load<Sprite>("Assets/Bundles/art/hull.svg"), copy->Art);

    copy->Node().DestroyNow();
    Run.WaitFor(Library.UnloadUnused());
    EXPECT_FALSE(atlas);
}

// A world that no display will draw reads the same atlas to the same size, format and sprite places, with no pixels;
// one that may be drawn keeps them. A texture made at run time, which the game writes into, keeps its own either way.
TEST_F(Bundles, ATextureReadForAWorldThatNothingWillDrawKeepsItsSizeButNoPixels) {
    const Ptr<Sprite> drawn = Open("art")->Load<Sprite>("Assets/Bundles/art/hull.svg");
    Graphics::Get().WillDraw = false;
    const Ptr<Sprite> undrawn = Open("art")->Load<Sprite>("Assets/Bundles/art/hull.svg");
    ASSERT_TRUE(drawn && drawn->Atlas && undrawn && undrawn->Atlas);
    ASSERT_NE(drawn->Atlas, undrawn->Atlas);

    EXPECT_EQ(drawn->Atlas->GetPixel(5, 5), Color32(255, 0, 0));
    EXPECT_FALSE(undrawn->Atlas->HasPixels());
    EXPECT_TRUE(undrawn->Atlas->Pixels().empty());
    EXPECT_EQ(undrawn->Atlas->Size(), drawn->Atlas->Size());
    EXPECT_EQ(undrawn->Atlas->Format(), drawn->Atlas->Format());
    EXPECT_EQ(undrawn->Uv(), drawn->Uv());
    EXPECT_THROW(undrawn->Atlas->GetPixel(5, 5), RangeError);

    Texture made(2, 2);
    made.SetPixel(1, 1, Color32(0, 0, 255));
    EXPECT_EQ(made.GetPixel(1, 1), Color32(0, 0, 255));
}

// Once the only display has uploaded it, a texture read from a bundle lets its pixels go and keeps its size; one made
// at run time, and one read but written since, keep theirs, since the game may write them again.
TEST_F(Bundles, ATextureReadFromABundleLetsItsPixelsGoOnceUploaded) {
    const Ptr<Sprite> read = Open("art")->Load<Sprite>("Assets/Bundles/art/hull.svg");
    ASSERT_TRUE(read && read->Atlas && read->Atlas->HasPixels());
    const Vector2Int size = read->Atlas->Size();
    EXPECT_TRUE(read->Atlas->ReleaseUploadedPixels());
    EXPECT_FALSE(read->Atlas->HasPixels());
    EXPECT_EQ(read->Atlas->Size(), size);
    EXPECT_FALSE(read->Atlas->ReleaseUploadedPixels()) << "nothing is left to let go";

    const Ptr<Sprite> written = Open("art")->Load<Sprite>("Assets/Bundles/art/hull.svg");
    ASSERT_TRUE(written && written->Atlas && written->Atlas != read->Atlas);
    written->Atlas->SetPixel(0, 0, Color32(0, 255, 0));
    written->Atlas->TakeChangedRows();
    EXPECT_FALSE(written->Atlas->ReleaseUploadedPixels());
    EXPECT_EQ(written->Atlas->GetPixel(0, 0), Color32(0, 255, 0));

    const Texture made(2, 2);
    EXPECT_FALSE(made.ReleaseUploadedPixels());
    EXPECT_TRUE(made.HasPixels());
}

TEST_F(Bundles, LoadingOverFramesKeepsToItsBudget) {
    Run.Compile({{"big/a.txt", std::string(AssetLibrary::BytesPerFrame, 'a')}, {"big/b.txt", "b"}});
    const Ptr<AssetBundle> bundle = Library.Bundles().back();
    const auto first = bundle->LoadAsync<TextAsset>("Assets/Bundles/big/a.txt");
    const auto second = bundle->LoadAsync<TextAsset>("Assets/Bundles/big/b.txt");
    EXPECT_EQ(Run.WaitFor(first), 1);
    EXPECT_EQ(Run.WaitFor(second), 1);
    EXPECT_EQ(second->Result()->Text, "b");

    Run.ExpectLog("missing.bin");
    const auto missing = Library.OpenAsync(Scratch / "missing.bin");
    Run.WaitFor(missing);
    EXPECT_FALSE(missing->Result());
}

TEST_F(Bundles, ScenesLoadHeldAdditivelyOrInPlaceOfOthers) {
    Open("art");
    Open("ships");
    SceneLoader& loader = SceneLoader::Current();
    std::vector<std::string> loaded;
    loader.SceneLoaded.Add(Owner::None(), [&](Ref<Scene> scene, LoadSceneMode) { loaded.push_back(scene->Name()); });
    const Ref<SceneObject> old = SceneObject::Create("old");
    const Ref<SceneObject> kept = SceneObject::Create("kept");
    kept->KeepAcrossScenes();

    const Ptr<SceneLoad> load = loader.LoadAsync("Assets/Bundles/ships/arena.scene");
    load->AllowActivation = false;
    Run.Step(5);
    EXPECT_EQ(load->Progress(), SceneLoad::ReadyProgress);
    EXPECT_TRUE(old);
    load->AllowActivation = true;
    Run.WaitFor(load);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    const Ref<FieldProbe> a = Run.Get<FieldProbe>("a");
    EXPECT_EQ(a->Peer, Run.Get<FieldProbe>("b"));
    EXPECT_EQ(a->Prepared, 1);

    Run.ExpectLog("The scene 'nowhere' is in no open bundle");
    Run.WaitFor(loader.LoadAsync("nowhere"));
    loader.Load("Empty", LoadSceneMode::Additive);
    EXPECT_TRUE(a);
    Run.WaitFor(loader.UnloadAsync(load->Result()));
    EXPECT_FALSE(a);
    EXPECT_THAT(loaded, ElementsAre("arena", "Empty"));
}

TEST_F(Bundles, EveryCutAndEveryFlippedByteIsAnErrorThatNamesTheFile) {
    const Bytes built =
        BundleFile::Build(std::array{PackedAsset{"a", "TextAsset", BundleFile::Compress(StoreAsset(TextAsset()))}});
    const std::string good(AsText(built));
    const auto read = [&](const std::string& bytes, size_t unpackedSize) {
        BundleFile file(Scratch.Write("broken.bin", bytes), 0);
        return file.Read(file.Entries().at(0), unpackedSize);
    };
    // Read again, at the size that it came out as the first time, as a page is.
    const size_t unpacked = read(good, 0).size();
    for (size_t at = 0; at < good.size(); ++at) {
        std::string flipped = good;
        flipped[at] ^= '\xFF';
        for (const std::string& bytes : {good.substr(0, at), flipped})
            for (const size_t size : {size_t{0}, unpacked})
                EXPECT_THAT([&] { read(bytes, size); }, testing::ThrowsMessage<FormatError>(HasSubstr("broken.bin")))
                    << at << " read at " << size;
    }
}

// An asset comes back whole however far it packs: much further than the first guess at its size, as an atlas page of
// one colour does, or not at all.
TEST_F(Bundles, AssetsThatPackFarOrNotAtAllReadBackWhole) {
    const Bytes flat(size_t{3} << 20, 7);
    Bytes noise(size_t{1} << 20);
    uint32_t state = 1;
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    const std::vector<PackedAsset> assets{{"flat", "Texture", BundleFile::Compress(flat)},
                                          {"noise", "Texture", BundleFile::Compress(noise)},
                                          {"empty", "TextAsset", BundleFile::Compress({})}};
    ASSERT_GT(flat.size(), assets[0].Data.size() * 100);
    BundleFile file(Scratch.Write("far.bin", AsText(BundleFile::Build(assets))), 0);
    const std::array<Bytes, 3> whole{flat, noise, Bytes{}};
    // The size that an asset came out as before is only a guess: one too small, too large or past every asset's reads
    // the same bytes as the right one and as none.
    for (size_t i = 0; i < whole.size(); ++i) {
        const size_t size = whole[i].size();
        for (const size_t guess :
             {size_t{0}, size, size + 1, size > 0 ? size - 1 : 1, size_t{1}, size * 4 + 4096, size_t{1} << 40})
            EXPECT_EQ(file.Read(file.Entries().at(i), guess), whole[i]) << assets[i].Path << " at " << guess;
    }
}

// The main thread and the threads that read pages ahead share a file: each read gets its own asset whole.
TEST_F(Bundles, ThreadsReadingOneFileAtOnceEachGetTheirAssetWhole) {
    std::vector<PackedAsset> assets;
    std::vector<Bytes> whole;
    for (uint8_t i = 0; i < 4; ++i) {
        Bytes bytes(size_t{256} << 10);
        for (size_t at = 0; at < bytes.size(); ++at)
            bytes[at] = static_cast<uint8_t>(at * (i + 1) / 64);
        assets.push_back({std::to_string(i), "Texture", BundleFile::Compress(bytes)});
        whole.push_back(std::move(bytes));
    }
    BundleFile file(Scratch.Write("shared.bin", AsText(BundleFile::Build(assets))), 0);
    std::vector<std::future<int>> readers;
    for (size_t reader = 0; reader < 4; ++reader)
        readers.push_back(std::async(std::launch::async, [&, reader] {
            int wrong = 0;
            for (int round = 0; round < 40; ++round) {
                const size_t at = (reader + round) % whole.size();
                wrong += file.Read(file.Entries().at(at), round % 2 == 0 ? 0 : whole[at].size()) == whole[at] ? 0 : 1;
            }
            return wrong;
        }));
    for (std::future<int>& reader : readers)
        EXPECT_EQ(reader.get(), 0);
}

TEST_F(Bundles, NonsenseUnderAGoodChecksumIsLoggedAndLoadsAsNothing) {
    const Ptr<SceneObject> ship = SceneObject::CreateTemplate("ship");
    ship->AddComponent<FieldProbe>()->Rules = {Make<ProbeTimedRule>()};
    const Bytes good = StoreAsset(*ship);
    std::vector<PackedAsset> cuts;
    for (size_t size = 0; size < good.size(); ++size)
        cuts.push_back({std::to_string(size), "SceneObject", BundleFile::Compress(ByteSpan(good).first(size))});
    const Ptr<AssetBundle> bundle = Library.Open(Scratch.Write("odd.bin", AsText(BundleFile::Build(cuts))));
    Run.ExpectLog("odd.bin");
    for (const PackedAsset& cut : cuts)
        EXPECT_FALSE(bundle->Load<SceneObject>(cut.Path)) << cut.Path;
}

struct LaterProbe : Component {
    float Gained = 5;
    int Text = 3;
    double Count = 0;
    int Prepared = 0;

    static void Describe(Fields<LaterProbe>& f) {
        f("Gained", &LaterProbe::Gained);
        f("Prepared", &LaterProbe::Prepared);
        f("Text", &LaterProbe::Text);
        f("Count", &LaterProbe::Count);
    }
};
const Registered<LaterProbe> registeredLater;

TEST(StoredFields, StayReadableWhenAClassGainsLosesOrRetypesFields) {
    FieldProbe before;
    before.Text = "words";
    before.Table["a"] = {1, 2};
    before.Rules = {Make<ProbeTimedRule>()};
    before.Peer = &before;
    before.Prepared = 4;
    NetworkStream stream(StoreAsset(before));
    LaterProbe after;
    StoredFieldsReader(stream, {}).Read(&after);
    EXPECT_EQ(stream.Remaining(), 0u);
    EXPECT_EQ(std::tuple(after.Gained, after.Text, after.Count, after.Prepared), std::tuple(5, 3, 7, 4));
}

// A page of noise, which packs hardly at all, as the largest pages of pictures do not either.
Ptr<Texture> NoisePage(int width, int height, TextureFormat format) {
    const Ptr<Texture> page = Make<Texture>(width, height, format);
    Bytes noise(page->Pixels().size());
    uint32_t state = 7;
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    page->Write(0, 0, width, height, noise);
    page->Filter = FilterMode::Point;
    page->LoadedWithScreens = true;
    return page;
}

// A texture's record ends in its pixels, laid out as the texture holds them: a large page takes them in the memory that
// its record was unpacked into, with nothing cleared or copied, and a small one copies them. Either way every pixel
// and setting comes back.
TEST(StoredFields, ALargePageTakesItsPixelsInTheMemoryOfItsRecord) {
    const struct {
        int Width, Height;
        TextureFormat Format;
        bool Taken;
    } pages[] = {{512, 256, TextureFormat::Rgba, true},
                 {300, 400, TextureFormat::Alpha, true},
                 {16, 16, TextureFormat::Rgba, false}};
    for (const auto& [width, height, format, taken] : pages) {
        const Ptr<Texture> page = NoisePage(width, height, format);
        Bytes record = StoreAsset(*page);
        const uint8_t* memory = record.data();
        StoredAssetReader reader("Texture", std::move(record), {});
        while (!reader.IsDone())
            reader.Step();
        const Ptr<Texture> read = reader.Result().As<Texture>();
        ASSERT_TRUE(read && read->HasPixels()) << width << " x " << height;
        EXPECT_EQ(read->Pixels().data() == memory, taken) << width << " x " << height;
        EXPECT_TRUE(std::ranges::equal(read->Pixels(), page->Pixels())) << width << " x " << height;
        EXPECT_EQ(std::tuple(read->Size(), read->Format(), read->Filter, read->LoadedWithScreens),
                  std::tuple(page->Size(), format, FilterMode::Point, true));
    }
}

// A page read for the first time, whose size nothing has told yet, is unpacked into bytes of the size that its
// record's first bytes tell, rather than into room many times its packed size that is then copied out: the read asks
// the heap for little more than the packed bytes and the unpacked ones. One of one colour packs a thousandfold.
TEST_F(Bundles, APageReadForTheFirstTimeIsUnpackedIntoBytesOfItsOwnSize) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's own heap";
    const Bytes noise = StoreAsset(*NoisePage(1024, 512, TextureFormat::Rgba));
    const Bytes flat = StoreAsset(Texture(1024, 1024));
    const std::vector<PackedAsset> assets{{"noise", "Texture", BundleFile::Compress(noise)},
                                          {"flat", "Texture", BundleFile::Compress(flat)}};
    BundleFile file(Scratch.Write("pages.bin", AsText(BundleFile::Build(assets))), 0);
    const std::array whole{&noise, &flat};
    for (size_t i = 0; i < whole.size(); ++i) {
        const size_t before = AllocatedSoFar().Bytes;
        const Bytes read = file.Read(file.Entries().at(i));
        const size_t asked = AllocatedSoFar().Bytes - before;
        EXPECT_EQ(read, *whole[i]) << assets[i].Path;
        EXPECT_LT(asked, whole[i]->size() + assets[i].Data.size() + (size_t{128} << 10)) << assets[i].Path;
    }
}

// A bundle's bytes can claim anything: a page whose record says that its pixels are 200 MB, where they are 16 kB, is
// not believed, since no stream unpacks to a thousand times its packed size. Read, it costs what its bytes come to.
TEST_F(Bundles, APageThatClaimsMoreThanItsPackedBytesCanHoldIsNotUnpackedIntoRoomOfThatSize) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's own heap";
    const Bytes page = StoreAsset(*NoisePage(64, 64, TextureFormat::Rgba));
    const std::optional<StoredTrailingBlock> block = FindTrailingBlock(page);
    ASSERT_TRUE(block);
    NetworkStream claims;
    claims.Write(ByteSpan(page).first(block->CountAt));
    claims.WriteCount(size_t{200} << 20);
    claims.Write(ByteSpan(page).subspan(block->At));
    const Bytes boast = claims.ToArray();
    const std::vector<PackedAsset> assets{{"boast", "Texture", BundleFile::Compress(boast)}};
    BundleFile file(Scratch.Write("boast.bin", AsText(BundleFile::Build(assets))), 0);

    const size_t before = AllocatedSoFar().Bytes;
    const Bytes read = file.Read(file.Entries().at(0));
    const size_t asked = AllocatedSoFar().Bytes - before;
    EXPECT_EQ(read, boast);
    EXPECT_LT(asked, size_t{8} << 20) << "the claimed size was allocated";
}

TEST(PreferencesStore, OutlastsTheWorldAndSurvivesDamage) {
    const TempDir folder;
    const auto open = [&]() -> Preferences& {
        Preferences::Current().Open(folder / "preferences");
        return Preferences::Current();
    };
    {
        Driver driver;
        Preferences& preferences = open();
        preferences.SetInt("seen", -3);
        preferences.SetString("name", "Ada");
        preferences.SetFloat("gone", 1);
        driver.Step();
        preferences.DeleteKey("gone");
    }
    Driver driver;
    EXPECT_EQ(open().GetInt("seen"), -3);
    EXPECT_EQ(open().GetString("name"), "Ada");
    EXPECT_EQ(open().GetInt("name", 9), 9);
    EXPECT_FALSE(open().HasKey("gone"));
    // Sign-in services keep their accounts in it.
    EXPECT_EQ(std::filesystem::status(folder / "preferences").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::filesystem::resize_file(folder / "preferences", 14);
    driver.ExpectLog("preferences");
    EXPECT_FALSE(open().HasKey("name"));
    // Kept for a look, not overwritten by the next save.
    EXPECT_EQ(std::filesystem::file_size(folder / "preferences.damaged"), 14);
}

TEST(PreferencesStore, AFailedWriteIsTriedOnceAndKeepsTheChangeForTheNextSave) {
    const TempDir folder;
    // A file where the folder should be makes every write fail, as a full disk does.
    Files::WriteText(folder / "blocked", "");
    Driver driver;
    Preferences& preferences = Preferences::Current();
    preferences.Open(folder / "blocked" / "preferences");
    const LogCapture log;
    driver.ExpectLog("folder of");
    preferences.SetInt("seen", 4);
    driver.Step();
    driver.Step();
    driver.Step();
    EXPECT_EQ(log.Count("folder of"), 1) << "a failed write is not repeated on every frame";
    // A value dragged on a slider changes on every frame: each change is tried, and the failure is still told once.
    for (int frame = 1; frame <= 3; ++frame) {
        preferences.SetFloat("volume", 0.25f * static_cast<float>(frame));
        driver.Step();
    }
    EXPECT_EQ(log.Count("folder of"), 1) << "a failure is told once until a write succeeds";

    std::filesystem::remove(folder / "blocked");
    preferences.Save();
    Preferences reread;
    reread.Open(folder / "blocked" / "preferences");
    EXPECT_EQ(reread.GetInt("seen"), 4);
    EXPECT_EQ(reread.GetFloat("volume"), 0.75f);
}

} // namespace
} // namespace corvane
