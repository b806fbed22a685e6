/*
 * Plays the life of the client from launch through restarts to quitting, and checks what survives
 * each of them. A test boots a driver, acts through the static entry points such as Runner and
 * Settings, and then lets frames pass, because restarts, quits and dialog answers take effect in
 * later frames. The app container marks the state of a run: it exists while a run is up and is
 * null once that run has been cleaned away. Tests about stored data use one folder for two clients
 * in turn, and the first has to be destroyed before the second boots.
 */
#include "base/files.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/restart_logo.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/foundation/data_folder.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace corvane {
namespace {

// Every file that the client keeps, by its path in the folder, with what it holds; not the server's, which runs on.
std::map<std::string, std::string> ClientFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Directories are skipped because they have no text to read, though their contents are
        // still visited. The slash in the prefix keeps a client file whose own name merely begins
        // with "server".
        if (entry.is_regular_file() && !name.starts_with("server/"))
            files[name] = Files::ReadText(entry.path());
    }
    return files;
}

TEST(StartUp, InitialisesEveryManagerInNinePasses) {
    ClientDriver client;
    client.Boot();
    client.Run(1);

    std::string order;
    for (const Service& manager : AppContainerHolder::Container().As<AppContainer>()->InitializationOrder())
        order += manager.Type().ToString() + " ";
    // The order is compared as one string, with a space after each name, so a manager that is
    // added, dropped or moved fails here and the list has to be changed along with it.
    EXPECT_EQ(order,
              "ILoginManager ILoadscreenManager PerformanceManager IPoolManager LobbyManager IInputManager "
              "IBuyCurrencyManager IEventsProxy IConfigsDownloadManager "
              "IServerStatusProvider IDownloadManager IDpiManager "
              "IAssetManager ISceneManager ISoundManager IFontManager "
              "ISocialManager IConnectionManager IAmuletManager "
              "ITimeManager IServerManager INotificationManager IPlatformManager CarrierManager ITurretManager "
              "ITechnologyManager IFriendsManager IInfoManager IAccountDeletionManager IMailManager KickManager "
              "IMetricsManager "
              "IWindowManager IViewManager ChunkManager INetworkManager IItemManager IRuleManager IGameEventManager "
              "ILimitManager BattleLogManager IBattlePassManager IAddonManager IGameBoardManager "
              "IIronSourceAdManager IDailyBonusManager IQuestManager IShipManager IModeManager IMateManager "
              "IPlayerManager ITutorialManager TeamUpManager TournamentManager "
              "GameplayManager ICurrencyManager IShopManager CoopManager ICounterManager IChestQueueManager "
              "IOfferManager ");
    EXPECT_EQ(client.Lines.Count("[RUNNER] Managers initialized"), 1);
}

TEST(StartUp, TenRestartsLeaveNothingOfTheRunsBefore) {
    ClientDriver client;
    client.Boot();
    // Counts components after a second of play, inactive ones included, so that something merely
    // switched off by a restart would still show up as left over.
    const auto objects = [&] {
        client.Run(1);
        return client.GetWorld().FindComponents<Component>(Inactive::Include).size();
    };
    const size_t objectsOfOneRun = objects();

    for (int i = 0; i < 10; ++i) {
        // Taken before the restart, since the slots belong to the run that ends. These references
        // do not keep a manager alive; they read as null once it is destroyed, which is what the
        // count below relies on.
        std::vector<Ref<Object>> managers;
        for (const AppModule::Slot& slot : AppController::Slots())
            managers.emplace_back(slot.Manager->Instance());
        Runner::RestartApp("once");
        // The second request in the same frame is absorbed by the first: 20 calls in ten rounds
        // log 10 restarts.
        Runner::RestartApp("twice");
        client.WaitForRestart();
        EXPECT_EQ(std::ranges::count_if(managers, [](auto& manager) { return manager != nullptr; }), 0);
    }
    EXPECT_EQ(client.Lines.Count("[RUNNER] Restarting..."), 10);
    EXPECT_LE(objects(), objectsOfOneRun);
    EXPECT_EQ(Settings::Instance()->SocialQuestCount(), 2);
}

