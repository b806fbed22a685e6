/*
 * Runs the windows that stand apart from the ordinary screens: warning toasts, wait windows,
 * download, question and rating popups, the slow-answer icon, and the maintenance, update, ban and
 * server-error windows. The tests put a scripted client, with its own server, clock and log, into
 * a state, let time pass and then look at visible text, tappable controls, log lines or components
 * in the scene. Time is the main tool: a check just before a limit and another just after it pin
 * down when a window comes or goes. One group boots first; another meets its windows while the
 * game is still starting.
 */
#include "base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/screen.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/check_slider.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/system/ban_window.h"
#include "game/presentation/screens/system/download_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/rate_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "game/presentation/screens/system/slow_request_notification.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/update_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/file_size_limit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// A window that is still opening counts as up, while one that is closing does not, though its node
// may still be in the scene. The test on the whole hierarchy also leaves out a window whose parent
// is switched off.
bool IsUp(const WindowBase& window) {
    return window.Node().IsActiveInHierarchy() &&
           (window.State() == WindowState::Open || window.State() == WindowState::Opening);
}

class SystemWindows : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    // Returns every toast component found, including one that is on its way out; Shown then counts
    // those that are really up.
    static std::vector<Ref<WarningWindow>> Toasts() { return World::Current().FindComponents<WarningWindow>(); }
    static int Shown(const std::vector<Ref<WarningWindow>>& toasts) {
        return static_cast<int>(std::ranges::count_if(toasts, [](auto& toast) { return IsUp(*toast); }));
    }

    ClientDriver client;
};

// System windows go on the loading canvas, which outlives scene loads, even when another canvas sorts higher.
TEST_F(SystemWindows, GoOnTheLoadingCanvasBeforeAnyThatSortsHigher) {
    const Ref<SceneObject> above = SceneObject::Create("Above");
    // Far above the other canvases, so a choice by sorting order alone would take this one and
    // fail the name check.
    above->AddComponent<Canvas>()->SortingOrder = 1'000'000;
    const Ref<Canvas> chosen = SysWindowUtils::FindTopmostCanvas();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Node().Name(), "_loading");
    above->Destroy();
}

TEST_F(SystemWindows, TheSameWarningTwiceIsOneToastThatClosesThreeSecondsAfterItOpened) {
    // The clock runs 0, 1, 1.2, 2.8 and 3.4 seconds. The toast is up at 2.8 and gone at 3.4, so
    // its three seconds count from the first call. If the repeat had started them again, it would
    // last until 4.
    WarningWindow::Show("Not enough coins", false);
    client.Run(1);
    WarningWindow::Show("Not enough coins", false);
    client.Run(0.2f);
    ASSERT_EQ(Shown(Toasts()), 1);
    EXPECT_EQ(Toasts().at(0)->WarningText->Text(), "Not enough coins");

    client.Run(1.6f);
    EXPECT_EQ(Shown(Toasts()), 1);
    client.Run(0.6f);
    EXPECT_EQ(Shown(Toasts()), 0);
}

// The label localises once more: a key shows its text.
TEST_F(SystemWindows, AnotherWarningTakesThePlaceOfTheOneShownAndGetsItsFullTime) {
    // The second toast opens at 2 seconds and is still up at 4.8, after the first one's time would
    // have ended at 3. At 5.5 it has had more than its three seconds and is gone.
    WarningWindow::Show("Not enough coins", false);
    client.Run(2);
    WarningWindow::Show("common_ok", false);
    client.Run(0.3f);
    ASSERT_EQ(Shown(Toasts()), 1);
    EXPECT_EQ(Toasts().at(0)->WarningText->Text(), "OK");
    client.Run(2.5f);
    EXPECT_EQ(Shown(Toasts()), 1);
    client.Run(0.7f);
    EXPECT_EQ(Shown(Toasts()), 0);
}

// A toast takes no hot key: the back key that comes while one shows goes to the screen, and the toast keeps its time.
TEST_F(SystemWindows, TheBackKeyPassesAToastByToTheScreenBeneathIt) {
    client.Run(2);
    // Whatever opened by itself after the start is closed first, so that the tap below reaches the
    // lobby's button.
    CloseOpenWindows(client);
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    WarningWindow::Show("Not enough coins", false);
    client.Run(0.5f);
    ASSERT_EQ(Shown(Toasts()), 1);
    // The toast is half a second old here and one and a half at the check, well within its three
    // seconds, so if it is gone the back key closed it.
    client.Back();
    client.Run(1);
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<PlayWindow>()) << "the back key went to the toast";
    EXPECT_EQ(Shown(Toasts()), 1) << "the toast closed before its time";
}

// Two queued toasts: the second opens once the first has gone, and each closes by its own timer.
TEST_F(SystemWindows, QueuedWarningsEachCloseByTheirOwnTimer) {
    WarningWindow::Show("First", true);
    WarningWindow::Show("Second", true);
    client.Run(0.3f);
    // Two toasts of three seconds each, one after the other, need a little over six, so both must
    // be through.
    client.Run(8);
    EXPECT_EQ(Shown(Toasts()), 0);
    // The same text as the first toast, but that one is gone, so the rule that makes two equal
    // warnings one must not swallow this call.
    WarningWindow::Show("First", false);
    client.Run(0.3f);
    EXPECT_EQ(Shown(Toasts()), 1);
}

// Counts the wait windows that are up; one that is closing is still found in the scene but not
// counted.
int WaitWindows() {
    const auto open = World::Current().FindComponents<LoadWindow>();
    return static_cast<int>(std::ranges::count_if(open, [](auto& window) { return IsUp(*window); }));
}

