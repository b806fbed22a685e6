/*
 * Takes the application through start-up, restart and quit, keeping its state in one static
 * object. Start-up needs both the SDK's success and a call to Startup, in either order, and
 * whichever comes second builds the container and the managers. A restart closes the windows,
 * shows its logo and releases the run at once, and then routines empty the scene, tear the systems
 * down and load the first scene again. LoadGlobalSystems has to run anew in each run, since the
 * clean-up drops what it creates.
 */
#include "game/ground/app/runner.h"

#include "base/files.h"
#include "engine/assets/scene_loader.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/device_log.h"
#include "game/ground/app/i_gameplay_status.h"
#include "game/ground/app/logging/logging_manager.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/restart_logo.h"
#include "game/ground/app/runtime_flags.h"
#include "game/ground/app/storage/feature_storages.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/device/replay_kit_utils.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/sleep_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/ground/services/nuvra_didomi_controller.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/services/sdk/nuvra_do_on_main_thread.h"
#include "game/ground/windows/i_window_manager.h"

namespace corvane {
namespace {

constexpr std::string_view StartedKey = "started";

// A restart resets only part of this, through Release: the manager table and the font flag carry
// over to the next run. Shutdown resets all of it.
struct RunState {
    ManagerTable Managers;
    bool NuvraInitialized = false;
    bool SceneLoaded = false;
    bool Initialized = false;
    bool Restarting = false;
    bool ClearFontAtlases = false; // Stays set for the rest of the process.
    DeviceLanguage SettingsLanguage = DeviceLanguage::Unknown;
    Token SettingsSubscription;
    std::vector<Action> InitializedEvent;
} run;

std::filesystem::path StartedMarker() {
    return PlatformTools::Application().PersistentDataPath / ".started";
}

// Start-up

void OnSettingsChangeEvent() {
    const DeviceLanguage language = Settings::Instance()->SelectedLanguage();
    // The event comes from the settings as a whole, so changes that leave the language alone are
    // filtered out here.
    if (std::exchange(run.SettingsLanguage, language) == language)
        return;
    // Set before the restart, because the next run's managers receive it when they are created.
    run.ClearFontAtlases = true;
    Runner::RestartApp(Localized(LocalizationKeysConfig::RestartAppReloadLanguage));
}

void WatchLanguage() {
    // Read before subscribing, so that the first event is compared with the real language. The old
    // subscription is dropped, so repeated calls never leave two.
    run.SettingsLanguage = Settings::Instance()->SelectedLanguage();
    run.SettingsSubscription.Dispose();
    run.SettingsSubscription = Settings::Instance()->ChangeEvent.Subscribe(Owner::None(), &OnSettingsChangeEvent);
}

// The quests prompt at the counts 2 and 4, and themselves count on from there.
void CountStartForSocialQuests() {
    // A start takes 0 to 1, 1 to 2 and 3 to 4, and leaves 2, 4 and anything above as they are.
    const int count = Settings::Instance()->SocialQuestCount();
    if (count < 2 || count == 3)
        Settings::Instance()->SetSocialQuestCount(count + 1);
}

AppModule CreateManagers() {
    const ManagerTable::Arguments arguments{Runner::CreateConfigsReader(), run.ClearFontAtlases};
    for (const Service& manager : run.Managers.CreateControllerManagers(arguments))
        AppController::Set(manager);

    AppModule module;
    // Reads the slots that the loop above has filled, so it must come after it. The container's
    // managers are added last.
    module.CollectManagers(AppController::Slots());
    for (const Service& manager : run.Managers.CreateContainerManagers(arguments))
        module.AddManager(manager);
    return module;
}

void OnManagersInitialized() {
    // The last manager can get ready in the frames before a restart's clean-up. That run is over all the same.
    if (run.Restarting)
        return;
    Log::Info("[RUNNER] Managers initialized");
    // Set before the actions run, so an action that itself calls OnInitialized is served at once.
    // The list is swapped out first, so it cannot change during the loop, and each action is
    // guarded so that a failing one does not hold up the rest.
    run.Initialized = true;
    for (const Action& action : std::exchange(run.InitializedEvent, {}))
        Guarded(action);
}

void EntryPoint(const Ptr<AppContainer>& container) {
    Tempo::Reset(true);
    PlatformTools::SyncCloud();
    if (run.Initialized)
        return;

    AppContainerHolder::SetContainer(container);
    CountStartForSocialQuests();
    LogDeviceInfo();
    Runner::LiteServerStopWarningShown = false;
    // Managers may get ready in later frames, so the code after this call cannot count on them.
    container->Initialize(CreateManagers(), {Owner::None(), &OnManagersInitialized});
    SleepUtils::UnlockAll();
}

void StartupInternal() {
    // Called after each of the two signals; the first call returns here and the second goes on.
    if (!run.SceneLoaded || !run.NuvraInitialized)
        return;
    const auto container = Make<AppContainer>();
    const auto userId = Make<UserIdManager>();
    // The whole id would sign the player in.
    Log::Info("[UserId] {0}", userId->Id().substr(0, 4));
    const Ptr<ICrashReporter> crashReporter = NativeServices::Current().CrashReporter;
    userId->NewIdEvent.Add(crashReporter,
                           [reporter = crashReporter.Get()](const std::string& id) { reporter->SetUserId(id); });
    // The handler above hears only of ids announced from now on, so the present one is passed by
    // hand.
    crashReporter->SetUserId(userId->Id());
    container->Add<IUserIdManager>(userId);
    if (run.Managers.CreateStartServices)
        for (Service service : run.Managers.CreateStartServices())
            container->Add(std::move(service));
    EntryPoint(container);
}

void OnNuvraSuccessed() {
    run.NuvraInitialized = true;
    FbEventsProxy::LogEvent(FbEventNameHelper::GetKey(FbEventName::EVENT_NAME_COMPLETED_TUTORIAL));
    WatchLanguage();
    StartupInternal();
}

// Restart and quit

void CloseAllWindows() {
    // There is no window manager if a restart or quit comes before the managers are created.
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->CloseAllWindows();
}

void Release() {
    // Goes first, so that a settings change during the release cannot ask for another restart.
    run.SettingsSubscription.Dispose();
    NuvraManager::Instance().LogOut();
    SleepUtils::SetSystemTimeout();
    run.Initialized = false;
    // Actions still waiting belong to the run that ends here and are dropped without being called.
    run.InitializedEvent.clear();
    run.NuvraInitialized = false;
    run.SceneLoaded = false;
}

void DestroyRoots() {
    // The SDK's answers come through an object of its own, which only quitting ends.
    constexpr std::string_view spared[] = {RestartLogo::Name, NuvraDoOnMainThread::ObjectName};
    const SceneObject* global = &GlobalBehaviour::Instance().Node();
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        if (root != global && std::ranges::count(spared, root->Name()) == 0)
            root->Destroy();
    }
}

void ReleaseSystems() {
    // The container and the controllers go before the configs, resources and strings, which are
    // thus still there while the managers shut down.
    AppContainerHolder::ReleaseInstance();
    AppController::ReleaseInstance();
    AbstractManagerConfig::Release();
    NuvraManager::Instance().ForgetConfig();
    ResourceSystem::ReleaseInstance();
    StringSystem::ReleaseInstance();
    LoggingSystem::Logging = nullptr;
    RuntimeFlags::ResetAll();
}

Routine RestartRoutine() {
    MainThread::Release();
    // Cleared again after Release, since a signal that arrived during the clean-up belongs to the
    // old run and would otherwise count for the new one.
    run.NuvraInitialized = false;
    run.SceneLoaded = false;
    co_yield SceneLoader::Current().LoadAsync("Preloader");
}

Routine CleanUpRoutine() {
    if (const Ref<IGameplayStatus> gameplay = IGameplayStatus::Current())
        Guarded([&] { gameplay->AbortGame(); });
    // A scene still on its way in, such as the lobby after a battle, would go on loading into the empty scene.
    if (const Ref<ISceneManager> scenes = AppController::Scene())
        Guarded([&] { scenes->AbandonLoad(); });
    // The rest waits until the empty scene is loaded.
    co_yield SceneLoader::Current().LoadAsync("Empty");

    // The roots go at the end of this frame, so the managers still find their objects while they shut down.
    Tweens::Reset();
    DestroyRoots();
    ReleaseSystems();
    // This stops the clean-up itself, so the restart cannot be left to its completion callback.
    Global::StopAll();
    Log::Info("[Runner] Clean up done");
    // Started only after everything was stopped, or it would be stopped as well.
    Global::Recursive(RestartRoutine());
}

} // namespace