TEST(StartUp, ARestartInAnyFrameOfTheStartUpEndsInAWorkingRun) {
    ClientDriver client;
    client.Launch();
    // Each round lets the start-up go one frame further than the last before it is interrupted: 0
    // frames after the container appears, then 1, then 2. The loop ends when the start-up
    // completes within the frames given, so just one run gets as far as initializing its managers.
    for (int frames = 0;; ++frames) {
        client.WaitUntil([] { return AppContainerHolder::Container() != nullptr; });
        client.Step(frames);
        if (Runner::Initialized())
            break;
        Runner::RestartApp();
        // Waiting for the old container to go keeps the next round from counting its frames on the
        // run that is being torn down.
        client.WaitUntil([] { return AppContainerHolder::Container() == nullptr; });
        ASSERT_FALSE(Runner::Initialized()) << "restarted after " << frames << " frames";
    }
    EXPECT_GT(client.Lines.Count("[Runner] Clean up done"), 0);
    EXPECT_EQ(client.Lines.Count("[RUNNER] Managers initialized"), 1);
}

TEST(StartUp, OnlyAChangeOfLanguageRestarts) {
    ClientDriver client;
    client.Boot();
    const auto file = PlatformTools::Application().PersistentDataPath / "GeneralSettings";
    EXPECT_NE(Files::ReadText(file).find(R"("_selectedLanguage":42)"), std::string::npos);

    // A setting other than the language is the counterpart: the run has to stay initialized.
    Settings::Instance()->SetMusicVolume(0.5f);
    EXPECT_TRUE(Runner::Initialized());
    // The screen speaks the language of the run that it ends.
    for (const auto& [language, reason] : {std::pair(DeviceLanguage::Russian, "Changing the language…"),
                                           std::pair(DeviceLanguage::English, "Меняем язык…")}) {
        Settings::Instance()->SetSelectedLanguage(language);
        // Read without a step in between, so the screen has to be up as soon as the setter
        // returns. The restart is then waited out, as the next round needs a run in the new
        // language.
        EXPECT_EQ(client.Get<RestartLogo>(RestartLogo::Name)->Text->Text(), reason);
        client.WaitForRestart();
    }
}

TEST(StartUp, PostsAndTimersRunWhileTimeStandsStillAndEndWithTheRun) {
    ClientDriver client;
    client.Boot();
    Object owner;
    std::string trace;
    // The owner lives through the restart below, so what silences the old timer there is the end
    // of its run and not the loss of its owner.
    const auto note = [&](const char* text) { return Action(&owner, [&trace, text] { trace += text; }); };

    Tempo::PushPause(0);
    ObservableUtils::PeriodTimer(1, note("old "));
    ObservableUtils::NextFrame(note("timer "));
    // Joined before any frame runs, so the post is already queued when the first one begins. It
    // was made last and still comes first in the trace.
    std::thread([&] { MainThread::Post(note("worker ")); }).join();
    client.Run(2.5f);
    // 2.5 seconds hold two full periods of one second, hence "old" twice. The exchange also
    // empties the trace.
    EXPECT_EQ(std::exchange(trace, ""), "worker timer old old ");

    Runner::RestartApp();
    client.WaitForRestart();
    // The old timer may still tick before the restart takes hold; after this, an "old" in the
    // trace could only come from a timer that outlived its run.
    trace.clear();
    ObservableUtils::PeriodTimer(1, note("new "));
    client.Run(2.5f);
    EXPECT_EQ(trace, "new new ");
}

TEST(StartUp, SecondsKeepPassingInANestedPause) {
    struct Listener : Object, IUpdateListener {
        void OnUpdate(float deltaTime) override { Deltas.push_back(deltaTime); }
        ProfilerSampler& Sampler() const override { return ProfilerSamplers::Debug; }
        std::vector<float> Deltas;
    } listener;
    // Declared before the driver, which plays on after the test's end to check its mirror.
    int seconds = 0;
    ClientDriver client;
    client.Boot();
    AppController::Time()->SecondEvent.Add(&listener, [&] { ++seconds; });
    // Lines the test up with a tick. The 3.5 seconds that follow then hold exactly three more,
    // making 4; from an unknown phase they could hold four.
    client.WaitUntil([&] { return seconds == 1; });

    LoopManager::Register(&listener);
    Tempo::PushPause(0);
    Tempo::PushPause(0);
    // Takes back one of the two pauses, so time has to stay still under the other.
    Tempo::PopPause(0);
    client.Run(3.5f);
    EXPECT_EQ(seconds, 4);
    // The largest delta being 0 means no frame moved game time. It needs at least one recorded
    // delta, as the maximum of an empty range is undefined.
    EXPECT_EQ(std::ranges::max(listener.Deltas), 0);
}

