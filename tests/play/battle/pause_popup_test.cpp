/*
 * Drives the pause popup through a running story battle: opening, continuing through the
 * countdown, and leaving through the question. Each test calls Boot first, which shapes the
 * account, boots the client and returns once the battle has started. The tests then look windows
 * up by prefab id through the window manager, call their click handlers or press the HUD, and step
 * the client until the windows change. Tempo::Pause shows whether the game is held, and the
 * client's logged lines show what was sent to the server.
 */
#include "game/presentation/screens/battle/pause_popup.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The same id serves the server's progress record and the client's mission start, so both speak of
// one mode.
ResourceId PauseStoryId() {
    return ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}

// A story flight alone, with the pause popup as the pause button opens it.
class PausePopupTest : public testing::Test, public Object {
protected:
    // The account has cleared the story's first `cleared` points.
    void Boot(int32_t cleared) {
        // This has to be set before the client boots, because the account is made with it. The
        // lambda keeps its own copy of the number.
        client.ServerSetup.ShapeNewAccount = [cleared](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(model, PauseStoryId(), ClientDriver::Epoch);
            for (int32_t number = 1; number <= cleared; ++number) {
                auto point = Make<ServerData::MapModePoint>();
                point->number = number;
                point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
                point->count = 1;
                story.points->push_back(point);
            }
        };
        client.Boot();
        gameplay = AppController::Gameplay();
        std::optional<bool> started;
        // The flight starts at the point after the last cleared one: Boot(3) plays point 4, and
        // Boot(0) plays point 1 with nothing behind it.
        AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(PauseStoryId().Id),
                                             .Point = cleared + 1,
                                             .Complexity = MissionComplexity::Easy},
                                            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        // The optional tells an answer that has not come yet from a refusal, which would be false.
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        // The start is confirmed before the battle runs, and until then the gameplay may have no
        // data, so both are checked on each step.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    // Returns null both when no such window is up and when it is of another type. The window is
    // looked up on each call, so a wait can see it come and go.
    template <class T>
    static Ref<T> Window(PrefabId prefab) {
        const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(prefab);
        return window ? Ref<T>(dynamic_cast<T*>(window.Get())) : nullptr;
    }
    static PrefabId Pause() { return UIPrefabConfig::Instance()->PausePopup.Id(); }
    static PrefabId Countdown() { return UIPrefabConfig::Instance()->TimerAfterPausePopup.Id(); }

    Ref<PausePopup> OpenPause() {
        // Being present is not enough: a window exists while it is still opening, and a click then
        // is put off. The tests that use this helper want a popup that acts at once.
        EXPECT_TRUE(AppController::Window()->OpenWindow(Pause(), nullptr, false, false));
        client.WaitUntil(
            [&] { return Window<PausePopup>(Pause()) && Window<PausePopup>(Pause())->State() == WindowState::Open; });
        return Window<PausePopup>(Pause());
    }