TEST_F(SystemWindows, AWaitWindowTimesOutOnceInRealTime) {
    int timeouts = 0;
    // With ten seconds to live it is up at 9.5 and gone at 10.5. The eleven seconds after that are
    // longer than a second full period, so a repeated time-out would be counted.
    LoadWindow::Show({}, 10, {Owner::None(), [&] { ++timeouts; }});
    client.Run(9.5f);
    EXPECT_EQ(WaitWindows(), 1);
    client.Run(1);
    EXPECT_EQ(WaitWindows(), 0);
    client.Run(11);
    EXPECT_EQ(timeouts, 1);
}

// The shared window goes with HideSingle, and is forgotten however it closes.
TEST_F(SystemWindows, TheSharedWaitWindowHidesAndIsForgottenWhenItTimesOut) {
    int timeouts = 0;
    LoadWindow::ShowSingle(1, {Owner::None(), [&] { ++timeouts; }});
    client.Run(0.5f);
    EXPECT_EQ(WaitWindows(), 1);
    // Hidden at half of its one second. The further second that runs below takes it past its
    // limit, and the time-out must still not be reported.
    LoadWindow::HideSingle();
    client.Step();
    EXPECT_EQ(WaitWindows(), 0);
    client.Run(1);
    EXPECT_EQ(timeouts, 0);

    // Let run to its end this time. The next ShowSingle must then bring up a new window, which
    // works only if the one that timed out is no longer remembered.
    LoadWindow::ShowSingle(1, {Owner::None(), [&] { ++timeouts; }});
    client.Run(1.5f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(WaitWindows(), 0);
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    client.Step();
    EXPECT_EQ(WaitWindows(), 1);
    LoadWindow::HideSingle();
    client.Step();
    EXPECT_EQ(WaitWindows(), 0);
}

// Gives the last component of the type found in the scene, or an empty reference when there is
// none, so it serves both to reach a window and to ask whether one exists. It does not test
// whether the window is active or closing.
template <class T>
Ref<T> Top() {
    const auto open = World::Current().FindComponents<T>();
    return open.empty() ? nullptr : open.back();
}

// The one reason of the sample game.
uint32_t Cheating() {
    return AssetResolver::MakeId("Assets/Editor/Configs/bans/Cheating.asset");
}

// Read from the connection and handed to the server's Ban, so it is called after the boot, when
// the client has its account.
int32_t Uid() {
    return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
}

// With downloading off every pack is there: the size counts the whole list, and the button closes at once.
TEST_F(SystemWindows, ADownloadWindowOfPacksThatAreThereClosesAtOnceWithSuccess) {
    std::optional<bool> loaded;
    AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
    client.WaitUntil([&] { return loaded.has_value(); });
    client.LoadScene("Lobby");
    client.Step();
    // Stays empty until the window reports. The second value of the pair is the flag given last to
    // the window's data: true here and false in the test after this one.
    std::optional<std::pair<bool, bool>> result;
    const PrefabId window(AssetResolver::MakeId("Assets/Bundles/ui/screens/system/download_window.template"));
    AppController::Window()->OpenWindow(
        window,
        Make<DownloadWindowData>(
            std::vector<std::string>{"start.1.0", "start.2.0"}, nullptr, 0,
            Callback<void(bool, bool)>(Owner::None(), [&](bool downloaded, bool coop) { result = {downloaded, coop}; }),
            true));
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("Sharper art"));
    // The exact size depends on the packs, so the check only asks for the prefix and for something
    // other than nothing.
    const std::string size = client.Get<Label>("Frame/Body/Size")->Text();
    EXPECT_TRUE(size.starts_with("Size: ") && size != "Size: 0 B") << size;
    client.Tap("Choices/Download");
    client.Run(0.5f);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::pair(true, true));
}

// Without a list the packs are those of the point's scene; the sample's story needs none beyond the start, so nothing
// is missing and the download closes at once.
TEST_F(SystemWindows, TheDownloadWindowOfAModePointWithNothingMissingShowsNoSize) {
    std::optional<bool> loaded;
    AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
    client.WaitUntil([&] { return loaded.has_value(); });
    client.LoadScene("Lobby");
    client.Step();
    // The window takes its packs from this mode and the point 1 given below, as the list itself is
    // left empty.
    const Ref<IModeData> story = AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id());
    ASSERT_TRUE(story);
    std::optional<std::pair<bool, bool>> result;
    const PrefabId window(AssetResolver::MakeId("Assets/Bundles/ui/screens/system/download_window.template"));
    AppController::Window()->OpenWindow(
        window,
        Make<DownloadWindowData>(
            std::nullopt, story, 1,
            Callback<void(bool, bool)>(Owner::None(), [&](bool downloaded, bool coop) { result = {downloaded, coop}; }),
            false));
    client.Run(0.5f);
    EXPECT_EQ(client.Get<Label>("Frame/Body/Size")->Text(), "Size: 0 B");
    client.Tap("Choices/Download");
    client.Run(0.5f);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::pair(true, false));
}

// Opens the yes-no popup with callbacks that each add one letter to a string, so a single
// comparison shows which ran, how often and in which order.
class YesNo : public SystemWindows {
protected:
    // Loads the lobby anew on each call, so a test may open several popups in turn. The letters
    // are not cleared between them.
    void OpenPopup(PopupYesNo::LocalizationData texts, bool infoMode, bool yesState = true) {
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        client.LoadScene("Lobby");
        client.Step();
        const Ptr<PopupYesNo::Data> data = Make<PopupYesNo::Data>();
        data->LocalizationData = std::move(texts);
        data->InfoMode = infoMode;
        data->YesState = yesState;
        data->YesCallback = {Owner::None(), [this] { answers += 'y'; }};
        data->NoCallback = {Owner::None(), [this] { answers += 'n'; }};
        data->CloseCallback = {Owner::None(), [this] { answers += 'c'; }};
        AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), data));
        client.Run(0.5f);
    }

    std::string answers;
};