void Runner::SetManagerTable(ManagerTable table) {
    run.Managers = table;
}

// Goes further than a restart: the SDK objects and storages are released, and the manager table is
// lost, so SetManagerTable is needed before another run.
void Runner::Shutdown() {
    ReleaseSystems();
    NuvraManager::ReleaseInstance();
    NuvraDidomiController::ReleaseInstance();
    MainThread::Release();
    LocalStorageBase::UnloadAll();
    Tempo::Reset(true);
    run = {};
    RestartWindow = {};
    RequireSocialLogin = SocialNetwork::Unknown;
}

void Runner::LoadGlobalSystems() {
    // From here on a restart can be asked for again; until then RestartApp ignores further calls.
    run.Restarting = false;
    // It relays the application's quit to this class.
    GlobalBehaviour::Instance();
    LoggingSystem::Logging = Make<LoggingManager>();

    const auto resolver = Make<AssetResolver>();
    const Ptr<IConfigsReader> reader = CreateConfigsReader();
    // The database and the config manager share one resolver and one reader.
    ResourceSystem::LoadDatabase(*resolver, *reader);
    ResourceSystem::SetConfigs(Make<ConfigManager>(resolver, reader));

    const auto strings = Make<StringManager>(reader);
    strings->Setup(DeviceLanguage::Unknown);
    StringSystem::Strings = strings;
}