TEST(StartUp, QuittingTellsTheListenersAndThenShutsTheManagersDown) {
    struct Listener : Object, IQuitListener {
        // Notes whether the container is still there at the moment of the call, which shows that
        // listeners are told before the managers go. The check after the step sees it gone.
        void OnQuit() override { SawManagers = AppContainerHolder::Container() != nullptr; }
        bool SawManagers = false;
    } listener;
    ClientDriver client;
    client.Boot();
    Global::Register(&listener);
    Runner::Exit();
    client.Step();
    EXPECT_TRUE(listener.SawManagers && client.GetWorld().HasQuit());
    EXPECT_FALSE(AppContainerHolder::Container() || Runner::Initialized());
}

TEST(StartUp, TheDeviceRemembersTheFirstLaunchAndAnswersInALaterFrame) {
    const TempDir device;
    {
        ClientDriver client(device.Path());
        client.Boot();
        Runner::SetIsFirstTimeLaunch(true);
        EXPECT_TRUE(Runner::IsFirstTimeLaunch());
        // The last value written is the one that the next client has to find in the folder.
        Runner::SetIsFirstTimeLaunch(false);
    }
    ClientDriver client(device.Path());
    client.Boot();
    EXPECT_FALSE(Runner::IsFirstTimeLaunch());

    std::optional<bool> answer;
    PlatformTools::ShowDialog("Title", "Text", "OK", "Cancel", {Owner::None(), [&](bool ok) { answer = ok; }});
    // The callback must not run inside ShowDialog; the answer arrives with the next step.
    EXPECT_FALSE(answer);
    client.Step();
    EXPECT_EQ(answer, true);

    client.ExpectLog("[TOOLS] ReadAsset(): Can't read ../secret");
    EXPECT_FALSE(PlatformTools::ReadAsset("../secret") || PlatformTools::ReadAsset("missing"));
}

TEST(StartUp, ASecondClientOnTheSameDataFolderIsRefusedAndChangesNothing) {
    const TempDir device;
    {
        ClientDriver client(device.Path());
        client.Boot();
    }
    // Held until the end of the test and taken before the files are listed, so whatever the claim
    // itself leaves in the folder is in both listings.
    const DataFolderClaim running(device.Path()); // As another client process would hold it.
    const auto files = ClientFiles(device.Path());
    ClientDriver client(device.Path());
    client.ExpectLog("is already running on the data folder");
    EXPECT_THROW(client.Boot(), DataFolderError);
    EXPECT_EQ(ClientFiles(device.Path()), files);
}

TEST(StartUp, DamagedStoredFilesAreKeptAsideAndTheClientPlaysOn) {
    const TempDir device;
    {
        ClientDriver client(device.Path());
        client.Boot();
    }
    const std::string garbage = "{not what was written";
    // Overwritten between the two clients: the first has already created its files and is gone, so
    // it cannot write over the garbage.
    for (const char* name : {"preferences", "GeneralSettings", "PatrolStorage"})
        Files::WriteText(device / "files" / name, garbage);
    ClientDriver client(device.Path());
    // Expected messages are announced before the boot that logs them.
    client.ExpectLog("[Preferences] ");
    client.ExpectLog("GeneralSettings is damaged");
    client.ExpectLog("PatrolStorage is damaged");
    client.Boot();
    client.Run(1);
    // The copy beside each file has to hold the garbage unchanged, so nothing of the damaged
    // content is lost when the client starts afresh.
    for (const char* name : {"preferences", "GeneralSettings", "PatrolStorage"})
        EXPECT_EQ(Files::ReadText(device / "files" / (name + std::string(".damaged"))), garbage) << name;
}

} // namespace
} // namespace corvane
