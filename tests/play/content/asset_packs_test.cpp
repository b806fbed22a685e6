/*
 * Runs real clients against a local host to check how asset packs reach a device, how the bundles
 * inside them open, and which loaded assets outlive a release or an id replacement. The pack tests
 * build a sample variant whose package goes to client and server alike, and take the pack files
 * from its host folder, damaging or restoring them on disk between steps. A test starts an
 * operation, lets WaitUntil run the client to a condition, then reads log counts, callback results
 * or the error window. Log counts belong to one client and go on through a restart of it.
 */
#include "base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/downloads/i_download_manager.h"
#include "game/ground/engine_utils/sound/remembered_chain.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/system/loadscreen_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "play/content/held_server.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

namespace corvane {
namespace {

constexpr std::string_view Spark = "Assets/Bundles/common/fx/spark.template";

// Turns the callback load into a blocking one. The optional tells "not answered yet" from
// "answered false". The callback writes to a local by reference, so the function must stay in its
// wait until the answer has come.
bool LoadBundle(ClientDriver& client, std::string name) {
    std::optional<bool> loaded;
    AppController::Assets()->LoadBundle(std::move(name), {Owner::None(), [&](bool success) { loaded = success; }});
    client.WaitUntil([&] { return loaded.has_value(); });
    return *loaded;
}

// The device folder and the hosted variant last for the whole test while the client is replaced,
// so a later launch finds what an earlier one stored.
class AssetPacks : public testing::Test {
protected:
    // Each call is another launch on the same device.
    ClientDriver& Launch(bool wifi = true) {
        // The old client is destroyed before the new one is built over the same data folder. A
        // reference returned by an earlier call is dead from here on, and the log counts begin
        // again at zero.
        client.emplace(device / "data");
        client->Options.Package = client->ServerSetup.Package = game.Package();
        client->Options.Settings["Build.AllowDownload"] = "true";
        client->Options.Settings["Device.Wifi"] = wifi ? "true" : "false";
        // The sound manager asks for the sounds at start, and this variant brings them later.
        client->AllowLog("sounds.bin");
        // Returns before the start has finished: the caller then waits either for
        // Runner::Initialized or for a question.
        client->Launch();
        return *client;
    }

    // An open question must hold the start back, so the check belongs to the wait itself.
    void WaitForQuestion() {
        client->WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
        EXPECT_FALSE(Runner::Initialized());
    }
    // Counts attempts, not successes: a download that fails its check is included.
    int Downloads() const { return client->Lines.Count("[DownloadManager] DOWNLOAD"); }
    std::filesystem::path Hosted(std::string_view name) const { return game.Host() / "bundles" / name; }

