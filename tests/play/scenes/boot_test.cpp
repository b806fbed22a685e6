/*
 * Starts the whole client through ClientDriver and follows it from the intro film to the lobby,
 * judging it by the scene, the loading screen, the open window and the log. Launch leaves the
 * start under way, so that a test can wait for a point within it; Boot comes back with the lobby
 * reached. In the log, event 69 tells of a skipped film and event 68 of one watched to its end.
 * The restart tests keep one client and name the screen to open through Runner's static
 * RestartWindow.
 */
#include "base/files.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/sound/sound_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/scenes/loading_canvas.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/scenes/video_intro.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/system/loadscreen_window.h"
#include "game/presentation/screens/system/update_window.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The scene id may already be the lobby's while the loading screen still covers it, so that screen
// must have gone too. Early in a start there is no scene manager, and the null check then answers
// before Loading is asked.
bool InLobby() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    return scenes && scenes->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
           !AppController::Loading()->Active();
}

bool FilmPlays(ClientDriver& client) {
    const Ref<SceneObject> intro = client.Find("Intro/Picture");
    return intro && intro->IsActiveInHierarchy();
}

TEST(Boot, AFirstStartPlaysTheIntroThatTwoTapsSkipAndASecondStartPlaysNone) {
    // Declared outside the block so that both starts share one directory: what the first stores
    // there keeps the film from the second.
    const TempDir device;
    {
        ClientDriver client(device.Path());
        client.PlaysIntro = true;
        client.Launch();
        client.WaitUntil([&] { return FilmPlays(client); });
        EXPECT_FALSE(LoadingCanvas::Instance()->Node().IsActive());
        // The film holds the start back: behind it, Runner has not been initialised yet.
        EXPECT_FALSE(Runner::Initialized());

        client.TapAt({270, 480});
        client.Step();
        client.TapAt({270, 480});
        client.Step();
        EXPECT_FALSE(client.Find("Intro")->IsActive());
        EXPECT_TRUE(LoadingCanvas::Instance()->Node().IsActive());

        // The start screen covers everything from its first frame until the lobby is ready.
        const auto loadscreen = [] { return AppController::Loading().As<LoadscreenManager>(); };
        // The checks below use the manager and its window without a null check, so both must be
        // there first.
        client.WaitUntil([&] { return loadscreen() && loadscreen()->Window(); });
        const std::string startScreen = loadscreen()->Window()->Node().Name();
        int uncovered = 0;
        // The predicate also does the counting, each time the wait asks it, so a gap in the cover
        // along the way is seen and not just the end.
        client.WaitUntil([&] {
            const bool ready = InLobby();
            // InLobby is true only with the loading screen gone, so the call that ends the wait is
            // left out, or it would count as uncovered.
            if (!ready && (!loadscreen()->Active() || loadscreen()->Window()->Node().Name() != startScreen))
                ++uncovered;
            return ready;
        });
        EXPECT_EQ(startScreen, "StartLoadscreen");
        EXPECT_EQ(uncovered, 0);
        client.Run(0.5f);
        EXPECT_EQ(AppController::Window()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
        EXPECT_EQ(client.Lines.Count("[Server] Player 1 reports event 69"), 1);
        EXPECT_EQ(client.Lines.Count("reports event 68"), 0);
    }
    // The film is still asked for here, so it is the state left in the directory that passes it
    // over.
    ClientDriver client(device.Path());
    client.PlaysIntro = true;
    client.Launch();
    EXPECT_FALSE(client.Find("Intro")->IsActive());
    EXPECT_TRUE(LoadingCanvas::Instance()->Node().IsActive());
    client.WaitUntil(&InLobby);
    client.Run(0.5f);
    EXPECT_FALSE(client.Lines.Has("WAITING VIDEO READY"));
    // Without a number the text matches both events, the skipped and the watched.
    EXPECT_FALSE(client.Lines.Has("reports event"));
}

TEST(Boot, AFilmThatPlaysToItsEndIsCountedAsWatched) {
    ClientDriver client;
    client.PlaysIntro = true;
    // Nothing taps here, so the film's own end is what leads on to the lobby.
    client.Boot();
    client.Run(0.5f);
    EXPECT_EQ(client.Lines.Count("[Server] Player 1 reports event 68"), 1);
    EXPECT_TRUE(InLobby());
}

TEST(Boot, AFilmThatCannotBePlayedIsPassedOverUncounted) {
    const SampleVariant game({});
    // A file that is not there makes remove return false without an error; the log line expected
    // below shows that the film was really out of reach.
    std::filesystem::remove(game.Package() / "Video/Intro.mp4");
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.PlaysIntro = true;
    client.AllowLog("cannot be played");
    client.Boot();
    client.Run(0.5f);
    EXPECT_TRUE(client.Lines.Has("The film failed, and is passed over"));
    EXPECT_FALSE(client.Lines.Has("reports event"));
    // A failed film leaves the mark at 0, where a watched one leaves it at 1.
    EXPECT_EQ(Preferences::Current().GetInt(VideoIntro::WatchedKey), 0);
}

TEST(Boot, AForcedUpdateAtLoginStaysAboveTheLoadingScreenAndHoldsTheStart) {
    ClientDriver client;
    // Announced before Launch, because the client hears of the version as it logs in. The true
    // makes the update a forced one, so the window is not soft.
    client.Server().AnnounceVersion("9.9", true);
    client.Launch();
    client.WaitUntil([&] { return client.GetWorld().FindComponent<UpdateWindow>() != nullptr; });
    const Ref<UpdateWindow> update = client.GetWorld().FindComponent<UpdateWindow>();
    EXPECT_FALSE(update->IsSoft());
    client.Tap("Hard/Update");
    // Long enough for the window to close or the start to go on after the tap, if either were to
    // happen.
    client.Run(5);

    const Ref<LoadscreenManager> loading = AppController::Loading().As<LoadscreenManager>();
    // A Ref turns null when its object is destroyed, so this also guards the calls below.
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->IsActiveAndEnabled());
    EXPECT_TRUE(loading->Active());
    const Ref<SceneObject> screen = &loading->Window()->Node();
    // Sibling indices can be compared only under one parent; the lower one lies beneath.
    EXPECT_EQ(screen->Parent(), update->Node().Parent());
    EXPECT_LT(screen->SiblingIndex(), update->Node().SiblingIndex());
    EXPECT_FALSE(Runner::Initialized());
    EXPECT_FALSE(AppController::Scene()->Controller());
    EXPECT_FALSE(client.Lines.Has("Starting load lobby."));
    EXPECT_EQ(client.GetWorld().ActiveScene()->Name(), "Preloader");
}