void Runner::InitNuvra() {
    NuvraManager::Instance().Init({Owner::None(), [](bool success) { success ? OnNuvraSuccessed() : Exit(); }});
    ReplayKitUtils::Discard();
}

void Runner::Startup() {
    run.SceneLoaded = true;
    StartupInternal();
}

void Runner::DebugStartup() {
    // Stands in for the SDK's success, so the call to Startup below goes straight through.
    run.NuvraInitialized = true;
    LoadGlobalSystems();
    WatchLanguage();
    Startup();
}

Ptr<IConfigsReader> Runner::CreateConfigsReader() {
    return Make<PlatformConfigsReader>();
}

bool Runner::ClearFontAtlases() {
    return run.ClearFontAtlases;
}

bool Runner::Initialized() {
    return run.Initialized;
}

void Runner::OnInitialized(Action action) {
    // Runs the action inside this call if the managers are ready. Otherwise it waits for them, and
    // a restart before that discards it.
    if (run.Initialized)
        action();
    else if (action)
        run.InitializedEvent.push_back(std::move(action));
}

void Runner::RestartApp(std::string reason) {
    // Of several requests, only the first counts, and its reason is the one shown.
    if (std::exchange(run.Restarting, true))
        return;
    Log::Info("[RUNNER] Restarting...");
    // Whatever fails here, the restart must go on: it is also the way out of a broken run.
    Guarded(CloseAllWindows);
    Guarded([&] { RestartLogo::Show(reason); });
    Release();
    // Loading scenes takes several frames, so this function returns long before the restart is
    // complete.
    Global::Recursive(CleanUpRoutine());
}

std::string Runner::RestartReason() {
    return Localized(LocalizationKeysConfig::RestartApp);
}

void Runner::Exit() {
    Log::Info("[RUNNER] Exiting...");
    // Only asks for the quit. The release is done in OnApplicationQuit, which also serves quits
    // that did not start here.
    World::Current().RequestQuit();
}

void Runner::OnApplicationQuit() {
    Log::Info("[RUNNER] App quit event");
    Guarded(CloseAllWindows);
    Release();
    AppContainerHolder::ReleaseInstance();
}

void Runner::UpdateInStore() {
    PlatformTools::OpenUrl("market://details?id=" + PlatformTools::Application().Identifier);
}

void Runner::ClearStorages() {
    Settings::ClearStorageFile();
    TournamentStorage::ClearStorageFile();
    PatrolStorage::ClearStorageFile();
    for (void (*clear)() : ClearOtherStorages)
        clear();
}

bool Runner::IsFirstTimeLaunch() {
    // Either trace of an earlier start is enough, so a value in the cloud still counts when the
    // local marker is gone.
    return !Files::Exists(StartedMarker()) && PlatformTools::GetCloudValue(StartedKey).value_or("").empty();
}

void Runner::SetIsFirstTimeLaunch(bool value) {
    // Only the marker's existence is ever tested, so its text does not matter.
    Guarded([&] {
        if (value)
            std::filesystem::remove(StartedMarker());
        else
            Files::WriteText(StartedMarker(), "(empty)");
        PlatformTools::SetCloudValue(StartedKey, value ? "" : "YES");
    });
}

} // namespace corvane
