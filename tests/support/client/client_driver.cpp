#include "support/client/client_driver.h"

#include "engine/assets/preferences.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_manager.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/presentation/lobby/battleship_sub_scene.h"
#include "game/presentation/scenes/video_intro.h"
#include "game/presentation/screens/main_menu/main_menu_screen_window.h"
#include "platform/services/stand_in.h"
#include "support/client/mirror.h"
#include "support/client/other_threads.h"
#include "support/failures.h"

#include <thread>

namespace corvane {
namespace {

// The scene that follows the boot scene must be in, or its arrival would destroy what a test sets up; and the loading
// screen gone, which a scene load shows before anything else.
bool HasBooted() {
    if (!Runner::Initialized() || AssetLibrary::Current().IsLoading())
        return false;
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    const Ref<Scene> scene = World::Current().ActiveScene();
    return !(loading && loading->Active()) && scene && scene->Name() != "Preloader";
}

// The first-launch menu once it is drawn and its play button is up.
Ref<MainMenuScreenWindow> FirstLaunchMenu() {
    for (const Ref<MainMenuScreenWindow>& menu : World::Current().FindComponents<MainMenuScreenWindow>())
        if (menu->PlayButton && menu->PlayButton->IsActiveInHierarchy())
            return menu;
    return nullptr;
}

} // namespace

const DateTime ClientDriver::Epoch(2030, 3, 6, 12, 0, 0, DateTimeKind::Utc);

constinit std::string (*ClientDriver::StartOwnServer)(ClientDriver&) = nullptr;

ClientDriver::ClientDriver(uint64_t seed) : ClientDriver(std::filesystem::path(), seed) {}

ClientDriver::ClientDriver(const std::filesystem::path& dataRoot, uint64_t seed)
    : Driver(seed), _sharesDataRoot(!dataRoot.empty()) {
    Options.Package = BuildFolder() / "content";
    // A folder of its own only where none is given: a pilot that is killed leaves nothing behind.
    if (dataRoot.empty())
        _folder.emplace();
    Options.DataRoot = _folder ? *_folder / "client" : dataRoot;
    ServerSetup.Package = Options.Package;
    ServerSetup.DataDir = Options.DataRoot / "server";
    Options.Settings["Device.Language"] = "English";
    // A new player begins with the prologue and the tutorials; the tutorial's own scenarios erase this.
    Options.Settings["Debug.SkipTutorial"] = "true";
    StringManager::OnMissingKey = [](std::string_view key) { ReportFailure("There is no string " + std::string(key)); };
}

ClientDriver::~ClientDriver() {
    const bool ownServer = _server && LaunchSettings::Text("Server.Url", "") == _serverUrl;
    const bool sampleGame = Options.Package == BuildFolder() / "content";
    // A driver on a shared data folder is one launch of several, and its end may stand for the process being killed.
    if (!ChecksMirror || _sharesDataRoot || !_game || !ownServer || !sampleGame || HasFailed() ||
        !Runner::Initialized() || !AppController::Server() || !AppController::Server()->Data())
        return;
    try {
        CheckMirror();
    } catch (const std::exception& failure) {
        ReportFailure("The client did not come back from the restart that checks its mirror: " +
                      std::string(failure.what()));
    }
}

void ClientDriver::CheckMirror() {
    // What is on its way lands first, and what is due to be asked for within a few seconds (an event's activation) is
    // asked. An answer comes after all that the server pushes on its way, among it what time alone moved (a quest's
    // window that has opened, and, once the server's period beat has seen the clock, a limit's new period), so a ping
    // brings that too. The clock then stands, so that no period turns while the client restarts.
    if (_waitForServerPeriodCheck)
        _waitForServerPeriodCheck();
    const auto settle = [this] {
        bool answered = false;
        const Object waiting; // A late answer finds it gone and stays silent.
        if (const Ref<IConnectionManager> link = AppContainerHolder::Container()->Get<IConnectionManager>())
            link->SendRequest(Make<PingRequest>(PingRequest::Reply(&waiting, [&](const auto&) { answered = true; })));
        for (int frame = 0; frame < 600 && !answered; ++frame)
            Step(1);
        Run(3);
    };
    settle();
    // A battle whose end has been decided, before or during those seconds, stops after its delay and sends its result,
    // which lands before the note: a restart during the delay would leave the result to the next start, which sends it.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay();
        gameplay && gameplay->IsRunning() && gameplay->Data()->State > GameplayState::Started) {
        for (int frame = 0; frame < 1200 && gameplay->IsRunning(); ++frame)
            Step(1);
        settle();
    }
    std::vector<uint32_t> limits;
    if (const Ref<ILimitManager> manager = AppController::Limit())
        for (const Ptr<ILimitData>& limit : manager->Limits())
            limits.push_back(limit->Config()->ConfigId());
    const std::string held = DescribeMirror(limits);
    _clockStands = true;
    Runner::RestartApp("");
    WaitForRestart();
    Step(30);
    _clockStands = false;
    if (const std::string brought = DescribeMirror(limits); brought != held)
        ReportFailure("A fresh login brings another state than the client held:\n" + brought + "\nwhere it held:\n" +
                      held);
}