    // The bundle "common" comes with the start pack, while "sounds" lies in "extra" and cannot be
    // opened until that pack has been asked for.
    SampleVariant game{{{"packs.yaml", "{start.1.0: {Bundles: [common]}, extra: {Bundles: [sounds]}}"}}};
    TempDir device;
    // Declared last, so it is destroyed first, while the folder and the variant it works on still
    // exist.
    std::optional<ClientDriver> client;
};

TEST_F(AssetPacks, StartUpWaitsForTheStartPackAndTheNextStartDownloadsNothing) {
    // Without this the bundle could come from the package, and the loads below would prove nothing
    // about the pack.
    ASSERT_FALSE(Files::Exists(game.Package() / "Bundles/common.bin"));
    // A line break after the checksum does not make the pack look outdated.
    Files::WriteText(Hosted("start.1.0.crc"), Files::ReadText(Hosted("start.1.0.crc")) + "\n");

    // The first launch has an empty device and fetches the pack once; the second finds it there
    // and fetches nothing.
    for (const int downloads : {1, 0}) {
        Launch().WaitUntil(&Runner::Initialized);
        EXPECT_EQ(Downloads(), downloads);
        ASSERT_TRUE(LoadBundle(*client, "common"));
        SceneObjectLink link;
        link.Initialize(AssetResolver::MakeId(Spark));
        const Ref<SceneObject> spark = Load(link.Id());
        ASSERT_TRUE(spark);
        EXPECT_TRUE(spark->GetComponent<ParticleEmitter>());
        // Loading by path must give the very object that loading by id gave, not a second copy.
        EXPECT_EQ(spark, AppController::Assets()->Load<SceneObject>(Spark));
    }

    // A pack that is damaged on the device is fetched again.
    Files::WriteText(AssetPack::ExternalBundlesPath() / "start.1.0", "rot");
    // The damaged file still exists under its name, so a start that looked only for its presence
    // would count 0 downloads here.
    Launch().WaitUntil(&Runner::Initialized);
    EXPECT_EQ(Downloads(), 1);
}

TEST_F(AssetPacks, AMobileNetworkAndAFailureEachAskThePlayer) {
    const Bytes whole = Files::Read(Hosted("start.1.0"));
    // The hosted checksum stays as it was, so the transfer itself succeeds and the content check
    // is what fails.
    Files::WriteText(Hosted("start.1.0"), "not the pack");
    Launch(false).AllowLog("CRC not match");
    WaitForQuestion();
    EXPECT_EQ(Downloads(), 0);
    // While the question is unanswered, a direct request to the downloader is turned down as well.
    EXPECT_FALSE(AppController::Downloader()->StartDownloadPack("start.1.0", false));

    // The question lies among the built-in resources, so it is readable before any bundle is open.
    EXPECT_EQ(client->Get<Label>("Body/Message")->Text(), "You are not on Wi-Fi. Download over the mobile network?");
    client->Tap("Choices/Ok");
    WaitForQuestion();
    // One consent leads to two attempts, the second through the fallback downloader, as the log
    // count below shows. The player is asked again after both have failed.
    EXPECT_EQ(Downloads(), 2);
    EXPECT_EQ(client->Get<Label>("Body/Message")->Text(),
              "The download of start.1.0 failed. Check your connection and try again.");
    EXPECT_TRUE(client->CanTap("Choices/Ok"));
    EXPECT_EQ(client->Lines.Count("Retry with fallback downloader"), 1);

    Files::Write(Hosted("start.1.0"), whole);
    // No step runs between the two answers, so the second question is already on top when the
    // first Answer returns.
    for (int question = 0; question < 2; ++question)
        ServerErrorWindow::Top()->Answer(true);
    client->WaitUntil(&Runner::Initialized);
    EXPECT_TRUE(AppController::Downloader()->IsPackDownloaded("start.1.0"));
}

TEST_F(AssetPacks, LaterPacksReportOneByOneAndNoNameLeavesTheFolder) {
    Launch().WaitUntil(&Runner::Initialized);
    client->AllowLog("Can't download pack");
    client->AllowLog("sounds");
    // The lobby's load asks for the bundle too.
    client->AllowLog("Can't load bundles");
    // The start pack does not hold this bundle. The same call succeeds at the end of the test,
    // without a restart, once "extra" has arrived.
    EXPECT_FALSE(LoadBundle(*client, "sounds"));

    const Ref<IDownloadManager> downloader = AppController::Downloader();
    std::string reports;
    int64_t downloaded = 0;
    downloader->PackDownloadedEvent.Add(
        Owner::None(), [&](const std::string& pack, bool success) { reports += Args("{0}={1} ", pack, success); });
    downloader->PackDownloadProgressEvent.Add(Owner::None(),
                                              [&](const std::string&, int64_t bytes, int64_t) { downloaded = bytes; });
    downloader->AllPackDownloadedEvent.Add(Owner::None(), [&] { reports += "all"; });
    // The first pack is on the device already and gives no report. The second name points at the
    // hosted "extra" by way of the parent folder and is refused for it, and "unknown" matches no
    // pack. The call still returns true, since "extra" remains to be fetched.
    EXPECT_TRUE(downloader->StartDownloadPacks({"start.1.0", "../bundles/extra", "unknown", "extra"}, false));
    // The closing event adds "all" without a space after it, so the text ends this way only when
    // that event has come.
    client->WaitUntil([&] { return reports.ends_with("all"); });

    EXPECT_EQ(reports, "../bundles/extra=False unknown=False extra=True all");
    // The last progress report must carry the full size, not the size of the last piece.
    EXPECT_EQ(downloaded, downloader->GetEstimatedSize("extra"));
    EXPECT_FALSE(std::filesystem::exists(AssetPack::ExternalBundlesPath() / "../bundles"));
    EXPECT_TRUE(LoadBundle(*client, "sounds"));
}

TEST(BackgroundDownload, OneThatRunsThroughARestartIsTakenUpWhereItIs) {
    // This server answers only when the test tells it to, which allows a transfer to be stopped
    // halfway for as long as needed.
    HeldServer host;
    const SampleVariant game(
        {{"packs.yaml", "start.1.0: {Bundles: [common]}"},
         {"configs/DownloadManagerConfig.yaml", "StartPacks: [start]\nDownloadPacksUrl: " + host.Url() + "/{NAME}"}});
    const Bytes pack = Files::Read(game.Host() / "bundles/start.1.0");
    const size_t half = pack.size() / 2;
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Options.Settings["Build.AllowDownload"] = "true";
    client.Launch();

    // The client asks for the checksum first and for the pack second, so the answers must be given
    // in this order.
    client.WaitUntil([&] { return host.HasCaller(); });
    host.Answer(Files::Read(game.Host() / "bundles/start.1.0.crc"));
    client.WaitUntil([&] { return host.HasCaller(); });
    // The full length is announced but half is sent, so the transfer stays open. With 7 bytes,
    // half is 3: 3 go out now and 4 after the restart.
    host.BeginAnswer(pack.size());
    host.Send(ByteSpan(pack).first(half));
    client.Step(2);

    Runner::RestartApp();
    // The line is logged once per run, so a count of 2 means that the restarted run has come to
    // the pack.
    client.WaitUntil([&] { return client.Lines.Count("[Downloader] Using pack variant") == 2; });
    // Gives the new run time to do something wrong before the next two checks: it must neither
    // finish the start nor open a second request.
    client.Run(1);
    EXPECT_FALSE(Runner::Initialized());
    EXPECT_FALSE(host.HasCaller());

    // The rest goes out on the answer begun before the restart, so the start can finish only if
    // the new run took over that transfer.
    host.Send(ByteSpan(pack).subspan(half));
    client.WaitUntil(&Runner::Initialized);
    EXPECT_EQ(client.Lines.Count("[DownloadManager] DOWNLOAD"), 1);
    EXPECT_TRUE(LoadBundle(client, "common"));
}

// The pack host answers nothing at all: its port is closed, as that of a machine that is down.
TEST(StartPacks, WithTheHostDownAReadableQuestionCoversTheLoadingScreenAndItsRetryFinishesTheStart) {
    // Lives outside the block because the address is needed after the probe has been destroyed and
    // its port is closed.
    std::string hostUrl;
    {
        const HeldServer probe; // Only for a port that nobody listens on once it is gone.
        hostUrl = probe.Url();
    }
    const auto port = static_cast<uint16_t>(std::stoi(hostUrl.substr(hostUrl.rfind(':') + 1)));
    const SampleVariant game({{"packs.yaml", "start.1.0: {Bundles: [common]}"},
                              {"configs/DownloadManagerConfig.yaml",
                               "StartPacks: [start]\nDownloadPacksUrl: " + hostUrl + "/packs/bundles/{NAME}{EXT}"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Options.Settings["Build.AllowDownload"] = "true";
    // On Wi-Fi the mobile network question does not come up, so the first question is about the
    // failure.
    client.Options.Settings["Device.Wifi"] = "true";
    client.AllowLog("Can't download pack");
    client.AllowLog("sounds.bin");
    client.Launch();
    // Its template and font are built in: the words are shown before any bundle is open.
    client.WaitUntil(
        [] { return Hands::Sees("The download of start.1.0 failed. Check your connection and try again."); });
    EXPECT_TRUE(client.CanTap("Choices/Ok"));
    const Ref<LoadscreenManager> loading = AppController::Loading().As<LoadscreenManager>();
    ASSERT_TRUE(loading->Active());
    const Ref<Canvas> screen = loading->Window()->Node().GetComponentInParent<Canvas>();
    const Ref<Canvas> question = ServerErrorWindow::Top()->Node().GetComponentInParent<Canvas>();
    ASSERT_TRUE(screen && question);
    // The loading screen is still active, so the question can be read and tapped only if its
    // canvas sorts above.
    EXPECT_GT(question->SortingOrder, screen->SortingOrder);
    EXPECT_EQ(client.Lines.Count("Bundle loaded:"), 0);
    EXPECT_FALSE(Runner::Initialized());

    // Still down: the retry asks again, and nothing else happens.
    client.Tap("Choices/Ok");
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_FALSE(Runner::Initialized());
    EXPECT_EQ(client.Lines.Count("Bundle loaded:"), 0);

    const TempDir hostData;
    // The address was fixed in the config before this server existed, so it has to listen on the
    // probe's old port.
    const LocalServer host({.Package = game.Package(), .DataDir = hostData.Path(), .Port = port});
    client.Tap("Choices/Ok");
    // The start may be complete while the loading screen is still up, so both are waited for.
    client.WaitUntil([] { return Runner::Initialized() && !AppController::Loading()->Active(); });
    EXPECT_EQ(ServerErrorWindow::Top(), nullptr);
    EXPECT_TRUE(AppController::Downloader()->IsPackDownloaded("start.1.0"));
    EXPECT_TRUE(AppController::Scene()->Controller());
}

TEST(AssetManager, OverlappingLoadsShareTheBundleAndAFailureSparesTheOthers) {
    ClientDriver client;
    client.ChecksMirror = false; // Its bundles are released or replaced on purpose.
    client.Boot();
    const Ref<IAssetManager> assets = AppController::Assets();
    assets->ReleaseAllBundles();
    // The boot may have logged this line already, so later counts are compared with this base.
    const int before = client.Lines.Count("Bundle loaded: common");

    std::string results;
    const Callback<void(bool)> note(Owner::None(), [&](bool success) { results += success ? '+' : '-'; });
    assets->LoadBundle("common", note);
    assets->LoadBundle("common", note);
    // Neither callback has run yet, which proves that the two loads really overlap.
    ASSERT_EQ(results, "");
    client.WaitUntil([&] { return results.size() == 2; });
    EXPECT_EQ(results, "++");
    // One opening of the bundle served both callbacks.
    EXPECT_EQ(client.Lines.Count("Bundle loaded: common"), before + 1);

    assets->ReleaseAllBundles();
    client.AllowLog("lost");
    float progress = 0;
    // The group answers once for both names, so the results grow by a single sign: "-", because
    // one of them failed.
    Global::Launch(assets->LoadBundles({"lost", "common"}, note, {Owner::None(), [&](float now) { progress = now; }}));
    client.WaitUntil([&] { return results.size() == 3; });
    EXPECT_EQ(results, "++-");
    // Progress reaches the end even when a bundle fails, and the load below shows that "common"
    // was opened all the same.
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(assets->Load<SceneObject>(Spark));
}

TEST(AssetManager, ABundleOwnsItsAssetsAndOnlyThePlainLoadFollowsAReplacement) {
    ClientDriver client;
    client.ChecksMirror = false; // Its bundles are released or replaced on purpose.
    client.Boot();
    const Ref<IAssetManager> assets = AppController::Assets();
    ASSERT_TRUE(LoadBundle(client, "common"));
    const Ref<SceneObject> spark = assets->Load<SceneObject>(Spark);
    EXPECT_TRUE(spark);

    // Id 7 has no asset of its own, as the empty load after the clearing shows, so what it gives
    // here comes from the replacement.
    assets->ReplaceId(7, AssetResolver::MakeId(Spark));
    EXPECT_EQ(assets->Load(AssetId<SceneObject>(7)), spark);
    assets->ClearReplacedId();
    EXPECT_FALSE(assets->Load(AssetId<SceneObject>(7)));

    assets->ReleaseAllBundles();
    client.Step();
    // The Ref is still held, yet it turns empty: the bundle owns the asset, and a Ref does not
    // keep it alive.
    EXPECT_FALSE(spark);
    EXPECT_EQ(client.Lines.Count("[DownloadManager] DOWNLOAD"), 0);
}

// A link that is followed on every shot is looked up once, and again whenever the answer may have changed: a
// replacement leads it to the other chain and back, and a release to the chain loaded anew, though the old one lives.
TEST(AssetManager, ARememberedChainIsTheOneTheLookupWouldGive) {
    ClientDriver client;
    client.ChecksMirror = false; // Its bundles are released or replaced on purpose.
    client.Boot();
    const Ref<IAssetManager> assets = AppController::Assets();
    ASSERT_TRUE(LoadBundle(client, "sounds"));
    const auto chain = [](std::string_view name) {
        return AssetResolver::MakeId(Args("Assets/Bundles/sounds/chains/{0}.asset", name));
    };
    // The link keeps its own id throughout; only the answer to that id changes below.
    const SoundEventsChainLink link(AssetId<SoundEventsChain>(chain("Shot")));
    RememberedChain remembered;
    const Ptr<SoundEventsChain> shot = remembered.Get(link);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(remembered.Get(link) == shot);

    assets->ReplaceId(link.Id().Id, chain("Explosion"));
    const Ptr<SoundEventsChain> explosion = remembered.Get(link);
    ASSERT_TRUE(explosion);
    EXPECT_FALSE(explosion == shot);
    // Config() looks the link up afresh, so it is the measure for what the remembered chain must
    // return.
    EXPECT_TRUE(explosion == link.Config());
    assets->ClearReplacedId();
    EXPECT_TRUE(remembered.Get(link) == shot);

    assets->ReleaseBundle("sounds");
    ASSERT_TRUE(LoadBundle(client, "sounds"));
    const Ptr<SoundEventsChain> reloaded = remembered.Get(link);
    ASSERT_TRUE(reloaded);
    // The old chain is still alive, so the new one has another address. An answer remembered
    // across the release would equal shot here.
    EXPECT_FALSE(reloaded == shot);
    EXPECT_TRUE(reloaded == link.Config());
}

} // namespace
} // namespace corvane