TEST_F(YesNo, YesRunsItsCallbackAndTheCloseCallbackOnce) {
    OpenPopup({.HeaderText = "update_title", .QuestionText = "update_soft_message", .YesText = "update_btn"}, false);
    EXPECT_TRUE(client.Sees("A new version of the game is out, with fixes and new things to fly."));
    EXPECT_TRUE(client.Sees("Update"));
    EXPECT_TRUE(client.Sees("No"));
    EXPECT_FALSE(client.CanTap("Info"));
    client.Tap("Choices/Yes");
    client.Run(0.5f);
    // The popup has already gone by its button. A back key that still reached it would add a
    // second 'c' to the string.
    client.Back();
    client.Run(0.5f);
    EXPECT_EQ(answers, "yc");
}

// Reads the state from the button itself, which is what its look follows, and not from the data
// the popup was given.
ButtonState StateOf(ClientDriver& client, std::string_view path) {
    return client.Get<ButtonController>(path)->GetState();
}

// Yes is the call to action unless the caller turns the two round, as a question about quitting does.
TEST_F(YesNo, TheButtonsTakeTheirStatesOrEachOthers) {
    // Only the question is given, so the yes button's label below shows the default word.
    OpenPopup({.QuestionText = "update_soft_message"}, false);
    EXPECT_EQ(StateOf(client, "Choices/Yes"), ButtonState::CallToAction);
    EXPECT_EQ(StateOf(client, "Choices/No"), ButtonState::Cancel);
    EXPECT_EQ(client.Get<Label>("Choices/Yes/Content/Text")->Text(), "Yes");
    client.Back();
    client.Run(0.5f);

    OpenPopup({.QuestionText = "update_soft_message"}, false, false);
    EXPECT_EQ(StateOf(client, "Choices/Yes"), ButtonState::Cancel);
    EXPECT_EQ(StateOf(client, "Choices/No"), ButtonState::CallToAction);
    EXPECT_NE(client.Get<Label>("Choices/Yes/Content/Text")->Color(),
              client.Get<Label>("Choices/No/Content/Text")->Color());
    // The answers run over both popups: 'c' from the back key on the first, then 'y' and 'c' from
    // the button on the second, with the turned-round states changing nothing in which callback
    // runs.
    client.Tap("Choices/Yes");
    client.Run(0.5f);
    EXPECT_EQ(answers, "cyc");
}

// An empty key takes the lobby's default; the back key closes with no answer but the close callback.
TEST_F(YesNo, TheInformationModeHasOneButtonWithTheDefaultWords) {
    OpenPopup({.QuestionText = "update_hard_message"}, true);
    EXPECT_TRUE(client.CanTap("Info"));
    EXPECT_FALSE(client.CanTap("Choices/Yes"));
    // No text was given for this button, so "OK" is the default.
    EXPECT_EQ(client.Get<Label>("Info/Content/Text")->Text(), "OK");
    EXPECT_EQ(StateOf(client, "Info"), ButtonState::Normal);
    client.Back();
    client.Run(0.5f);
    EXPECT_EQ(answers, "c");
}

// A queued toast that opens while another is up takes its place, and each goes by its own timer.
TEST_F(YesNo, AQueuedToastThatOpensLaterClosesTheOneShown) {
    std::optional<bool> loaded;
    AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
    client.WaitUntil([&] { return loaded.has_value(); });
    client.LoadScene("Lobby");
    client.Step();
    // This popup has the task of holding up the queue until its button is tapped, so it gets no
    // callbacks.
    const Ptr<PopupYesNo::Data> question = Make<PopupYesNo::Data>();
    question->LocalizationData = {.QuestionText = "update_soft_message", .YesText = "update_btn"};
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), question),
                                        false, true);
    client.Run(0.5f);
    // This one waits behind the popup while the next, which is not queued, opens at once, so the
    // single toast that is up is "Second".
    WarningWindow::Show("First", true);
    WarningWindow::Show("Second", false);
    client.Run(0.5f);
    ASSERT_EQ(Shown(Toasts()), 1);

    // Closing the question lets the queue go on, and "First" opens while "Second" still has time
    // left.
    client.Tap("Choices/Yes");
    client.Run(0.5f);
    const auto toasts = Toasts();
    ASSERT_EQ(Shown(toasts), 1);
    // The list may still hold "Second" on its way out, so the toast that is up is searched for and
    // not taken by position.
    const auto first = std::ranges::find_if(toasts, [](auto& toast) { return IsUp(*toast); });
    EXPECT_EQ((*first)->WarningText->Text(), "First");
    // Frames times frame time gives seconds, and 2.5 to 3.5 pass. A timer that had started when
    // the toast was queued would have run for about one second already, leaving only about two.
    const int frames = client.WaitUntil([] { return Shown(Toasts()) == 0; }, 30);
    EXPECT_NEAR(frames * Driver::FrameTime, 3, 0.5);
}