TEST(Boot, OnlyTheStartRightAfterARestartOpensTheScreenThatAskedForIt) {
    ClientDriver client;
    client.Boot();
    const PrefabId hangar(AssetResolver::MakeId("Assets/Bundles/ui/screens/hangar/hangar_screen.template"));
    // Gives Invalid while no screen is open or the screen has no data, so that a comparison fails
    // instead of reading through null.
    const auto screen = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current && current->WindowData() ? current->WindowData()->Prefab : PrefabId::Invalid;
    };
    // Must be set before RestartApp, since the start that follows reads it.
    Runner::RestartWindow = SceneObjectLink(hangar);
    Runner::RestartApp("settings");
    client.WaitForRestart();
    client.Run(0.5f);
    EXPECT_EQ(screen(), hangar);
    // The start clears the link once it has used it, so the next restart falls back to the play
    // window.
    EXPECT_FALSE(Runner::RestartWindow);

    Runner::RestartApp("again");
    client.WaitForRestart();
    client.Run(0.5f);
    EXPECT_EQ(screen(), PlayWindow::Prefab());
}

// The settings play the film again through a scene of its own, which hands over to the lobby as the boot does. Every
// wait is bounded in frames of the driver's clock, so a film that never ends fails the test instead of holding it.
TEST(Boot, TheFilmPlayedAgainFromTheSettingsHandsOverToTheLobbysOwnFirstScreen) {
    constexpr float Patience = 10; // Virtual seconds: the film is four long.
    ClientDriver client;
    client.Boot();
    const PrefabId hangar(AssetResolver::MakeId("Assets/Bundles/ui/screens/hangar/hangar_screen.template"));
    const auto screen = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current && current->WindowData() ? current->WindowData()->Prefab : PrefabId::Invalid;
    };
    const auto muted = [] { return AppController::Sound().As<SoundManager>()->IsMusicDisabled(); };
    // As the settings screen restarts the client: it comes back on the screen that asked.
    Runner::RestartWindow = SceneObjectLink(hangar);
    Runner::RestartApp("settings");
    client.WaitForRestart();
    client.Run(0.5f);
    // Beginning on the hangar matters: ending on the play window then shows that the film leads to
    // the lobby's first screen and not back to the one it was called from.
    ASSERT_EQ(screen(), hangar);

    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        // The log runs on through both rounds, so each compares counts: in the watched round event
        // 69 already stands at 1 from the skipped one, and 1 - 1 gives the expected 0.
        const int skips = client.Lines.Count("reports event 69");
        const int watched = client.Lines.Count("reports event 68");
        AppController::Scene()->LoadVideoScene({});
        client.WaitUntil(
            [&] {
                // The scene's id may change before its picture shows, and the taps need the
                // picture.
                return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->VideoScene.Id() &&
                       client.Find("Video/Picture")->IsActiveInHierarchy();
            },
            Patience);
        EXPECT_TRUE(muted());
        EXPECT_FALSE(AppController::Loading()->Active());
        if (skip) {
            client.TapAt({270, 480});
            client.Step();
            client.TapAt({270, 480});
        }
        client.WaitUntil(&InLobby, Patience);
        client.Run(0.5f);
        EXPECT_EQ(screen(), PlayWindow::Prefab());
        EXPECT_FALSE(muted());
        EXPECT_EQ(client.Lines.Count("reports event 69") - skips, skip ? 1 : 0);
        EXPECT_EQ(client.Lines.Count("reports event 68") - watched, skip ? 0 : 1);
    }
    EXPECT_EQ(Preferences::Current().GetInt(VideoIntro::WatchedKey), 1);
}

