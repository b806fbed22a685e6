/*
 * Runs a client against a host with published config packs and checks how changed configs are
 * fetched, unpacked and put to use by a restart, and when the player is asked after a failure. The
 * published variant changes one config value and one string, by which a test recognises fresh
 * content. Tests prepare or damage files on the host or in the downloaded folder, then count log
 * lines, which add up over the restarts of a client. The last test publishes nothing and checks
 * which copy of a record wins.
 */
#include "base/files.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/events_proxy.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/content/config_packs/configs_info.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <thread>

namespace corvane {
namespace {

// The client is built but not started, so a test can still change the host or the data folder
// before it launches or boots.
class ConfigUpdate : public testing::Test {
protected:
    ConfigUpdate() { client.ServerSetup.Packs = published.Host(); }

    std::filesystem::path Downloaded() const { return Runner::CreateConfigsReader()->GetExternalConfigsPath(); }

    // The two files belong to different packs, one for configs and one for strings, so an update
    // has two packs to bring.
    SampleVariant published{{{"configs/MechanicConfig.yaml", "{TopScreenOffset: 0.25, SkipConfigUpdate: false}"},
                             {"strings/English/news.json", R"({"news": "Fresh from the host"})"}}};
    ClientDriver client;
};

TEST_F(ConfigUpdate, TwoChangedPacksFillTheBarAndCostOneRestart) {
    // A planted leftover of another version, which the update has to remove.
    const std::filesystem::path older = client.Options.DataRoot / "no_backup/Configs/0.0.1";
    Files::WriteText(older / "assets.bin", "old");
    client.Launch();

    std::vector<float> bar;
    const auto look = [&] {
        const Ref<LoadscreenManager> loading = AppController::Loading().As<LoadscreenManager>();
        if (loading && loading->Current())
            bar.push_back(loading->Current()->Progress());
    };
    // A small pack is through within a frame, so the bar is also read whenever a stage begins: a download on the
    // main thread, as it starts; an extraction on its own thread, in the posted turn that comes before its progress.
    const std::thread::id main = std::this_thread::get_id();
    // The sink runs on whichever thread writes the line, so it must find out where it is before it
    // touches the loading screen.
    const ScopedLogSink atEachStage([&](LogLevel, std::string_view line) {
        const bool onMain = std::this_thread::get_id() == main;
        if (line.find("[ConfigsPackUpdater] DOWNLOAD") != line.npos && onMain)
            look();
        // This line comes from the extraction's thread, where the bar must not be read, so the
        // reading is posted to the main thread.
        if (line.find("Extracting configs") != line.npos && !onMain)
            MainThread::Post({Owner::None(), look});
    });
    // The comma runs look() at each check and discards its result; the wait ends on Initialized
    // alone.
    client.WaitUntil([&] { return look(), Runner::Initialized(); });

    // Two packs with a download and an extraction each make four stages, whose borders lie at 1/4,
    // 2/4 and 3/4. A float holds these values exactly, so they can be compared for equality.
    for (const float mark : {0.25f, 0.5f, 0.75f})
        EXPECT_GT(std::ranges::count(bar, mark), 0) << mark;
    // Zeros go first, so that a bar which starts over from 0 does not count as running backwards.
    std::erase(bar, 0.0f);
    EXPECT_TRUE(std::ranges::is_sorted(bar));
    EXPECT_EQ(client.Lines.Count("[RUNNER] Restarting..."), 1);
    // The run after the restart checks again and finds nothing to fetch; otherwise the client
    // would go on restarting.
    EXPECT_EQ(client.Lines.Count("[ConfigsDownloadManager] Client configs is up-to-date"), 1);
    EXPECT_EQ(MechanicConfig::Instance()->TopScreenOffset, 0.25f);
    EXPECT_EQ(Localized("news"), "Fresh from the host");
    // Makes sure that the planted folder lay beside the real one, where old versions are looked
    // for.
    EXPECT_EQ(older.parent_path(), Downloaded().parent_path());
    EXPECT_FALSE(std::filesystem::exists(older));
}

TEST_F(ConfigUpdate, ACorruptPackIsTriedFourTimesAndThenThePlayerIsAsked) {
    const std::filesystem::path pack = published.Host() / "configs/configs.strings.bin";
    const Bytes whole = Files::Read(pack);
    Files::Write(pack, ByteSpan(whole).first(whole.size() / 2));
    client.AllowLog("Can't extract configs");
    client.Launch();

    client.WaitUntil([&] { return client.Lines.Has("Can't extract configs"); });
    // Frames are counted from the first failure, so the 9 cover the three further tries and the
    // waits between them.
    const int frames = client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_NEAR(frames * Driver::FrameTime, 9, 0.5);
    EXPECT_EQ(client.Lines.Count("Can't extract configs"), 4);
    // A failed update must leave no version file, or the next check would take the packs for
    // installed.
    EXPECT_FALSE(Files::Exists(Downloaded() / ConfigsInfo::InfoFileName));

    // Support lies outside the game, and before the start a message says where it opens.
    Files::Write(pack, whole);
    // The pack is whole again before this answer, because the start then goes on by itself: no
    // further question is answered below.
    ServerErrorWindow::Top()->Answer(false);
    client.Step();
    EXPECT_EQ(client.ServiceCalls("support.show"), 1);
    EXPECT_TRUE(client.Sees("it cannot be reached from this computer"));
    client.WaitUntil(&Runner::Initialized);
    EXPECT_EQ(Localized("news"), "Fresh from the host");
}

TEST_F(ConfigUpdate, AMissingVersionFileIsAskedForThreeTimes) {
    std::filesystem::remove(published.Host() / "configs/configs_version.bin");
    client.ExpectLog("Can't download configs version file");
    client.Launch();
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_EQ(client.Lines.Count("/configs/configs_version.bin"), 3); // The log leaves out the query.
}

TEST_F(ConfigUpdate, ADamagedLocalVersionFileIsMendedAndEventsDuringACheckAddOneMore) {
    client.Boot();
    // The packs themselves stay in place; only the record of what is installed is spoilt.
    Files::Write(Downloaded() / ConfigsInfo::InfoFileName, Bytes{0x85, 0x01});
    Runner::RestartApp("");
    client.WaitForRestart();
    // One update from the boot and one after the damage: an unreadable record leads to a new
    // update, not to a failed start.
    EXPECT_EQ(client.Lines.Count("All packs updated!"), 2);

    const int before = client.Lines.Count("is up-to-date");
    for (int i = 0; i < 3; ++i)
        AppContainerHolder::Container()->Get<IEventsProxy>()->PushServerEvent(Make<UpdateConfigsEventResponse>());
    client.Run(1);
    // Three events cost two checks. The first event starts one, and the two that arrive during it
    // share a single further check.
    EXPECT_EQ(client.Lines.Count("is up-to-date"), before + 2);
}

TEST_F(ConfigUpdate, AnEventThatWasWaitingForItsCheckEndsWithARestart) {
    client.Boot();
    const std::filesystem::path hosted = published.Host() / "configs" / ConfigsInfo::InfoFileName;
    const Bytes current = Files::Read(hosted);
    ConfigsInfo broken;
    // The host now lists a pack that it does not have, so the check begins well and fails at the
    // download.
    broken.Add("lost", current);
    Files::Write(hosted, broken.Serialize());

    const Ref<IEventsProxy> events = AppContainerHolder::Container()->Get<IEventsProxy>();
    // The first event's check runs into the failure while the second event is still waiting its
    // turn.
    for (int i = 0; i < 2; ++i)
        events->PushServerEvent(Make<UpdateConfigsEventResponse>());
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });

    Files::Write(hosted, current);
    // Taken before the answer, so that the retry is counted. The waiting event must add no check
    // of its own, which would make three.
    const int before = client.Lines.Count("/players/api/configs");
    ServerErrorWindow::Top()->Answer(true);
    client.WaitForRestart();
    // The retry's check and the new run's.
    EXPECT_EQ(client.Lines.Count("/players/api/configs"), before + 2);
}

TEST(DownloadedConfigs, ACopyWinsOverThePackagedRecordButADamagedAssetDatabaseDoesNot) {
    ClientDriver client;
    client.Boot();
    const Ptr<ServerConfig> packaged = ResourceSystem::Load<ServerConfig>(70234840);
    ASSERT_TRUE(packaged);
    EXPECT_EQ(packaged->ConfigPath(), "Assets/Editor/Configs/ServerConfig.asset");

    const auto copy = Make<ServerConfig>();
    // Differs from the packaged value by one, so the last checks can tell which record was loaded.
    copy->TryMax = packaged->TryMax + 1;
    const std::filesystem::path downloaded = Runner::CreateConfigsReader()->GetExternalConfigsPath();
    // The folders 0 and 4 match the last two digits of the id, units first.
    Files::Write(downloaded / "0/4/70234840.json", copy->ToFile());
    Files::WriteText(downloaded / "assets.bin", "torn");
    client.ExpectLog("The downloaded asset database is damaged");
    Runner::RestartApp();
    client.WaitForRestart();
    EXPECT_EQ(ServerConfig::Instance()->TryMax, copy->TryMax);
    // The path still comes from the packaged database, so the torn one is passed over while the
    // single record beside it counts.
    EXPECT_EQ(ServerConfig::Instance()->ConfigPath(), packaged->ConfigPath());
}

} // namespace
} // namespace corvane