// Opens the rating window and reads its effects from the log, where the sent rating, the support
// call and the store link each leave a line.
class Rating : public YesNo {
protected:
    // Loads the lobby again on each call, so one test can rate twice. The log is kept between the
    // calls, and its counts add up.
    void OpenRating() {
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        client.LoadScene("Lobby");
        client.Step();
        AppController::Window()->OpenWindow(
            PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/screens/system/rate_window.template")));
        client.Run(0.5f);
    }
};

// Three stars: the others dim, and after half a second the rating is sent and the support page opens.
TEST_F(Rating, ThreeStarsDimTheOthersAndOpenSupportOnce) {
    OpenRating();
    // The second star is tapped before the first choice has taken effect, and must change neither
    // the dimming nor the rating.
    client.Tap("Stars/Star3");
    client.Tap("Stars/Star5");
    client.Run(0.3f);
    const Ref<SceneObject> stars = Top<RateWindow>()->Node().Find("Frame/Body/Stars");
    // Star5 is dimmed through its group and Star1 through the colour of its icon, so each is read
    // where its change lies. The chosen star keeps its full alpha of 1.
    EXPECT_LT(stars->Find("Star5")->GetComponent<CanvasGroup>()->Alpha, 0.9f);
    EXPECT_LT(stars->Find("Star1/Icon")->GetComponent<Image>()->Color().a, 0.9f);
    EXPECT_EQ(stars->Find("Star3/Icon")->GetComponent<Image>()->Color().a, 1);
    // At 0.3 seconds nothing is sent yet; the half second that follows takes the time to 0.8, past
    // the delay. The comma in the searched text ends the number, so only a rating of exactly 3
    // matches.
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":3,)"), 0);
    client.Run(0.5f);
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":3,)"), 1);
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":5,)"), 0);
    EXPECT_EQ(client.Lines.Count("Try ShowSupportDialog()"), 1);
    EXPECT_EQ(client.Lines.Count("[Device] Link: market://"), 0);
}

TEST_F(Rating, FourStarsOpenTheStoreAndAPlainCloseOnlyReports) {
    OpenRating();
    client.Tap("Stars/Star4");
    client.Run(1);
    // Four stars lead to the store, where three led to support.
    EXPECT_EQ(client.Lines.Count("[Device] Link: market://"), 1);

    OpenRating();
    client.Tap("Frame/Top/Close");
    client.Run(1);
    // A close without a choice is reported as -1. The store count below stays at the 1 from the
    // first window, so this close opened nothing.
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":-1,)"), 1);
    EXPECT_EQ(client.Lines.Count("Try ShowSupportDialog()"), 0);
    EXPECT_EQ(client.Lines.Count("[Device] Link: market://"), 1);
}

// Five stars play their own effect, and the rating goes out only once it has ended.
TEST_F(Rating, FiveStarsConfirmOnlyAfterTheirEffect) {
    OpenRating();
    client.Tap("Stars/Star5");
    client.Run(0.2f);
    const Ref<SceneObject> star = Top<RateWindow>()->Node().Find("Frame/Body/Stars/Star5");
    EXPECT_TRUE(star->Find("Glow")->IsActiveInHierarchy());
    EXPECT_GT(star->Find("Icon")->LocalScale().x, 1.1f);
    // Now at 0.7 seconds, by which time a choice of three stars would be close to sent or sent
    // already; the five-star effect still holds its rating back until some time before 1.2.
    client.Run(0.5f);
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":5,)"), 0);
    client.Run(0.5f);
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":5,)"), 1);
    EXPECT_EQ(client.Lines.Count("[Device] Link: market://"), 1);
}

// Closing while a choice plays reports no rating, and the choice then opens nothing.
TEST_F(Rating, ClosingDuringTheChoiceReportsNoRatingAndDropsTheChoice) {
    OpenRating();
    client.Tap("Stars/Star2");
    client.Run(0.2f);
    // Only 0.2 seconds into the choice, so its delay is still running when the window is told to
    // go.
    client.Tap("Frame/Top/Close");
    client.Run(1);
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":-1,)"), 1);
    EXPECT_EQ(client.Lines.Count(R"(ClientRate, data={"rate":2,)"), 0);
    // Two stars would have opened support, so this shows that the pending step was dropped along
    // with its rating.
    EXPECT_EQ(client.Lines.Count("Try ShowSupportDialog()"), 0);
}

// The component can be in the scene while its icon is hidden, so it is the icon's node that
// decides.
bool IconUp() {
    const Ref<SlowRequestNotification> icon = Top<SlowRequestNotification>();
    return icon && icon->Node().Find("Icon")->IsActiveInHierarchy();
}

// The icon comes after the slow-answer time-out, and goes a moment after the answer.
TEST_F(SystemWindows, AWithheldAnswerBringsTheSlowRequestIconAfterFiveSeconds) {
    client.LoadScene("Lobby");
    client.Step();
    // The plan has to be in place before the request goes out, as it makes the server keep back
    // the answer to this kind of request.
    client.Server().Plan("SetAvatarRequest", Fault::Hold);
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        Make<SetAvatarRequest>(AvatarId(1), SetAvatarRequest::Reply(Owner::None(), [](const auto&) {})));
    // Checked at 4.5 and at 5.5 seconds, which puts the appearance between the two, around the
    // five of the time-out.
    client.Run(4.5f);
    EXPECT_FALSE(IconUp());
    client.Run(1);
    EXPECT_TRUE(IconUp());

    client.Server().ReleaseHeld();
    // The icon must outlast the answer by more than half a second and be gone at one and a half,
    // so it does not vanish the moment the answer comes.
    client.Run(0.5f);
    EXPECT_TRUE(IconUp());
    client.Run(1);
    EXPECT_FALSE(IconUp());
}

// What a tap within the rectangle would land on, where that is a control; a control that takes taps over most of the
// screen, as a popup's tap to go on does, is left out.
std::vector<std::string> ControlsUnder(const Rect& area) {
    std::vector<std::string> found;
    const float screen = static_cast<float>(Screen::Width() * Screen::Height());
    // Samples the area on a grid, starting 2 in from the edge in steps of 6: for a width of 40 the
    // offsets are 2, 8, 14, 20, 26, 32 and 38. The step has to stay smaller than the controls that
    // are to be found.
    for (float x = area.x + 2; x < area.XMax(); x += 6)
        for (float y = area.y + 2; y < area.YMax(); y += 6)
            for (Ref<SceneObject> at = EventSystem::Get().HitAt({x, y}); at; at = at->Parent())
                if (at->GetComponent<IClickHandler>() || at->GetComponent<IPressHandler>()) {
                    // The object hit may be a mere label or picture, so the walk goes up to the
                    // nearest ancestor that takes clicks or presses. One without a rectangle is
                    // kept, since its size cannot rule it out. On a screen of 1000 by 600, a
                    // control of 300000 or more is passed over.
                    const RectTransform* frame = RectTransform::On(*at);
                    const Rect rect = frame ? frame->ScreenRect() : Rect();
                    if (!frame || rect.width * rect.height < screen / 2)
                        if (std::ranges::find(found, at->Path()) == found.end())
                            found.push_back(at->Path());
                    // Only the nearest control takes the tap, so the walk ends here even when that
                    // control was too large to be listed.
                    break;
                }
    return found;
}