TEST(Boot, TheSettingsFilmThatCannotBePlayedHandsOverOnceItsSceneIsIn) {
    const SampleVariant game({});
    std::filesystem::remove(game.Package() / "Video/Intro.mp4");
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.AllowLog("cannot be played");
    client.Boot();
    const Ref<ISceneManager> scenes = AppController::Scene();
    const SceneManagerConfig& config = *SceneManagerConfig::Instance();
    std::vector<std::string> steps;
    Object owner;
    scenes->BeforeSceneLoadEvent.Add(&owner, [&] { steps.push_back("load"); });
    scenes->SceneReadyEvent.Add(&owner, [&](SceneController& controller) {
        steps.push_back(controller.SceneId() == config.VideoScene.Id() ? "video" : "other");
    });
    scenes->LoadVideoScene({});
    // InLobby may still hold from the boot as the wait begins, so the four steps are asked for
    // too. The size must be exactly four: a fifth step would let the wait run out.
    client.WaitUntil([&] { return steps.size() == 4 && InLobby(); }, 10);
    client.Run(0.5f);
    // The lobby's load begins only once the video scene's own has finished.
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "video", "load", "other"}));
    EXPECT_EQ(scenes->SceneId(), config.LobbyScene.Id());
    EXPECT_TRUE(client.Lines.Has("The film failed, and is passed over"));
    EXPECT_FALSE(client.Lines.Has("reports event"));
    EXPECT_EQ(AppController::Window()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
}

} // namespace
} // namespace corvane