    // Counts the requests in the log so far, so a test compares it with a count taken earlier.
    int Requests() { return client.Lines.Count("(CompleteMissionRequest){"); }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(PausePopupTest, PauseHoldsTheGameAndContinueResumesItAfterTheCountdown) {
    Boot(3);
    const Ref<PausePopup> pause = OpenPause();
    EXPECT_TRUE(Tempo::Pause());
    EXPECT_TRUE(pause->ExitButton->IsActive()) << "the story has points behind it";

    pause->OnContinueClick();
    // The countdown has to be up before the test waits for the pause popup to go. Between the two
    // the game must not slip back into running.
    client.WaitUntil([&] { return Window<TimerAfterPausePopup>(Countdown()) != nullptr; });
    EXPECT_TRUE(Tempo::Pause()) << "the countdown holds the game too";
    client.WaitUntil([&] { return !Window<PausePopup>(Pause()); });
    client.WaitUntil([&] { return !Window<TimerAfterPausePopup>(Countdown()); }, 4);
    // The game is checked half a second after the countdown window has gone, not in the same step.
    client.Run(0.5f);
    EXPECT_FALSE(Tempo::Pause());
    EXPECT_TRUE(gameplay->IsRunning());

    // A pause during the countdown drops the countdown at once.
    OpenPause()->OnContinueClick();
    client.WaitUntil([&] { return Window<TimerAfterPausePopup>(Countdown()) != nullptr; });
    client.Run(0.5f);
    // OpenPause is not used here: it would wait until the popup is fully open, and a countdown
    // that lingered meanwhile would go unnoticed.
    AppController::Window()->OpenWindow(Pause(), nullptr, false, false);
    // One step is all the countdown gets to disappear. Both the window and the Current pointer
    // must be gone after it.
    client.Step();
    EXPECT_FALSE(Window<TimerAfterPausePopup>(Countdown()));
    EXPECT_FALSE(TimerAfterPausePopup::Current());
}

TEST_F(PausePopupTest, AContinuePressedWhileThePauseOpensIsCarriedOutOnceItIsOpen) {
    Boot(3);
    ASSERT_TRUE(AppController::Window()->OpenWindow(Pause(), nullptr, false, false));
    client.WaitUntil([&] { return Window<PausePopup>(Pause()) != nullptr; });
    const Ref<PausePopup> pause = Window<PausePopup>(Pause());
    // The test means something only if the popup is caught halfway. Were it open already, this
    // would be an ordinary continue.
    ASSERT_EQ(pause->State(), WindowState::Opening);
    pause->OnContinueClick();
    EXPECT_FALSE(Window<TimerAfterPausePopup>(Countdown())) << "no countdown before the pause has opened";
    // The click was kept while the popup opened, so the popup now closes and the countdown runs
    // without a second click.
    client.WaitUntil([&] { return !Window<PausePopup>(Pause()); }, 3);
    client.WaitUntil([&] { return Window<TimerAfterPausePopup>(Countdown()) != nullptr; });
    client.WaitUntil([&] { return !Window<TimerAfterPausePopup>(Countdown()); }, 4);
    client.Run(0.5f);
    EXPECT_FALSE(Tempo::Pause());
}

TEST_F(PausePopupTest, LeavingAsksItsQuestionFirstAndNoKeepsThePause) {
    Boot(3);
    const Ref<PausePopup> pause = OpenPause();
    // The yes/no part is a child of a general popup window. The lookup gives null until that
    // window is open, so the waits below do not act on a question still coming in.
    const auto question = [&] {
        const Ref<WindowBehaviour> shell =
            AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->Popup.Id());
        return shell && shell->State() == WindowState::Open ? shell->Node().GetComponentInChildren<PopupYesNo>()
                                                            : nullptr;
    };
    pause->OnExitClick();
    client.WaitUntil([&] { return question() != nullptr; });
    client.Run(0.5f);
    // The question says what leaving costs, in the mode's words.
    EXPECT_TRUE(client.Sees("Leave the mission?"));
    EXPECT_TRUE(client.Sees("The mission counts as lost, and what it has brought so far stays behind."));
    EXPECT_TRUE(client.CanTap("Leave"));
    EXPECT_TRUE(client.CanTap("Stay"));
    question()->ActionNoClicked();
    client.Run(1);
    // Compares the object and not just its presence: a pause closed and opened again would fail
    // here.
    EXPECT_EQ(Window<PausePopup>(Pause()), pause);
    EXPECT_TRUE(gameplay->IsRunning());

    // The count is taken before the second question, so the wait below ends on the request that
    // Yes sends and not on an older one.
    const int sent = Requests();
    pause->OnExitClick();
    client.WaitUntil([&] { return question() != nullptr; });
    question()->ActionYesClicked();
    client.WaitUntil([&] { return Requests() > sent; });
    // Leaving is reported as a defeat, and the battle has already stopped when the request shows
    // up in the log.
    EXPECT_NE(client.Lines.Last("(CompleteMissionRequest){").find("isVictory=False"), std::string::npos);
    EXPECT_FALSE(gameplay->IsRunning());
    client.WaitUntil([&] { return !Window<PausePopup>(Pause()); });
}

TEST_F(PausePopupTest, TheHudsPauseButtonAndItsEscapeKeyOpenThePause) {
    Boot(3);
    client.Tap("Safe/Top/Pause");
    // This goes through the HUD rather than the window manager, so it also covers the button's
    // path in the scene and its handler.
    client.WaitUntil(
        [&] { return Window<PausePopup>(Pause()) && Window<PausePopup>(Pause())->State() == WindowState::Open; }, 2);
    EXPECT_TRUE(Tempo::Pause());
    Window<PausePopup>(Pause())->OnContinueClick();
    client.WaitUntil([&] { return !Window<PausePopup>(Pause()) && !Window<TimerAfterPausePopup>(Countdown()); }, 5);
    client.Run(0.5f);
    // Escape proves nothing if the first pause still holds the game, so the test stops here in
    // that case.
    ASSERT_FALSE(Tempo::Pause());

    client.PressKey(KeyCode::Escape);
    client.WaitUntil([&] { return Window<PausePopup>(Pause()) != nullptr; }, 2);
    EXPECT_TRUE(Tempo::Pause());
}

TEST_F(PausePopupTest, TheExitStaysHiddenUntilTheStoryHasAPointBehindIt) {
    // With no point cleared the record stays empty, the counterpart of the three points in the
    // first test, where the button shows.
    Boot(0);
    EXPECT_FALSE(OpenPause()->ExitButton->IsActive());
}

} // namespace
} // namespace corvane