// A late answer's icon stands on nothing that can be tapped on the screens whose controls reach where it stands on the
// lobby: the battle pass, whose path runs up under the header, and the card decks, whose cards stand high on the right.
TEST(SlowRequestIcon, StandsOnNoControlOfTheEventsScreens) {
    ClientDriver client;
    // Set before the boot, so that the whole session runs at this date. Both events named below
    // have to be in the list then, as they are found by their titles.
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    for (const std::string event : {"Spring Season", "Nebula Hunt"}) {
        SCOPED_TRACE(event);
        client.Tap("Safe/Middle/Side/Events");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
        client.Run(1);
        // Entries carry no fixed names, so the title decides which one is opened. If none matched,
        // nothing would be tapped and the wait for another screen would not be met.
        for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (entry->IsActive() && entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == event)
                client.Tap(entry->Find("Content/Open"));
        client.WaitUntil([] { return !AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
        client.Run(2);

        client.Server().Plan("SetAvatarRequest", Fault::Hold);
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
            Make<SetAvatarRequest>(AvatarId(1), SetAvatarRequest::Reply(Owner::None(), [](const auto&) {})));
        // One second more than the five after which the icon comes, so it is there to be measured.
        client.Run(6);
        ASSERT_TRUE(IconUp());
        const Rect drawn = RectTransform::On(*Top<SlowRequestNotification>()->Node().Find("Icon"))->ScreenRect();
        EXPECT_THAT(ControlsUnder(drawn), testing::IsEmpty()) << "under the icon at " << drawn.ToString();
        client.Server().ReleaseHeld();
        // The icon has to be gone again before the next event, or that round would start with the
        // last one's icon still showing.
        client.Run(2);
        EXPECT_FALSE(IconUp());
        client.Back();
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<PlayWindow>(); });
        client.Run(1);
    }
}

// The interface's input lock and the click lock hold the game beneath, never the windows that stand over it.
TEST_F(SystemWindows, WindowsOverTheLobbyTakeEveryTapAndAnswerWhileTheInterfaceIsLocked) {
    std::optional<bool> loaded;
    AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
    client.WaitUntil([&] { return loaded.has_value(); });
    // The play window is then opened on purpose, so the lobby's PLAY button is known to be there
    // and tappable before anything covers it.
    AppController::Window()->CloseAllWindows();
    client.LoadScene("Lobby");
    client.Step();
    ASSERT_TRUE(PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->PlayWindowPresenter, false));
    client.WaitUntil([&] { return client.CanTap("PLAY"); });

    const DateTime now = AppController::Time()->SystemTimeUTC();
    // A stop that is announced for an hour from now is only a warning, so the window lets the
    // player go on.
    TechWorksWindow::Show({.State = ServerState::StopWarning,
                           .MaintenanceStartDateTime = now + TimeSpan::FromHours(1),
                           .MaintenanceStopDateTime = now + TimeSpan::FromHours(2)},
                          {});
    // Two separate locks are taken and kept until the end of the test, so every later tap on a
    // system window is made under both.
    AppController::Input()->LockUIInput("test");
    AppController::Input()->LockClick(ClickLock::StartGame);
    client.Run(0.5f);
    ASSERT_TRUE(Top<TechWorksWindow>()->AllowContinue());
    EXPECT_FALSE(client.CanTap("PLAY"));
    EXPECT_TRUE(client.CanTap("Continue"));
    // A forced update that comes meanwhile outlives the announcement.
    UpdateWindow::Show(AppUpdateStatus::NeedUpdate, false, {});
    // The handler is called directly while both windows are up. Only the announcement may go, and
    // the update window must keep its button working.
    Top<TechWorksWindow>()->OnContinueClick();
    client.Step();
    EXPECT_FALSE(Top<TechWorksWindow>());
    ASSERT_TRUE(Top<UpdateWindow>());
    EXPECT_TRUE(client.CanTap("Hard/Update"));
    // Removed by hand, as a forced update does not go away by its own button.
    Top<UpdateWindow>()->Node().Destroy();
    client.Step();

    std::optional<bool> later;
    UpdateWindow::Show(AppUpdateStatus::CanUpdate, true, {Owner::None(), [&](bool answer) { later = answer; }});
    client.Run(0.5f);
    EXPECT_FALSE(client.CanTap("PLAY"));
    client.Tap("Soft/Choices/Update");
    client.Step();
    // Update answers false and closes the window here. The soft offer at start-up behaves
    // otherwise: there it stays until Later is tapped.
    EXPECT_EQ(later, false);
    EXPECT_FALSE(Top<UpdateWindow>());
}