void ClientDriver::Launch() {
    if (!Options.Settings.contains("Server.Url")) {
        if (!StartOwnServer)
            throw StateError("This program has no local server: the client must be given a server's address");
        Options.Settings["Server.Url"] = StartOwnServer(*this);
    }
    if (!PlaysIntro) {
        // As on a device where the film has been seen.
        Preferences& preferences = Preferences::Current();
        preferences.Open(Options.DataRoot / "files" / "preferences");
        preferences.SetInt(VideoIntro::WatchedKey, 1);
        preferences.Save();
    }
    BattleshipSubScene::SetAnimationPlayed(!PlaysLobbyIntro);
    _game.emplace(Options);
}

void ClientDriver::Boot(float patience) {
    Launch();
    UntilBooted(patience);
}

void ClientDriver::WaitForRestart() {
    WaitUntil([] { return !Runner::Initialized(); });
    UntilBooted();
}

bool ClientDriver::IsBooted() {
    return HasBooted();
}

void ClientDriver::UntilBooted(float patience) {
    WaitUntil(&HasBooted, patience);
}

// As a player would, once the menu can be tapped; a tap is frames of its own, in which nothing else is pressed.
void ClientDriver::PressPlayOnFirstLaunchMenu() {
    if (!PressesPlay || _pressingPlay || Runner::Initialized())
        return;
    const Ref<MainMenuScreenWindow> menu = FirstLaunchMenu();
    if (!menu || !CanTap(menu->PlayButton->Path()))
        return;
    _pressingPlay = true;
    Tap(menu->PlayButton);
    _pressingPlay = false;
}

void ClientDriver::StayInBackground(TimeSpan span) {
    GetWorld().SetPaused(true);
    Clock.Advance(span);
    GetWorld().SetPaused(false);
}

void ClientDriver::RunAt(float framesPerSecond, float seconds) {
    for (long frames = std::lround(framesPerSecond * seconds); frames > 0; --frames) {
        Clock.Advance(TimeSpan::FromSeconds(1 / framesPerSecond));
        StepWorld(1 / framesPerSecond);
    }
    _clockAfterFrames = Clock.UtcNow();
}

int ClientDriver::ServiceCalls(std::string_view start) const {
    return static_cast<int>(
        std::ranges::count_if(StandIns::Current().Calls(), [&](auto& call) { return call.starts_with(start); }));
}

void ClientDriver::StepWithTheWallClock() {
    using Steady = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    // Of the wall clock: a frame of the game's time at the shortest, a fifteenth of a second of it at the longest.
    const double pace = std::max(Pace, 0.01);
    const auto shortest = std::chrono::duration_cast<Steady::duration>(Seconds(FrameTime / pace));
    const auto longest = std::chrono::duration_cast<Steady::duration>(Seconds(1.0 / 15 / pace));
    if (!_lastFrame)
        _lastFrame = Steady::now() - shortest;
    Steady::duration took = Steady::now() - *_lastFrame;
    if (took < shortest) {
        std::this_thread::sleep_until(*_lastFrame + shortest);
        took = shortest;
    }
    *_lastFrame = took > longest ? Steady::now() : *_lastFrame + took;
    const double seconds = Seconds(std::min(took, longest)).count() * pace;
    if (!_clockStands)
        Clock.Advance(TimeSpan(static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond)));
    if (BeforeFrame)
        BeforeFrame();
    StepWorld(static_cast<float>(seconds));
    if (AfterFrame)
        AfterFrame();
}

void ClientDriver::CatchUpWithTheClock() {
    // The first frame of a launch has nothing to catch up with: the sign-in reads the periods as they stand.
    if (_waitForServerPeriodCheck && _clockAfterFrames && Clock.UtcNow() != *_clockAfterFrames)
        _waitForServerPeriodCheck();
}

void ClientDriver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (WaitsForThreads) {
            CatchUpWithTheClock();
            WaitForOtherThreads();
        }
        if (PacesToWallClock) {
            StepWithTheWallClock();
        } else {
            if (!_clockStands)
                Clock.Advance(TimeSpan(static_cast<int64_t>(FrameTime * TimeSpan::TicksPerSecond)));
            if (BeforeFrame)
                BeforeFrame();
            Driver::Step();
            if (AfterFrame)
                AfterFrame();
        }
        _clockAfterFrames = Clock.UtcNow();
        PressPlayOnFirstLaunchMenu();
    }
}

} // namespace corvane
