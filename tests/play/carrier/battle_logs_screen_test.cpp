/*
 * Plays scenarios through a booted client with a local server and checks what the player sees of
 * raids: the history popup, the battle logs screen, the revenge details and the lobby's raid
 * panel. A raid enters on the server, reaches the client's BattleLogManager, and the windows draw
 * their rows from the logs held there. Taps move between windows, and the helpers return null
 * until the wanted window is fully open, so a scenario waits on them before it reads any row. The
 * fixture boots a new account for each scenario, and some scenarios then edit a log in place to
 * put a row into a state that is slow to reach by play.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"
#include "game/presentation/screens/battle_logs/pvp_logs.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "play/carrier/after_prologue.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<WindowManager> Manager() {
    return AppController::Window().As<WindowManager>();
}

// Returns the first listed window that is a T and has reached the Open state. One still opening or
// closing is passed over, so a wait on this ends when the window can be used, and a wait on its
// negation ends as soon as closing begins.
template <class T>
Ref<T> Opened() {
    for (const Ref<WindowBehaviour>& window : Manager()->OpenedWindows())
        if (const Ref<T> found = window.As<T>(); found && found->State() == WindowState::Open)
            return found;
    return nullptr;
}

// Null while another screen is current and also while the logs screen is in transition. A null
// result therefore means "not open now", not that the window object is gone.
Ref<BattleLogsWindow> LogsScreen() {
    const Ref<ScreenBehaviour> screen = Manager()->CurrentScreen();
    const Ref<BattleLogsWindow> logs = screen.As<BattleLogsWindow>();
    return logs && logs->State() == WindowState::Open ? logs : nullptr;
}

std::string SpriteName(const Ref<SceneObject>& row, std::string_view path) {
    const Ref<SceneObject> node = row->Find(path);
    const Ref<Image> image = node ? node->GetComponent<Image>() : nullptr;
    return image && image->Sprite() ? std::string(image->Sprite()->Name()) : "<none>";
}

std::string Text(const Ref<SceneObject>& row, std::string_view path) {
    const Ref<SceneObject> node = row->Find(path);
    const Ref<Label> label = node ? node->GetComponent<Label>() : nullptr;
    return label ? std::string(label->Text()) : "<none>";
}

// A raid on a new account's carrier, by the cheat that destroys the platform of stage 0.
class BattleLogsScreen : public testing::Test {
protected:
    // Both members exist by the time this body runs, and everything the client and server read at
    // start has to be set before Boot.
    BattleLogsScreen() {
        // Client and server get the same package, so both work from the sample with its rule
        // override.
        client.Options.Package = client.ServerSetup.Package = game.Package();
        client.ServerSetup.AllowsCheats = true;
        // Each scenario is a run of its own.
        PVPLogs::ResetLoaded();
        client.Boot();
        // Greetings left open would stand between the scenario and the lobby it taps on.
        CloseGreetings(client);
    }

    // Returns once the request is answered and the log has reached the client; the two are awaited
    // together because the answer alone doesn't show that the log is there. The wait wants exactly
    // one unseen log, so call this once, on an account that has none: a second call before the
    // first log is seen would count two.
    void Raid() {
        // A raid counts only after the moment at which the new account's butler stopped, so the
        // clock has to move past the account's start.
        client.Clock.Advance(TimeSpan::FromMinutes(1));
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
            CheatRequestFactory::SendRobberyMessage({Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered && AppController::BattleLogs()->NewLogs().size() == 1; });
    }

    // Declared before the client, so it is built first and destroyed last, and the package stays
    // in place for the client's whole life.
    const SampleVariant game = AfterPrologue();
    ClientDriver client;
};

TEST_F(BattleLogsScreen, ARobberyGreetsWithTheHistoryWhoseRevengeListsTheRaidUntilTheScreenCloses) {
    Raid();
    // Nothing is tapped here: the popup opens by itself once the raid is known, as the package
    // forces the window rules to true.
    client.WaitUntil([] { return bool(Opened<BattleHistoryPopup>()); });
    const Ref<BattleHistoryPopup> history = Opened<BattleHistoryPopup>();
    ASSERT_EQ(history->Items().size(), 1u);
    // Taken while the log is still new. The pointer stays usable for the comparisons below,
    // whatever the list of new logs does later.
    const Ptr<PVPDefenceLogMission> raid = AppController::BattleLogs()->NewLogs().front();
    ASSERT_TRUE(raid->Enemy);
    EXPECT_EQ(Text(Ref<SceneObject>(&history->Items()[0]->Node()), "Player/Name"), raid->Enemy->Nickname.value_or(""));

    client.Tap("Frame/Body/Buttons/Revenge");
    client.WaitUntil([] { return bool(LogsScreen()); });
    // Revenge replaces the popup with the screen; the two are not left open together.
    EXPECT_FALSE(Opened<BattleHistoryPopup>());
    const Ref<BattleLogsWindow> screen = LogsScreen();
    EXPECT_EQ(AppController::BattleLogs()->NewLogs().size(), 1u) << "new until the screen closes";
    ASSERT_GE(screen->Items().size(), 1u);
    // The row is kept for the whole scenario, since the screen reuses its rows: the same node is
    // expected to hide on one tab and to come back on the other.
    const Ref<BattleLogItem> row = screen->Items()[0];
    const Ref<SceneObject> node(&row->Node());
    EXPECT_TRUE(node->IsActive());
    EXPECT_TRUE(node->Find("New")->IsActive());
    EXPECT_TRUE(node->Find("Side/Revenge")->IsActive()) << "stage 0 lost, and the countdown runs";
    EXPECT_TRUE(node->Find("Side/Timer")->IsActive());
    EXPECT_NE(Text(node, "Side/Timer/Text"), " ");
    // While a revenge can still run out, the row listens to the second tick to keep its countdown
    // current.
    EXPECT_TRUE(row->Listening());
    EXPECT_FALSE(node->Find("Side/NoNeed")->IsActive());
    EXPECT_FALSE(node->Find("Result")->IsActive());
    // Stage 0 lost its platform; the new account has none on stages 1 and 2.
    EXPECT_EQ(SpriteName(node, "Marks/Stage0"), "platform_lost");
    EXPECT_EQ(SpriteName(node, "Marks/Stage1"), "platform_inactive");
    EXPECT_EQ(SpriteName(node, "Marks/Stage2"), "platform_inactive");
    ASSERT_TRUE(node->Find("Currency")->IsActive());
    // Needed for the next check: a loss of 0 is drawn as "0", so the expected "-" plus the amount
    // holds only for a positive one. A loss of 250 reads "-250".
    ASSERT_GT(raid->RobbedGold, 0);
    EXPECT_EQ(Text(node, "Currency/Values/Gold/Text"), "-" + std::to_string(raid->RobbedGold));
    EXPECT_EQ(node->Find("Currency/Values/Gold/Text")->GetComponent<Label>()->Color(),
              BattleLogManagerConfig::Instance()->DestroyedColor);
    EXPECT_EQ(Text(node, "Currency/Values/Tech/Text"),
              raid->RobbedTechPoints == 0 ? "0" : "-" + std::to_string(raid->RobbedTechPoints))
        << "a zero is the plain number";
    EXPECT_EQ(Text(node, "Currency/Caption"), "Lost");
    EXPECT_FALSE(screen->EmptyShown());

    // The tab changes which logs the rows show. With no raid of the player's own, the first row
    // has nothing to draw and the empty notice takes its place.
    client.Tap("AttackTab");
    client.Step(2);
    EXPECT_EQ(screen->CurrentType(), BattleLogType::Attack);
    EXPECT_FALSE(node->IsActive()) << "no raid of the player's own";
    EXPECT_TRUE(screen->EmptyShown());
    client.Tap("DefenceTab");
    client.Step(2);
    EXPECT_TRUE(node->IsActive());

    client.Tap("Header/Back");
    // Closing the screen is what clears the new logs, so they are checked only after this wait.
    client.WaitUntil([] { return !LogsScreen(); });
    EXPECT_TRUE(AppController::BattleLogs()->NewLogs().empty()) << "seen once the screen closed";
}

// The revenge half of a row follows its log: open, too late, or done with its details; a raid that destroyed nothing
// needs none.
TEST_F(BattleLogsScreen, ARowShowsTheRevengeAsItsLogStands) {
    Raid();
    client.WaitUntil([] { return bool(Opened<BattleHistoryPopup>()); });
    client.Tap("Frame/Body/Buttons/Revenge");
    client.WaitUntil([] { return bool(LogsScreen()); });
    const Ref<BattleLogItem> row = LogsScreen()->Items().at(0);
    const Ref<SceneObject> node(&row->Node());
    // The same object that the row draws from, so the edits below change the client's log directly
    // and the server is not involved.
    const Ptr<PVPDefenceLogMission> raid = AppController::BattleLogs()->Defences().front();
    const auto shown = [&](std::string_view path) { return node->Find(path)->IsActive(); };

    // A default DateTime lies in the past and stands for a closed revenge. UpdateTimer is called
    // by hand so that the row reacts without waiting for its next tick.
    raid->MaxRevengeTime = DateTime();
    row->UpdateTimer();
    EXPECT_TRUE(shown("Side/TooLate"));
    EXPECT_FALSE(shown("Side/Timer"));
    EXPECT_FALSE(shown("Side/Revenge"));
    EXPECT_FALSE(row->Listening()) << "a closed revenge stops the second tick";

    // The deadline stays in the past from the step above, so this also checks precedence: a
    // revenge that was carried out wins over one that is too late.
    raid->Revenged = true;
    RevengeResult won;
    won.RevengedGold = 30;
    // Each stage takes two bits, counted from the low end. 0b1011 splits into 11 for stage 0, 10
    // for stage 1 and 00 for stage 2, which took no part; the sprites below read robbed, gained
    // and inactive in that order.
    won.SetRevengedPlatforms(PlatformDestroyedInfo(0b1011)); // Stage 0 destroyed, stage 1 stood.
    raid->RevengeResult = won;
    // Editing the log does not redraw anything, so the screen is told to.
    LogsScreen()->Repaint();
    EXPECT_TRUE(shown("Side/Revenged"));
    EXPECT_TRUE(shown("Side/Info"));
    EXPECT_FALSE(shown("Side/TooLate"));
    EXPECT_FALSE(shown("Side/Timer"));
    client.Tap(node->Find("Side/Info"));
    client.WaitUntil([] { return bool(Opened<Popup>()); });
    // The details are a component somewhere below the generic popup's node and not a window of
    // their own, so they are looked up through the open Popup.
    const Ref<PopupRevengeInfo> details = Opened<Popup>()->Node().GetComponentInChildren<PopupRevengeInfo>();
    ASSERT_TRUE(details);
    const Ref<SceneObject> popup(&details->Node());
    EXPECT_EQ(Text(popup, "Revenged/Currency/Values/Gold/Text"), "+30");
    EXPECT_EQ(Text(popup, "Revenged/Currency/Caption"), "Won");
    // The popup sets both halves side by side: the revenge's gain with a plus, the raid's loss
    // with a minus.
    EXPECT_EQ(Text(popup, "Robbed/Currency/Values/Gold/Text"), "-" + std::to_string(raid->RobbedGold));
    EXPECT_EQ(SpriteName(popup, "Revenged/Marks/Stage0"), "platform_robbed");
    EXPECT_EQ(SpriteName(popup, "Revenged/Marks/Stage1"), "platform_gained");
    EXPECT_EQ(SpriteName(popup, "Revenged/Marks/Stage2"), "platform_inactive");
    Opened<Popup>()->ActionClose();
    client.WaitUntil([] { return !Opened<Popup>(); });

    // The revenge is taken back first; left in place, it would still decide what the row's side
    // shows. The robbed amounts are not touched, so it is the lack of a destroyed platform that
    // swaps the currency block for the result.
    raid->Revenged = false;
    raid->RevengeResult.reset();
    raid->DestroyedPlatforms = PlatformDestroyedInfo(0b10); // Stage 0 took part and stood.
    LogsScreen()->Repaint();
    EXPECT_TRUE(shown("Result"));
    EXPECT_EQ(Text(node, "Result"), "Held");
    EXPECT_FALSE(shown("Currency")) << "a reused row hides what this log has not";
    EXPECT_TRUE(shown("Side/NoNeed"));
    EXPECT_FALSE(shown("Side/Revenge"));
}

// A raid on a carrier that the search made up for the player: the row of it among the player's own raids names the
// owner that its briefing named, not a blank.
TEST_F(BattleLogsScreen, ARaidOnAFoundCarrierNamesItsOwnerAmongThePlayersOwnRaids) {
    const auto current = [] { return Manager()->CurrentScreen(); };
    client.Tap("PLAY");
    client.WaitUntil([&] { return bool(current().As<StoryMapWindow>()); });
    client.Run(0.5f);
    client.Tap("Safe/Footer/PVP");
    // Type and state are both checked, because a window can be the current screen before it is
    // ready for taps.
    client.WaitUntil([&] { return current().As<PVPBriefingWindow>() && current()->State() == WindowState::Open; }, 20);
    client.Run(0.5f);
    // Read before the battle starts, while the briefing is still the current screen.
    const std::string owner = current().As<PVPBriefingWindow>()->WindowData()->Carrier.NickName.value_or("");
    // Without this an empty owner would match an empty label, and the final comparison would prove
    // nothing.
    ASSERT_FALSE(owner.empty());
    client.Tap("Safe/Footer/Row/Play");
    client.WaitUntil(
        [] {
            // Data is null until a battle has been set up, so it is tested before its state is
            // read.
            return AppController::Gameplay()->Data() &&
                   AppController::Gameplay()->Data()->State == GameplayState::Started;
        },
        30);
    // Ends the battle at once, as only the log it leaves matters here.
    AppController::Gameplay()->DebugStopGame(false);
    client.WaitUntil([&] { return current().As<DebriefingScreen>() && current()->State() == WindowState::Open; }, 30);
    client.Run(1);
    client.Tap("To the map");
    client.WaitUntil([&] { return current().As<StoryMapWindow>() && current()->State() == WindowState::Open; }, 30);
    client.Run(1);
    client.Back();
    // Back leads from the map to the lobby, whose button may exist before it can be reached, hence
    // the wait for a possible tap.
    client.WaitUntil([] { return Hands::CanTap("Side/Logs"); }, 30);
    client.Tap("Side/Logs");
    client.WaitUntil([] { return bool(LogsScreen()); });
    client.Tap("AttackTab");
    client.Step(2);
    const Ref<BattleLogsWindow> screen = LogsScreen();
    ASSERT_GE(screen->Items().size(), 1u);
    const Ref<SceneObject> row(&screen->Items()[0]->Node());
    EXPECT_TRUE(row->IsActive());
    EXPECT_EQ(Text(row, "Player/Name"), owner);
    EXPECT_NE(SpriteName(row, "Player/Portrait/Avatar"), "<none>") << "a portrait, not a white box";
}

// A raid on a carrier of no one, as the story's own, logs no player: its row shows no blank portrait.
TEST_F(BattleLogsScreen, ARaidThatNamesNoPlayerShowsNoBlankPortrait) {
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        // Finish hands its rewards back through this list, which the scenario doesn't look at.
        std::vector<Ptr<RewardResponse>> rewards;
        Raids::Finish(turn, {.Flight = 1, .Target = 0}, MissionResultData{}, rewards);
    });
    // The raid was finished on the server alone, so the client has to receive the log before the
    // screen is opened.
    client.WaitUntil([] { return AppController::BattleLogs()->Attacks().size() == 1; });
    client.Tap("Side/Logs");
    client.WaitUntil([] { return bool(LogsScreen()); });
    client.Tap("AttackTab");
    client.Step(2);
    ASSERT_GE(LogsScreen()->Items().size(), 1u);
    const Ref<SceneObject> row(&LogsScreen()->Items()[0]->Node());
    ASSERT_TRUE(row->IsActive());
    // Asked through the hierarchy, so it holds whether the avatar itself is off or a parent such
    // as the portrait is.
    EXPECT_FALSE(row->Find("Player/Portrait/Avatar")->IsActiveInHierarchy());
    EXPECT_FALSE(row->Find("Player/Portrait/Flag")->IsActiveInHierarchy());
}

// Covers the way in without a raid: the screen opens from the lobby's button, not from the history
// popup, and has no log to draw.
TEST_F(BattleLogsScreen, TheLobbysLogsButtonOpensTheScreenEmptyOnANewAccount) {
    client.Tap("Side/Logs");
    client.WaitUntil([] { return bool(LogsScreen()); });
    EXPECT_TRUE(LogsScreen()->EmptyShown());
    EXPECT_TRUE(LogsScreen()->Node().Find("Safe/Empty")->IsActive());
    EXPECT_EQ(client.Lines.Count("the battle log window"), 0);
}

// The lobby's raid panel waits behind its loading panel until the history is done with, then its rows slide in.
TEST_F(BattleLogsScreen, ContinueMarksTheRaidsSeenAndTheLobbysPanelSlidesItsRowsIn) {
    // Taken before the raid, so the checks follow one panel from empty, through loading, to
    // filled.
    const Ref<PVPLogs> panel = client.Get<PVPLogs>("PVPLogs");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Node().Find("Empty")->IsActive());
    Raid();
    client.WaitUntil([] { return bool(Opened<BattleHistoryPopup>()); });
    // The row object is already there while its node is inactive. The panel likewise holds a
    // second, unused row, which is checked after Continue.
    const Ref<PVPLogItem> row = panel->Items().at(0);
    EXPECT_TRUE(panel->Node().Find("Loading")->IsActive());
    EXPECT_FALSE(row->Node().IsActive()) << "behind the loading panel";
    EXPECT_FALSE(panel->Node().Find("Empty")->IsActive());

    // Continue clears the new logs straight away and opens no screen, whereas Revenge leaves them
    // new until the logs screen closes.
    client.Tap("Frame/Body/Buttons/Continue");
    client.WaitUntil([] { return !Opened<BattleHistoryPopup>(); });
    EXPECT_TRUE(AppController::BattleLogs()->NewLogs().empty());
    EXPECT_FALSE(LogsScreen());
    EXPECT_FALSE(panel->Node().Find("Loading")->IsActive());
    EXPECT_TRUE(row->Node().IsActive());
    EXPECT_FALSE(panel->Items().at(1)->Node().IsActive()) << "one raid, one row";
    EXPECT_TRUE(row->Entering());
    // A static flag that outlives a client, which is why the fixture resets it before each boot.
    EXPECT_TRUE(PVPLogs::Loaded());
    // Runs a little past the entrance, so the slide has ended and the scale must be back at
    // exactly one.
    client.Run(PVPLogItem::EntranceSeconds + 0.2f);
    EXPECT_FALSE(row->Entering());
    EXPECT_EQ(row->Node().LocalScale(), Vector3::One);
    EXPECT_EQ(row->Log(), AppController::BattleLogs()->Defences().front());
    EXPECT_EQ(row->Node().Find("Name")->GetComponent<Label>()->Color(), Color::Parse("#EAF2FF")) << "not new any more";
}

} // namespace
} // namespace corvane