// From the settings the switch shows whether soft updates are reminded of, and a tap turns only that kind round.
TEST_F(SystemWindows, TheReminderSwitchShowsAndFlipsOnlyTheSoftUpdateKind) {
    // The setting is one number with a bit for each kind, at the position of the kind's value: a
    // kind with value 3 would have the bit 8. A second kind is used to show that other bits are
    // left alone.
    const uint32_t softUpdate = 1u << static_cast<uint32_t>(NotificationType::SoftUpdate);
    const uint32_t robbery = 1u << static_cast<uint32_t>(NotificationType::Robbery);
    // Shows the update window and returns its reminder switch, which is found even when it is
    // hidden. The previous window has to be destroyed first, or two of them would be in the scene.
    const auto open = [&](bool fromSettings) {
        UpdateWindow::Show(AppUpdateStatus::CanUpdate, fromSettings, {});
        client.Run(0.5f);
        return Top<UpdateWindow>()->Node().Find("Popup/Frame/Body/Reminders/Switch");
    };
    Settings::Instance()->SetEnabledNotifications(0);
    // Outside the settings the switch is in the window but hidden, so no reminder can be changed
    // from there.
    EXPECT_FALSE(open(false)->IsActiveInHierarchy());
    Top<UpdateWindow>()->Node().Destroy();
    client.Step();

    Ref<SceneObject> slider = open(true);
    EXPECT_FALSE(slider->GetComponent<CheckSliderController>()->Checked());
    client.Tap("Reminders/Switch");
    client.Run(0.5f);
    // Compared for equality with the one bit, so turning on any further kind would fail as well.
    EXPECT_EQ(Settings::Instance()->EnabledNotifications(), softUpdate);
    EXPECT_TRUE(slider->GetComponent<CheckSliderController>()->Checked());
    Top<UpdateWindow>()->Node().Destroy();
    client.Step();

    // Opened again, the knob stands at once on the side of the stored setting.
    Settings::Instance()->SetEnabledNotifications(softUpdate | robbery);
    slider = open(true);
    const float knob = slider->Find("Knob")->GetComponent<RectTransform>()->AnchoredPosition().x;
    EXPECT_TRUE(slider->GetComponent<CheckSliderController>()->Checked());
    // The position is taken before the tap and used below as the mark that the knob must have
    // moved back from.
    EXPECT_GT(knob, 10);
    client.Tap("Reminders/Switch");
    client.Run(0.5f);
    // The soft-update bit is cleared and the other stays, so the tap flips one bit and does not
    // write the whole number anew.
    EXPECT_EQ(Settings::Instance()->EnabledNotifications(), robbery);
    EXPECT_LT(slider->Find("Knob")->GetComponent<RectTransform>()->AnchoredPosition().x, knob);
}

// With no canvas left to stand on, the update window makes one of its own a frame later.
TEST_F(SystemWindows, AnUpdateWindowWithoutACanvasMakesItsOwn) {
    // This takes away the loading canvas too, on which system windows otherwise stand. The step
    // after it lets the removal take effect.
    for (const Ref<Canvas>& canvas : World::Current().FindComponents<Canvas>())
        canvas->Node().Destroy();
    client.Step();
    UpdateWindow::Show(AppUpdateStatus::NeedUpdate, false, {});
    // The window's own canvas comes a frame after the call, so two steps make sure that frame is
    // over.
    client.Step();
    client.Step();
    ASSERT_TRUE(Top<UpdateWindow>());
    ASSERT_TRUE(Top<UpdateWindow>()->Node().Parent());
    EXPECT_EQ(Top<UpdateWindow>()->Node().Parent()->Name(), "UpdateWinCanvas");
}

// Without a cancel text the question has its one button, which answers.
TEST_F(SystemWindows, AServerQuestionWithoutACancelTextHasOnlyItsOkButton) {
    std::optional<bool> answer;
    // The empty third text is the cancel text, and leaving it empty is what hides that button.
    ServerErrorWindow::Show("Lost", "Retry", "", nullptr, {Owner::None(), [&](bool ok) { answer = ok; }});
    client.Run(0.5f);
    EXPECT_FALSE(client.CanTap("Choices/Cancel"));
    client.Tap("Retry");
    client.Step();
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// A server question stands on the topmost canvas; with none left it makes "ErrorWinCanvas" and moves there a frame
// later.
TEST_F(SystemWindows, AServerQuestionGoesOnTheTopmostCanvasOrAFrameLaterOnItsOwn) {
    const Ref<Canvas> topmost = SysWindowUtils::FindTopmostCanvas();
    ASSERT_TRUE(topmost);
    const Ref<ServerErrorWindow> first = ServerErrorWindow::Show("Lost", "Retry", "", nullptr, {});
    // Compared by identity with the canvas looked up before the window existed, so the window
    // cannot affect which one is the topmost.
    EXPECT_EQ(first->Node().Parent().Get(), &topmost->Node());
    first->Node().Destroy();
    client.Step();

    for (const Ref<Canvas>& canvas : World::Current().FindComponents<Canvas>())
        canvas->Node().Destroy();
    client.Step();
    const Ref<ServerErrorWindow> alone = ServerErrorWindow::Show("Lost", "Retry", "", nullptr, {});
    EXPECT_FALSE(alone->Node().Parent()) << "not before the next frame";
    client.Step();
    client.Step();
    ASSERT_TRUE(alone->Node().Parent());
    EXPECT_EQ(alone->Node().Parent()->Name(), "ErrorWinCanvas");
    EXPECT_TRUE(alone->Node().Parent()->GetComponent<Canvas>());

    // The first question's own canvas sorts higher, but a second one under it would go when the first is answered.
    const Ref<ServerErrorWindow> second = ServerErrorWindow::Show("Lost again", "Retry", "", nullptr, {});
    // Both questions share the made canvas as siblings, so destroying the first node below leaves
    // the second in place.
    EXPECT_EQ(second->Node().Parent().Get(), alone->Node().Parent().Get());
    alone->Node().Destroy();
    client.Step();
    EXPECT_TRUE(second) << "the second outlives the first";
}

// Saves that find the disk full during play, as when a volume is dragged on a full device: the player is told once
// until a save gets through, and the file keeps the last values that fitted until then.
TEST_F(SystemWindows, AFullDiskDuringPlayIsToldOnceAndKeepsTheLastSettingsThatFitted) {
    // Each report of a failed save logs this line, so it is allowed here and counted at the end.
    client.AllowLog("Can't apply storage");
    const std::string fullDisk =
        "Your device is full, so the game cannot save your settings. Free some space to keep them.";
    // Held for the whole test, so the changes that could not be written stay in memory and go out
    // with the next save that succeeds.
    const Ptr<Settings> settings = Settings::Instance();
    const std::filesystem::path file = PlatformTools::Application().PersistentDataPath / Settings::StorageName();
    const auto saveOnAFullDisk = [&](float volume) {
        // The limit holds only until the end of this function, so the save made by the setter
        // meets a full disk and the later reads and saves do not.
        const FileSizeLimit full(256);
        settings->SetSoundVolume(volume);
    };
    settings->SetSoundVolume(0.5f);
    // The text of the last save that worked. It must be longer than the limit of 256, or the saves
    // meant to fail would fit.
    const std::string saved = Files::ReadText(file);
    ASSERT_GT(saved.size(), 256u) << "the file no longer needs more room than the disk has left";

    for (const float volume : {0.25f, 0.125f, 0.75f})
        saveOnAFullDisk(volume);
    // Three failed saves later the file is still the same text, neither cut short nor partly new.
    EXPECT_EQ(Files::ReadText(file), saved);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".draft")) << "a failed save leaves " << entry.path();
    client.Run(0.5f);
    EXPECT_EQ(Shown(Toasts()), 1);
    EXPECT_TRUE(client.Sees(fullDisk));
    client.WaitUntil([] { return Shown(Toasts()) == 0; }, 30);
    // The first toast has gone by now, so another would be seen. It must not come, because no save
    // has succeeded since the player was told.
    saveOnAFullDisk(0.375f);
    client.Run(0.5f);
    EXPECT_EQ(Shown(Toasts()), 0) << "told again before a save got through";

    // An ordinary save with room on the disk. It also writes the volume 0.375 from the failed save
    // before, and it makes the next failure worth telling again.
    settings->SetMusicVolume(0.25f);
    EXPECT_THAT(Files::ReadText(file), testing::HasSubstr(R"("_musicVolume":0.25,"_soundVolume":0.375)"));
    saveOnAFullDisk(0.5f);
    client.Run(0.5f);
    EXPECT_EQ(Shown(Toasts()), 1) << "a disk that fills again is told again";
    // Five saves failed but only two lines were logged: one for the first four and one for the
    // failure after the successful save.
    EXPECT_EQ(client.Lines.Count("Can't apply storage"), 2);
}

// The time to the end counts from the login: a stop that comes during play ends by its end time.
TEST_F(SystemWindows, AStopDuringPlayRestartsAtTheEndTimeWhateverTheTimeToTheEnd) {
    const DateTime now = AppController::Time()->SystemTimeUTC();
    // The two times disagree on purpose: the end time is 20 seconds away and the time to the end
    // says 600. No restart at 18 seconds and one by 22 means the end time was used.
    TechWorksWindow::Show({.State = ServerState::Stopped,
                           .MaintenanceStopDateTime = now + TimeSpan::FromSeconds(20),
                           .MaintenanceDeltaEnd = 600},
                          {});
    client.Run(18);
    EXPECT_EQ(client.Lines.Count("[RUNNER] Restarting..."), 0);
    client.Run(4);
    EXPECT_EQ(client.Lines.Count("[RUNNER] Restarting..."), 1);
}

// Start-up stops at these windows, and what they do must go on without the managers of the game.
class StartWindows : public testing::Test {
protected:
    // Not booted here: some tests boot and are then thrown out by the server, while others prepare
    // the server first and only then launch.
    ClientDriver client;
};

TEST_F(StartWindows, AShortBanShowsOneMinuteAndRestartsWhenItIsOver) {
    client.Boot();
    client.Server().Ban(Uid(), Cheating(), TimeSpan::FromSeconds(30));
    client.WaitUntil([] { return Top<BanWindow>() != nullptr; });
    client.Run(1);
    // Thirty seconds are shown as one minute, so the remaining time is rounded up and not down to
    // nothing.
    EXPECT_TRUE(client.Sees("The suspension ends in 1 min."));
    EXPECT_TRUE(client.Sees("This account has been suspended for cheating."));
    EXPECT_FALSE(Runner::Initialized());

    // About 27 of the 30 seconds have passed after this, so the game must still be held back; it
    // then has six more to come up.
    client.Run(26);
    EXPECT_FALSE(Runner::Initialized());
    client.WaitUntil(&Runner::Initialized, 6);
    EXPECT_FALSE(Top<BanWindow>());
}

TEST_F(StartWindows, ALongBanCountsInDaysAndItsCloseButtonQuits) {
    client.Boot();
    client.Server().Ban(Uid(), Cheating(), TimeSpan::FromDays(3) + TimeSpan::FromHours(2));
    client.WaitUntil([] { return Top<BanWindow>() != nullptr; });
    client.Run(1);
    // Three days and two hours are shown as four days, rounded up in the same way as the minutes
    // of a short ban.
    EXPECT_TRUE(client.Sees("The suspension ends in 4 d."));
    // The way out works whatever holds the interface.
    AppController::Input()->LockUIInput("test");
    AppController::Input()->LockClick(ClickLock::StartGame);
    client.Back();
    client.Step();
    // The back key stands for the close button here, and on this window it asks to quit the game.
    EXPECT_TRUE(World::Current().IsQuitRequested());
}

// Support lies outside the game, and the game's help screen is not there before the start: a message above the window
// says where support opens, and its button leaves the ban as it was.
TEST_F(StartWindows, TheBanWindowsSupportSaysWhereSupportOpensAndLeavesTheBanUp) {
    client.Boot();
    client.Server().Ban(Uid(), Cheating(), TimeSpan::FromDays(3));
    client.WaitUntil([] { return Top<BanWindow>() != nullptr; });
    client.Run(1);
    client.Tap("Body/Support");
    client.Run(0.5f);
    // The support service is still called once, although on this device the player gets only a
    // message.
    EXPECT_EQ(client.ServiceCalls("support.show"), 1);
    const Ref<ServerErrorWindow> message = ServerErrorWindow::Top();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Node().Find("Popup/Frame/Top/Title")->GetComponent<Label>()->Text(), "Support");
    EXPECT_TRUE(client.Sees("It opens from here on a phone; it cannot be reached from this computer."));
    EXPECT_FALSE(client.CanTap("Choices/Cancel"));

    client.Tap("Choices/Ok");
    client.Run(0.5f);
    // The message goes with its own button, and the checks after it make sure that the ban window
    // is still there, answers taps again and has not quit the game.
    EXPECT_FALSE(ServerErrorWindow::Top());
    EXPECT_TRUE(Top<BanWindow>());
    EXPECT_TRUE(client.CanTap("Body/Support"));
    EXPECT_FALSE(World::Current().IsQuitRequested());
}

TEST_F(StartWindows, AStopAtLoginShowsTheStoppedModeWhoseCloseButtonQuits) {
    // Announced before the launch, so the very first login already runs into the stop.
    client.Server().AnnounceMaintenance(3, TimeSpan(), TimeSpan::FromMinutes(30));
    client.Launch();
    client.WaitUntil([] { return Top<TechWorksWindow>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(Top<TechWorksWindow>()->AllowContinue());
    EXPECT_TRUE(client.Sees("Meanwhile, try our other games"));
    EXPECT_FALSE(client.CanTap("Continue"));
    // The same two locks as for the ban: neither may keep the player from closing the game.
    AppController::Input()->LockUIInput("test");
    AppController::Input()->LockClick(ClickLock::StartGame);
    client.Tap("Frame/Top/Close");
    client.Step();
    EXPECT_TRUE(World::Current().IsQuitRequested());
}

// The works end while the window waits: the restart finds the server running.
TEST_F(StartWindows, TheStoppedModeRestartsOnceTheWorksAreOver) {
    client.Server().AnnounceMaintenance(4, TimeSpan(), TimeSpan::FromSeconds(20));
    client.Launch();
    client.WaitUntil([] { return Top<TechWorksWindow>() != nullptr; });
    // Five seconds before the works end, so a game that is up already would have started too
    // early. Ten more are allowed for the end and the restart.
    client.Run(15);
    EXPECT_FALSE(Runner::Initialized());
    client.WaitUntil(&Runner::Initialized, 10);
    EXPECT_FALSE(Top<TechWorksWindow>());
}

TEST_F(StartWindows, AForcedUpdateStaysUpAfterItsButtonAndTheBackKey) {
    client.Server().AnnounceVersion("99.0", true);
    client.Launch();
    client.WaitUntil([] { return Top<UpdateWindow>() != nullptr; });
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("This version can no longer reach the servers. Update the game to keep playing."));
    // The button opens the store page and the back key after it is ignored, so the window stays,
    // the page is opened just once and nothing quits.
    client.Tap("Hard/Update");
    client.Back();
    client.Run(1);
    EXPECT_TRUE(Top<UpdateWindow>());
    EXPECT_FALSE(Runner::Initialized());
    EXPECT_EQ(client.Lines.Count("market://details"), 1);
    EXPECT_FALSE(World::Current().IsQuitRequested());
}

TEST_F(StartWindows, ASoftUpdateGoesOnWithLaterAfterTheUpdateButton) {
    client.Server().AnnounceVersion("99.0", false);
    client.Launch();
    client.WaitUntil([] { return Top<UpdateWindow>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Soft/Choices/Update");
    client.Run(0.5f);
    // The window is still up after Update, so a player who comes back from the store can go on
    // with Later.
    ASSERT_TRUE(Top<UpdateWindow>());
    client.Tap("Soft/Choices/Later");
    client.WaitUntil(&Runner::Initialized);
    EXPECT_FALSE(Top<UpdateWindow>());
}

// Each start is another launch on the same device, with the server announcing the version given.
TEST(UpdateOffer, ASoftOneIsOfferedOncePerVersionAndAForcedOneAtEveryStart) {
    // Shared by all the starts below, as the note of which version was offered has to last from
    // one launch to the next.
    const TempDir device;
    const auto start = [&](const std::string& version, bool forced) {
        // A new client for each start, gone when the function returns, so only the files on the
        // device carry over.
        ClientDriver client(device.Path());
        client.Server().AnnounceVersion(version, forced);
        client.Launch();
        // Ends on either outcome, the offer or a game that has started, as a version offered
        // before brings no window.
        client.WaitUntil([] { return Top<UpdateWindow>() != nullptr || Runner::Initialized(); });
        const bool offered = Top<UpdateWindow>() != nullptr;
        if (offered && !forced) {
            client.Run(0.5f);
            client.Tap("Soft/Choices/Later");
        }
        // A forced offer does not let the start finish, so waiting for that would not end well;
        // the client runs for two seconds instead and must still be held back.
        if (!forced)
            client.WaitUntil(&Runner::Initialized);
        else
            client.Run(2);
        EXPECT_EQ(Runner::Initialized(), !forced);
        // Returns what was seen before Later was tapped, as the window is gone by now.
        return offered;
    };
    // Each soft version is offered on its first start and not on the second, while the forced one
    // comes both times.
    EXPECT_TRUE(start("99.0", false));
    EXPECT_FALSE(start("99.0", false));
    EXPECT_TRUE(start("99.1", false));
    EXPECT_FALSE(start("99.1", false));
    EXPECT_TRUE(start("99.2", true));
    EXPECT_TRUE(start("99.2", true));
    // The forced offer has noted its version too.
    EXPECT_FALSE(start("99.2", false));
}

} // namespace
} // namespace corvane
