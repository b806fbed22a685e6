/*
 * Plays the quests screen in a booted client with its local server: counts, grants, balances and
 * faults are set on the server, the list is opened, and rows are tapped or their handlers and
 * animations started directly. The tests then follow a row through its claim, rewards popup,
 * flying icons, slide and removal or replacement. The fixture holds the client and the helpers
 * that read the list. Three tests need changed sample content and boot their own client, because
 * the package must be set before the boot. Screens and popups are looked up again after steps that
 * may close or rebuild them.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/bonus_quests.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/rewards/fly_icon_target.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/daily/daily_reward_popup.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"
#include "game/presentation/screens/laboratory/laboratory_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/quests/quest_items.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/folder_configs.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/quests/quests.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace corvane {
namespace {

// Gives the first rewards popup among the opened windows, or null. A popup in that list need not
// have finished opening, so callers that tap through it or read its content also check its state.
// It stands outside the fixture because the tests with their own client use it too.
Ref<CommonRewardsPopup> OpenRewardsPopup() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
            return popup;
    return nullptr;
}

// The constructor only boots. Each test opens the list itself, so it can first change counts on
// the server and have the list built from them.
class QuestsScreen : public testing::Test {
protected:
    QuestsScreen() { client.Boot(); }

    // Opens the list through the presenter with this short name. The assertion leaves just this
    // helper, not the calling test, and a name that matches nothing opens nothing, so the wait
    // after the loop would not be met.
    void Open(std::string_view presenter) {
        for (const Ptr<QuestsPresenterConfig>& config : ConfigsIn<QuestsPresenterConfig>("quests_presenters"))
            if (config->ShortName() == presenter)
                ASSERT_TRUE(config->Open(true));
        client.WaitUntil([&] { return Screen() != nullptr; });
        client.Run(1);
    }

    // Null whenever another screen, or none, is current. The pointer is not owned and is valid for
    // the screen of the moment, so the tests ask again after moving away and back.
    QuestWindow* Screen() const {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? dynamic_cast<QuestWindow*>(screen.Get()) : nullptr;
    }

    static bool LoadWindowOpen() {
        for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
            if (window && dynamic_cast<LoadWindow*>(window.Get()))
                return true;
        return false;
    }

    // Leaves out rows that are not quests, such as the daily reward's. Positions in the result can
    // therefore differ from the rows'; where the index matters, Names keeps a place for each row.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Ref<BaseQuestItem>& item : Screen()->Items())
            if (const auto quest = dynamic_cast<QuestItem*>(item.Get()))
                titles.emplace_back(quest->QuestNameText->Text());
        return titles;
    }

    // A won mission with that many kills, sent as the battle sends it.
    void FlyMission(int32_t kills) {
        // Two requests in a fixed order: the start's answer brings the flight number that the
        // completed mission has to carry. Both replies write into locals, so each is waited for
        // before the function goes on or returns.
        const Ref<IConnectionManager> connection = AppContainerHolder::Container()->Get<IConnectionManager>();
        std::optional<uint64_t> flight;
        connection->SendRequest(Make<StartPveSoloRequest>(
            MissionInfoReference{
                .config = ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), .point = 1, .complexity = 1},
            std::vector<ResourceId>{},
            StartPveSoloRequest::Reply(&listener, [&](const Ptr<StartPveSoloResponse>& answer) {
                // A start without a response gives 0 and not an empty value, so the wait below
                // ends even then.
                flight = answer->Response ? answer->Response->Coop : 0;
            })));
        client.WaitUntil([&] { return flight.has_value(); });
        bool ended = false;
        MissionResultData result{.IsVictory = true, .Kills = kills, .PlayerDamage = 1};
        // Can be read without a check because the wait above ended with a value in it.
        result.Flight = *flight;
        connection->SendRequest(Make<CompleteMissionRequest>(
            result,
            CompleteMissionRequest::Reply(&listener, [&](const Ptr<CompleteMissionResponse>&) { ended = true; })));
        client.WaitUntil([&] { return ended; });
        client.Run(1);
    }

    Ref<ScreenBehaviour> Current() const { return AppController::Window()->CurrentScreen(); }

    // Waits for the screen and then for its rows to stop showing themselves. A tap or a measured
    // position before that could meet a row still on its way in.
    void OpenFromLobby() {
        BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
        client.WaitUntil([&] { return Screen() && !Screen()->Showing(); });
        client.Run(0.5f);
    }

    // The index must belong to a quest row. In the default list row 0 is the daily reward, so
    // quests start at 1. An index past the end throws, and a row of another kind records a failure
    // and gives null.
    QuestItem* Item(size_t index) const {
        const auto item = dynamic_cast<QuestItem*>(Screen()->Items().at(index).Get());
        EXPECT_TRUE(item) << "row " << index << " shows a quest";
        return item;
    }

    static Ref<CommonRewardsPopup> RewardsPopup() { return OpenRewardsPopup(); }

    // Counts active children by name, each adding 1 or 0. Icons that have landed and stay on the
    // canvas inactive are left out, so a value above 0 means that something is in the air.
    static int FlyingIcons() {
        int icons = 0;
        for (const Ptr<SceneObject>& child : UIRoot::FlyIconCanvas()->Node().Children())
            icons += child->Name() == "Fly" && child->IsActive();
        return icons;
    }

    // The config names of the rows, empty for an entry that shows no quest.
    std::vector<std::string> Names() const {
        // Keeps one entry for each row, so an index found here can be handed to Item. The empty
        // string marks a row without quest data.
        std::vector<std::string> names;
        for (const Ref<BaseQuestItem>& item : Screen()->Items())
            names.push_back(item->QuestData() ? item->QuestData()->Config()->ShortName() : "");
        return names;
    }

    // The server adds to the quest's count and tells the client.
    void CountQuest(std::string_view name, float count) {
        // The server asks for an amount for each quest config: the named quest gets the count, the
        // others get 0. The second of running afterwards gives the client time to hear of it.
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [&](Turn& turn) {
            corvane::Quests::Count(
                turn, [&](const IQuestConfig& config) { return config.ShortName() == name ? count : 0.0f; });
        });
        client.Run(1);
    }

    // Owner of the replies and event handlers that the tests hand to the client. Members are
    // destroyed in reverse order, so it outlives the client declared below it.
    Object listener;
    ClientDriver client;
};

TEST_F(QuestsScreen, TheLobbysEntryListsTheWaitingDailyRewardThenCompletedPinnedAndOtherQuestsUnderARunningCountdown) {
    // Ten kills complete DailyKills before the list is built, which is what puts it above
    // DailyWelcome in the expected order.
    CountQuest("DailyKills", 10);
    OpenFromLobby();
    QuestWindow* screen = Screen();
    // The empty first name is the daily reward's row, which has no quest data.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"", "DailyKills", "DailyWelcome", "DailyMissions", "DailySpend", "DailyVideo"}))
        << "a new account's daily reward waits";
    // The list and the scene keep their own order, and the layout follows the scene's. A row right
    // in one and wrong in the other would show in the wrong place.
    for (size_t i = 0; i < screen->Items().size(); ++i)
        EXPECT_EQ(screen->Items()[i]->Node().SiblingIndex(), static_cast<int>(i)) << "the rows stand in list order";
    const auto reward = dynamic_cast<DailyQuestRewardItem*>(screen->Items()[0].Get());
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->_rewardButton->GetState(), ButtonState::CallToAction);
    EXPECT_EQ(reward->_rewardButton->Text->Text(), "Collect");
    // Compares the sprite by identity with the row's own configured background, so the check holds
    // whatever picture the content uses.
    EXPECT_EQ(reward->_back->Sprite().Get(), reward->_completedBack.Config().Get());

    const auto done = Item(1);
    EXPECT_EQ(done->Button->GetState(), ButtonState::CallToAction);
    EXPECT_EQ(done->Button->Text->Text(), "Collect");
    EXPECT_EQ(done->_back->Sprite().Get(), done->_completedBack.Config().Get()) << "the completed background";
    EXPECT_TRUE(done->CompletedText->IsActive());
    EXPECT_FALSE(done->QuestProgressText->Node().IsActive());
    // Its words make room for "Done", and its full bar stays inside the track that is left them.
    client.Run(1);
    const float track = done->ProgressBar->Container->Width();
    // Rules out a track without width, for which an empty bar would pass the next check.
    EXPECT_GT(track, 0);
    EXPECT_NEAR(done->ProgressBar->GetPrimaryWidth(), track, 0.5f) << "the fill of a finished quest is the whole track";
    // Row 3 is DailyMissions, which has nothing counted. It shows the open look in contrast to the
    // completed row 1.
    const auto open = Item(3);
    EXPECT_EQ(open->Button->GetState(), ButtonState::Normal);
    EXPECT_EQ(open->Button->Text->Text(), "Go");
    EXPECT_EQ(open->_back->Sprite().Get(), open->_normalBack.Config().Get());
    EXPECT_EQ(open->QuestProgressText->Text(), "0/3");
    EXPECT_TRUE(open->RewardSlot->Node().IsActive()) << "the quest's reward";
    EXPECT_FALSE(screen->EmptyLabelDaily->IsActive());

    const std::string countdown = screen->DailyTimerText->Text();
    EXPECT_NE(countdown.find("New quests in"), std::string::npos) << countdown;
    // Moves the clock by minutes without playing them out, so even a countdown written in whole
    // minutes has to change. The run after it lets the label be written again.
    client.Clock.Advance(TimeSpan::FromMinutes(7));
    client.Run(1.5f);
    EXPECT_NE(screen->DailyTimerText->Text(), countdown) << "the countdown runs";
    screen->ActionClose();
    client.Run(1);
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(QuestsScreen, AGoToButtonOpensItsTargetAndBackReturnsToTheList) {
    OpenFromLobby();
    // Taken before leaving, to show that the way back finds a list of the same length.
    const size_t rows = Screen()->Items().size();
    // Nothing has been counted in this test, and the button of row 1 leads to its target instead
    // of claiming.
    client.Tap(Ref<SceneObject>(&Item(1)->Button->Node()));
    client.WaitUntil([&] { return Current().Is<StoryMapWindow>(); });
    client.Run(1);
    client.Back();
    client.WaitUntil([&] { return Screen() && !Screen()->Showing(); });
    EXPECT_EQ(Screen()->Items().size(), rows);
}

// Each quest's Go leads where the quest is done: the missions' to the story map, the spending's to the hangar, where
// coins buy the ships' upgrades.
TEST_F(QuestsScreen, EachGoToButtonLeadsWhereItsQuestIsDone) {
    // Pairs a quest with the condition that its target screen is there. The list is opened anew
    // for each pair and the row found by name, so the rows' order doesn't matter.
    for (const auto& [name, there] : std::vector<std::pair<std::string, std::function<bool()>>>{
             {"DailyMissions", [&] { return Current().Is<StoryMapWindow>(); }},
             {"DailySpend", [&] { return Current().Is<InspectionView>(); }}}) {
        SCOPED_TRACE(name);
        OpenFromLobby();
        const std::vector<std::string> names = Names();
        const auto row = std::ranges::find(names, name);
        // Stops the test if the quest is missing; otherwise the end iterator would be turned into
        // a row index one past the last.
        ASSERT_NE(row, names.end());
        client.Tap(Ref<SceneObject>(&Item(row - names.begin())->Button->Node()));
        client.WaitUntil(there);
        client.Run(1);
        // Clears the target screen away so that the next pass starts from the lobby again.
        AppController::Window()->CloseAllWindows();
        client.Run(1);
    }
}

// A refresh while a row slides out must not let the pooled row take out another quest's row later.
TEST_F(QuestsScreen, ARefreshCancelsTheAnimationsOfTheRowsItReplaces) {
    OpenFromLobby();
    const size_t rows = Screen()->Items().size();
    // Starts the slide alone, with no rewards and no callback. The server has completed nothing,
    // so the refreshed list must have as many rows as before.
    Item(1)->StartCompleteAnimation({}, nullptr);
    // Short enough to be still inside the slide when the refresh comes.
    client.Run(0.2f);
    // Raises the event by hand, which makes the screen build its list again at exactly this point
    // of the animation.
    AppController::Quests()->DailyQuestExpireEvent();
    client.WaitUntil([&] { return !Screen()->Showing(); });
    // Runs past the end that the cancelled animation would have had. Had it survived, it would by
    // now have taken out a row or left one shifted, which the checks below would catch.
    client.Run(2);
    EXPECT_EQ(Screen()->Items().size(), rows);
    for (const Ref<BaseQuestItem>& item : Screen()->Items())
        EXPECT_EQ(item->Content->AnchoredPosition().x, 0) << "every row back on its place";
}

// The same once the row has slid out and is collapsing: the collapse of the pooled row ends with the refresh.
TEST_F(QuestsScreen, ARefreshEndsTheCollapseOfARowThatHasSlidOut) {
    OpenFromLobby();
    const size_t rows = Screen()->Items().size();
    Item(1)->StartCompleteAnimation({}, nullptr);
    // The whole slide plus a third of the collapse: the row is already out of sight and its height
    // is shrinking, but the collapse has not ended.
    client.Run(QuestItem::MoveSeconds + QuestItem::CollapseSeconds / 3);
    AppController::Quests()->DailyQuestExpireEvent();
    client.WaitUntil([&] { return !Screen()->Showing(); });
    client.Run(2);
    // Asserted because the loop below uses the old count as its bound for the new list.
    ASSERT_EQ(Screen()->Items().size(), rows);
    // Begins at 1 because row 0 is the daily reward and Item expects a quest. Each row's minimum
    // height must be back at its full value; a collapse still running would leave it lower.
    for (size_t i = 1; i < rows; ++i)
        EXPECT_EQ(Item(i)->layout->MinHeight(), static_cast<float>(Item(i)->layoutMinHeight)) << "row " << i;
}

// And while a row waits for its rewards popup: the popup that closes after the refresh moves no row.
TEST_F(QuestsScreen, ARefreshLetsNoRowMoveWhenTheRewardsPopupThatItWaitedForCloses) {
    OpenFromLobby();
    const size_t rows = Screen()->Items().size();
    // A reward made by hand with a loot as its source. The animation shows it in the rewards
    // popup, and the row waits for that popup to close.
    const auto fromLoot =
        Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins")), 10,
                                   std::vector{ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/SalvageLoot"))});
    Item(1)->StartCompleteAnimation({fromLoot}, nullptr);
    // Finds the popup by its prefab's id on each call and may give null, so the conditions below
    // test for it before they read its state.
    const auto popup = [] {
        return AppController::Window().As<WindowManager>()->GetOrphanWindow(
            UIPrefabConfig::Instance()->CommonRewardsPopup.Id());
    };
    // The refresh must come while the popup is fully open, because that is when the row is waiting
    // for it.
    client.WaitUntil([&] { return popup() && popup()->State() == WindowState::Open; });
    // A counted reference to the row itself, so that it can be recognised in the new list after
    // the refresh.
    const Ref<BaseQuestItem> waiting = Screen()->Items()[1];
    AppController::Quests()->DailyQuestExpireEvent();
    client.WaitUntil([&] { return !Screen()->Showing(); });
    EXPECT_TRUE(std::ranges::find(Screen()->Items(), waiting) != Screen()->Items().end())
        << "the pooled row serves the new list";
    // Tapped through to its end, as the player does.
    for (int tap = 0; tap < 20 && popup() && popup()->State() == WindowState::Open; ++tap) {
        // Each pass taps once and runs 0.3 seconds. The loop ends when the popup is no longer
        // open, or after twenty taps, about six seconds.
        popup().As<CommonRewardsPopup>()->ActionBackClick();
        client.Run(0.3f);
    }
    // Tells a closed popup from a loop that ran out of taps. Without it the checks below could
    // pass while the popup was still open and the row had not yet been called back.
    ASSERT_FALSE(popup() && popup()->State() == WindowState::Open);
    // Time in which a continuation left from the old list would move or remove the reused row.
    client.Run(2);
    EXPECT_EQ(Screen()->Items().size(), rows);
    for (const Ref<BaseQuestItem>& item : Screen()->Items())
        EXPECT_EQ(item->Content->AnchoredPosition().x, 0) << "every row on its place";
}

// The play screen's entry lights its mark while anything of the list waits for its claim.
TEST_F(QuestsScreen, OpensFromThePlayScreensEntryWhoseBadgeLightsWhileSomethingWaits) {
    // The welcome that the lobby opens by itself on a first start.
    client.Run(2);
    CloseOpenWindows();
    // Closing the windows takes a while, and the entry can't be tapped until nothing covers it.
    client.WaitUntil([&] { return client.CanTap("Side/Quests"); });
    const Ref<SceneObject> entry = client.Find("Side/Quests");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(client.Find("Side/Quests/Badge")->IsActive()) << "the daily reward waits";
    client.Tap(entry);
    client.WaitUntil([&] { return Screen() && !Screen()->Showing(); });
    // Leads back to the play screen, which the last wait requires; the list must not leave the
    // player elsewhere.
    client.Back();
    client.WaitUntil([&] { return Current().Is<PlayWindow>(); });
}

// Collected elsewhere, the daily reward's row slides out, takes the bottom of the list and comes back unlit.
TEST_F(QuestsScreen, TheDailyRewardsRowMovesToTheBottomOnceTheRewardIsCollected) {
    OpenFromLobby();
    // Holds the row itself, since its position in the list is what changes.
    const Ref<BaseQuestItem> row = Screen()->Items()[0];
    const auto reward = dynamic_cast<DailyQuestRewardItem*>(row.Get());
    ASSERT_TRUE(reward);
    std::optional<bool> collected;
    // Collects through the bonus manager and not through the row, so the row has to learn of it
    // from the manager.
    AppController::DailyBonus()->RequestReward(
        {&listener, [&](bool ok, const RewardResultBase::List&) { collected = ok; }});
    client.WaitUntil([&] { return collected.has_value(); });
    ASSERT_TRUE(*collected);
    // Falls inside the slide, while input is still blocked. The longer run below goes past its
    // end, where input must be back.
    client.Run(0.2f);
    EXPECT_FALSE(AppController::Input()->CanvasUIEnabled()) << "taps wait while the row slides out";
    client.Run(1.5f);
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
    // The last place among the siblings: with six rows, index 5.
    EXPECT_EQ(row->Node().SiblingIndex(), static_cast<int>(Screen()->Items().size()) - 1);
    EXPECT_EQ(reward->_rewardButton->GetState(), ButtonState::Normal);
    EXPECT_EQ(reward->_rewardButton->Text->Text(), "Open");
    EXPECT_FALSE(reward->_completed->Node().IsActive());
    EXPECT_EQ(reward->Content->AnchoredPosition().x, 0);

    // An empty label hides the text and leaves it the buttons' size for when a label comes back.
    const Ref<Label> text = reward->_rewardButton->Text;
    // Set to another size first, so the 25 expected below must come from UpdateContent and not
    // from what the label had before.
    text->SetFontSize(30);
    reward->_openString.clear();
    reward->UpdateContent();
    EXPECT_FALSE(text->Node().IsActive());
    EXPECT_EQ(text->Style().Size, 25);
}

// The row claims nothing itself: it opens the daily reward window over the list, and that window's claim flies the
// coins to the list's own counter, which climbs to the server's amount as they land; the row then waits at the
// bottom, unlit, and closing the window returns to the list.
TEST_F(QuestsScreen, TheDailyRewardsRowOpensTheDailyWindowWhoseCoinsLandOnTheListsCounter) {
    OpenFromLobby();
    const auto reward = dynamic_cast<DailyQuestRewardItem*>(Screen()->Items()[0].Get());
    ASSERT_TRUE(reward);
    // Searches the opened windows on each call and gives null once the popup has left them, which
    // the last wait uses as its sign that it closed.
    const auto daily = [] {
        for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
            if (const Ref<DailyRewardPopup> popup = window.As<DailyRewardPopup>())
                return popup;
        return Ref<DailyRewardPopup>();
    };
    client.Tap(Ref<SceneObject>(&reward->_rewardButton->Node()));
    client.WaitUntil([&] { return daily() && daily()->State() == WindowState::Open; });
    EXPECT_TRUE(AppController::DailyBonus()->HasReward()) << "opening the window claims nothing";
    EXPECT_TRUE(Screen()) << "the list stays beneath";

    const Ref<UICurrencyItem> counter = Screen()->Node().Find("Safe/Header/Coins")->GetComponent<UICurrencyItem>();
    ASSERT_TRUE(counter);
    const Ptr<ICurrencyData> coins = AppController::Currency()->Currency(counter->CurrencyId.Id());
    ASSERT_TRUE(coins);
    // Read from the currency data, and the counter must agree with it. The later checks need this
    // common start, because the two part ways during the claim.
    const int32_t before = coins->Value();
    ASSERT_EQ(counter->Value(), before);
    client.Tap(Ref<SceneObject>(&daily()->CollectButton->Node()));
    // HasReward turns false once the claim has gone through. From then on the currency data holds
    // the new amount while the counter still shows the old one.
    client.WaitUntil([&] { return !AppController::DailyBonus()->HasReward(); });
    const int32_t paid = coins->Value();
    // A payment of nothing would leave the counter nowhere to climb, and the check for a value in
    // between could never be met.
    ASSERT_GT(paid, before) << "the first day pays coins";
    // The rewards popup holds the coins back from the counter until a tap flies them.
    client.WaitUntil([&] { return RewardsPopup() != nullptr; });
    client.Run(1);
    EXPECT_EQ(counter->Value(), before);
    // One tap flies them; the counter climbs as they land, while the popup waits for the next tap.
    client.Tap(RewardsPopup()->Node().Find("Tap"));
    client.WaitUntil([&] { return FlyingIcons() > 0; });
    // Becomes true if some frame shows the counter strictly between the two amounts. Going from
    // 100 to 150, a frame at 120 sets it, while a jump straight to 150 leaves it false.
    bool landed = false;
    // Goes one frame at a time, since a longer run could pass over the values in between. The 240
    // frames are a bound, so a counter that never arrives fails the check below.
    for (int frame = 0; frame < 240 && counter->Value() != paid; ++frame) {
        client.Step();
        landed = landed || (counter->Value() > before && counter->Value() < paid);
    }
    EXPECT_EQ(counter->Value(), paid);
    EXPECT_TRUE(landed) << "the counter climbs as the icons land";
    // An icon without a target writes this line to the log, so a count of zero means that each one
    // knew where to fly.
    EXPECT_EQ(client.Lines.Count("FlyIcon target is null"), 0);
    // The popup may need more than one tap to close. Five are the bound, and the check after the
    // loop tells whether they were enough.
    for (int taps = 0; taps < 5 && RewardsPopup(); ++taps) {
        client.Tap(RewardsPopup()->Node().Find("Tap"));
        client.Run(0.5f);
    }
    EXPECT_FALSE(RewardsPopup());

    client.Run(1.5f);
    EXPECT_EQ(reward->Node().SiblingIndex(), static_cast<int>(Screen()->Items().size()) - 1);
    EXPECT_EQ(reward->_rewardButton->Text->Text(), "Open");
    // The daily window lies on top, so going back closes it and leaves the list beneath it open.
    client.Back();
    client.WaitUntil([&] { return !daily(); });
    EXPECT_TRUE(Screen());
}

// What a claim pays that has no counter of its own, such as the event coins that the day's kills quest hides, flies to
// the header's title, the screen's default target, instead of being lost with a warning.
TEST_F(QuestsScreen, RewardsWithoutACounterOfTheirOwnFlyToTheHeadersTitle) {
    CountQuest("DailyKills", 10);
    OpenFromLobby();
    // The target must be the header's title of this very screen, so its path is compared with the
    // screen's own path as the start.
    const auto target = dynamic_cast<FlyIconTarget*>(AppController::FlyIcon()->GetDefaultFlyIconTarget());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Node().Path(), Screen()->Node().Path() + "/Safe/Header/Title");
    QuestItem* item = Item(1);
    // Asserted because the click below acts on whatever quest stands here; on an unfinished one it
    // would leave the screen instead of claiming.
    ASSERT_EQ(item->QuestData()->Config()->ShortName(), "DailyKills");
    item->OnButtonClick();
    client.WaitUntil([&] { return FlyingIcons() > 0; });
    client.Run(3);
    // Checked after three more seconds, so that icons which start late are covered as well.
    EXPECT_EQ(client.Lines.Count("FlyIcon target is null"), 0);
}

// Taking out the last row leaves the empty list's label, not a blank screen.
TEST_F(QuestsScreen, TheLastRowToGoLeavesTheEmptyListsLabel) {
    Open("AchievementsPresenter");
    ASSERT_EQ(Screen()->Items().size(), 1u);
    EXPECT_FALSE(Screen()->EmptyLabelDaily->IsActive());
    // Starts the removal directly, without a quest that really expires. This list has a single
    // row, so it is empty once the animation has ended.
    Screen()->Items()[0]->StartExpireAnimation();
    client.Run(1);
    EXPECT_TRUE(Screen()->Items().empty());
    EXPECT_TRUE(Screen()->EmptyLabelDaily->IsActive());
}

TEST_F(QuestsScreen, ClaimingTheFirstQuestOfAChainSlidesTheNextIntoTheSameRow) {
    Open("AchievementsPresenter");
    // The title carries the quest's place in its chain, here the first of three. It is compared in
    // full, so it also proves that no other quest is listed.
    ASSERT_EQ(Titles(), std::vector<std::string>{"First blood: destroy 5 enemies (1/3)"});
    EXPECT_EQ(dynamic_cast<QuestItem*>(Screen()->Items()[0].Get())->QuestProgressText->Text(), "0/5");
    // The mission takes the client to the battle; the next start finds the quest completed.
    FlyMission(5);
    // Screens and rows from before the restart are not used after it: the list is opened and the
    // row looked up anew.
    Runner::RestartApp("after the battle");
    client.WaitForRestart();
    Open("AchievementsPresenter");
    const Ref<BaseQuestItem> row = Screen()->Items()[0];
    ASSERT_TRUE(row->QuestData()->Completed());
    const auto item = dynamic_cast<QuestItem*>(row.Get());
    EXPECT_EQ(item->Button->GetState(), ButtonState::CallToAction);

    // A refused claim closes the wait window at once and leaves the row claimable.
    client.Server().Plan("CompleteQuestRequest", Fault::Refuse);
    bool refused = false;
    // The client raises this event when a claim fails, which gives the test a definite moment to
    // wait for instead of a guessed time.
    AppController::Quests()->FinishFailedEvent.Add(&listener, [&](const Ptr<IQuestData>&) { refused = true; });
    row->OnButtonClick();
    client.WaitUntil([&] { return refused; });
    client.Run(0.5f);
    EXPECT_FALSE(LoadWindowOpen());
    EXPECT_EQ(row->QuestData()->Config()->ShortName(), "FirstKills");
    EXPECT_EQ(item->Button->GetState(), ButtonState::CallToAction);

    const Ref<UICurrencyItem> counter = Screen()->Node().Find("Safe/Header/Coins")->GetComponent<UICurrencyItem>();
    const Ptr<ICurrencyData> coins = AppController::Currency()->Currency(counter->CurrencyId.Id());
    const int32_t before = coins->Value();
    // The same row is claimed a second time. The planned refusal was used up by the first claim,
    // so this one goes through.
    row->OnButtonClick();
    client.WaitUntil([&] { return FlyingIcons() > 0; });
    EXPECT_EQ(row->QuestData()->Config()->ShortName(), "FirstKills") << "the coins fly to their counter first";
    // While the icons fly, the currency data already holds the payment, the counter still shows
    // the old amount, and the row keeps its old quest.
    EXPECT_GT(coins->Value(), before);
    EXPECT_EQ(counter->Value(), before) << "the counter waits for the icons";
    // Two waits in the order in which things must happen: first the counter reaches the new
    // amount, then the row changes to the next quest.
    client.WaitUntil([&] { return counter->Value() == coins->Value(); });
    client.WaitUntil([&] { return row->QuestData()->Config()->ShortName() == "Marksman"; });
    client.Run(0.6f);
    EXPECT_EQ(row->Content->AnchoredPosition().x, 0) << "slid back in";
    EXPECT_FALSE(LoadWindowOpen());
    ASSERT_EQ(Screen()->Items().size(), 1u);
    // The same row object, not a new one in its place: the chain's next quest was put into the row
    // that slid out.
    EXPECT_EQ(Screen()->Items()[0].Get(), row.Get());
    EXPECT_EQ(Titles(), std::vector<std::string>{"Marksman: destroy 25 enemies (2/3)"});
    // The five kills of the mission belonged to the first quest, and the next one starts its count
    // at zero.
    EXPECT_EQ(item->QuestProgressText->Text(), "0/25");
    client.CheckMirror();
}

// An answer that does not come in time frees the screen and the row; when it comes late, the row finishes without
// touching the wait window that another request has opened meanwhile.
TEST_F(QuestsScreen, AClaimWhoseAnswerIsLateLeavesTheRowClaimableAndOtherWaitWindowsAlone) {
    CountQuest("DailyKills", 10);
    OpenFromLobby();
    QuestItem* item = Item(1);
    ASSERT_EQ(item->QuestData()->Config()->ShortName(), "DailyKills");
    // The server's answer is kept back until ReleaseHeld, so the claim is neither accepted nor
    // refused for as long as the test wants.
    client.Server().Plan("CompleteQuestRequest", Fault::Hold);
    item->OnButtonClick();
    client.Run(1);
    EXPECT_TRUE(LoadWindowOpen());
    // Together with the second before it, this goes one second past the limit that the row waits
    // for an answer.
    client.Run(QuestItem::ClaimWaitSeconds);
    EXPECT_FALSE(LoadWindowOpen());
    EXPECT_FALSE(item->Claiming()) << "the row may be claimed again";

    // Stands in for another request that opened its own wait window after the claim had given up
    // on its own.
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    client.Run(0.5f);
    ASSERT_TRUE(LoadWindowOpen());
    client.Server().ReleaseHeld();
    // Counted after the release but before the client runs again, so it still includes the row
    // that the late answer will remove.
    const size_t rows = Screen()->Items().size();
    client.WaitUntil([&] { return Screen()->Items().size() < rows; });
    EXPECT_TRUE(LoadWindowOpen()) << "the other request still waits";
    // Closes the window that the test opened itself, as no request will do it.
    LoadWindow::HideSingle();
    client.Run(0.5f);
}

// A quest that pays the laboratory's points, while its store is nearly full.
const SampleVariant& LabGame() {
    // Built once, on first use, and kept for the rest of the run. It adds a daily quest that one
    // kill completes and that pays 100 laboratory points; the test's amounts are chosen around
    // that 100.
    static const SampleVariant game({{"configs/quests/lab.yaml", R"(
records:
  LabChips: {type: RewardCurrency, Config: TechPoints, Count: 100, Title: reward_coin_pouch_title, Icon: icon_chip}
  LabKills:
    type: KillEnemiesQuestConfig
    Count: 1
    Name: quest_daily_kills
    Daily: true
    MainReward: LabChips
    Transition: {Type: Presenter, Presenter: StoryMapPresenter}
)"}});
    return game;
}

// A full store stops only a claim: the unfinished quest still goes to its task.
TEST(QuestsScreenLab, AFullLaboratoryStoreHoldsBackOnlyTheClaimOfACompletedQuest) {
    ClientDriver client;
    // The client and its server must read the same content, and both have to be told before the
    // boot.
    client.Options.Package = client.ServerSetup.Package = LabGame().Package();
    client.Boot();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    const ResourceId chips(MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id().Id);
    // After this the store has room left, but not for the 100 points of the quest. That is enough
    // for the row to count it as full.
    client.Server().Change(uid, [&](Turn& turn) { Wallet::Change(turn, chips, 4950); });
    client.Run(1);
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    const auto screen = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current ? dynamic_cast<QuestWindow*>(current.Get()) : nullptr;
    };
    client.WaitUntil([&] { return screen() && !screen()->Showing(); });
    // Finds the row by its quest's name on each call, because the list is left and opened again in
    // between. Null when the quest is not listed.
    const auto row = [&]() -> QuestItem* {
        for (const Ref<BaseQuestItem>& item : screen()->Items())
            if (item->QuestData() && item->QuestData()->Config()->ShortName() == "LabKills")
                return dynamic_cast<QuestItem*>(item.Get());
        return nullptr;
    };
    ASSERT_TRUE(row());
    EXPECT_TRUE(row()->IsLabFull());
    // The store is too full for the reward, but the quest is not yet done, so the click has to
    // lead to the story map.
    row()->OnButtonClick();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    client.Run(1);
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    client.WaitUntil([&] { return screen() && !screen()->Showing(); });

    // One kill on the server completes the quest, which turns the same button from a way to the
    // task into a claim.
    client.Server().Change(uid, [](Turn& turn) {
        corvane::Quests::Count(
            turn, [](const IQuestConfig& config) { return config.ShortName() == "LabKills" ? 1.0f : 0.0f; });
    });
    client.Run(1);
    ASSERT_TRUE(row() && row()->QuestData()->Completed());
    EXPECT_TRUE(row()->IsLabFull());
    EXPECT_EQ(row()->Button->GetState(), ButtonState::Normal) << "no call to claim";
    row()->OnButtonClick();
    client.Run(1);
    EXPECT_FALSE(row()->Claiming());
    // The manager still knows the quest, whereas a claimed one would have left it. A config
    // without an id is looked up with an empty id.
    EXPECT_TRUE(AppController::Quests()->Quest(row()->QuestData()->Config()->ConfigId()
                                                   ? ConfigId<IQuestConfig>(row()->QuestData()->Config())
                                                   : ConfigId<IQuestConfig>()))
        << "nothing claimed";

    // The store's popup tells how much the next core level holds while there is room, and once the store is full
    // it leads to the laboratory to spend the points.
    const auto store = [] {
        // Takes just a popup that is active in the scene, so a closed one kept in the world is not
        // mistaken for an open one.
        for (const Ref<LabCapacityPopup>& popup : World::Current().FindComponents<LabCapacityPopup>())
            if (popup->Node().IsActiveInHierarchy())
                return popup;
        return Ref<LabCapacityPopup>();
    };
    ASSERT_TRUE(store());
    EXPECT_FALSE(store()->Node().Find("Full")->IsActive());
    EXPECT_EQ(store()->Node().Find("Upgrade/Capacity")->GetComponent<Label>()->Text(),
              "The next core level holds 8000");
    EXPECT_FALSE(store()->Node().Find("ToLab")->IsActive());
    client.Back();
    client.WaitUntil([&] { return !store(); });
    // These 50 points fill the store to the brim: 4950 and 50 make 5000. The same click then opens
    // the popup in its other form.
    client.Server().Change(uid, [&](Turn& turn) { Wallet::Change(turn, chips, 50); });
    client.Run(1);
    row()->OnButtonClick();
    client.Run(1);
    ASSERT_TRUE(store());
    EXPECT_TRUE(store()->Node().Find("Full")->IsActive());
    EXPECT_FALSE(store()->Node().Find("Description")->IsActive());
    client.Tap(store()->Node().Find("ToLab/Open"));
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<LaboratoryWindow>(); });
}

// Whatever a claim from a loot brings, its roulette rolls over the loot's rewards and lands on the first one alone.
TEST_F(QuestsScreen, AClaimFromALootRollsOverTheLootAndLandsOnTheFirstRewardAlone) {
    OpenFromLobby();
    // Both rewards name this one loot as their source, and the roulette takes its strip from it.
    const std::vector loot{ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/SalvageLoot"))};
    const auto coins =
        Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins")), 10, loot);
    const auto crystals =
        Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals")), 2, loot);
    Item(1)->StartCompleteAnimation({coins, crystals}, nullptr);
    // Gives the carousel once the popup is fully open and shows one. Before that, or when its
    // current item is of another kind, the result is null and the wait goes on.
    const auto entry = [] {
        const auto popup = OpenRewardsPopup();
        return popup && popup->State() == WindowState::Open ? popup->CurrentItem().As<CarouselRewardWindow>() : nullptr;
    };
    client.WaitUntil([&] { return entry() != nullptr; });
    const Ref<CarouselRewardWindow> carousel = entry();
    ASSERT_TRUE(carousel->Block());
    EXPECT_EQ(carousel->Block()->Carousel()->CarouselItemCount(), 2) << "the pouch and the handful, once each";
    client.WaitUntil([&] { return !carousel->Block()->DroppedSlots().empty(); }, 15);
    // A second slot would have time to drop here, so the count of one below means that the other
    // reward really gets no landing of its own.
    client.Run(3);
    ASSERT_EQ(carousel->Block()->DroppedSlots().size(), 1u);
    // Compares by identity: the slot must hold the very object that was passed first, not another
    // reward that looks the same.
    EXPECT_EQ(carousel->Block()->DroppedSlots().front()->Data(), Ptr<Object>(coins));
}

// A daily quest that pays one card of the nebula deck, drawn from a loot of cards only.
const SampleVariant& CardGame() {
    // Built once like the laboratory's content. One kill completes the quest, and its reward is a
    // draw, so the test can't know in advance which card comes.
    static const SampleVariant game({{"configs/quests/cards.yaml", R"(
records:
  CardKills:
    type: KillEnemiesQuestConfig
    Count: 1
    Name: quest_daily_kills
    Daily: true
    MainReward: NebulaCardDraw
    Transition: {Type: Presenter, Presenter: StoryMapPresenter}
)"}});
    return game;
}

TEST(QuestsScreenCards, AClaimFromALootOfCardsRollsTheCardCarouselOverTheDeckAndLandsOnTheCardWon) {
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = CardGame().Package();
    client.Boot();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Completes the quest before the list is opened, so its row is claimable from the start.
    client.Server().Change(uid, [](Turn& turn) {
        corvane::Quests::Count(
            turn, [](const IQuestConfig& config) { return config.ShortName() == "CardKills" ? 1.0f : 0.0f; });
    });
    client.Run(1);
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    const auto screen = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current ? dynamic_cast<QuestWindow*>(current.Get()) : nullptr;
    };
    client.WaitUntil([&] { return screen() && !screen()->Showing(); });
    // Found once and used up to the claim. Afterwards the row may be removed, so the end of the
    // test searches the list by the quest's name instead.
    QuestItem* row = nullptr;
    for (const Ref<BaseQuestItem>& item : screen()->Items())
        if (item->QuestData() && item->QuestData()->Config()->ShortName() == "CardKills")
            row = dynamic_cast<QuestItem*>(item.Get());
    ASSERT_TRUE(row && row->QuestData()->Completed());

    const std::vector<std::string> deck = {"NebulaDrift", "NebulaRing", "NebulaComet"};
    // Counts the player's cards of the deck at this moment. Taken before and after the claim, the
    // difference tells which card the server gave.
    const auto held = [&] {
        std::map<std::string, int32_t> counts;
        for (const std::string& card : deck)
            counts[card] = AppController::Item()->Count(ConfigId<ItemConfig>(ConfigUtils::IdOf("card_decks/" + card)));
        return counts;
    };
    const std::map<std::string, int32_t> before = held();
    row->OnButtonClick();
    const auto entry = [] {
        const auto popup = OpenRewardsPopup();
        return popup && popup->State() == WindowState::Open ? popup->CurrentItem().As<CarouselRewardWindow>() : nullptr;
    };
    client.WaitUntil([&] { return entry() != nullptr; });
    const Ref<CarouselRewardWindow> carousel = entry();
    const Ref<SceneObject> title = carousel->Node().Find("Layout/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponentInChildren<Label>()->Text(), "A card for your deck") << "the card carousel's template";

    // The strip shows the deck's cards only, and the roll lands on the card that the server gave.
    ASSERT_TRUE(carousel->Block());
    EXPECT_EQ(carousel->Block()->Carousel()->CarouselItemCount(), 3);
    // Slots that are missing or empty at the moment are passed over; each one that holds data must
    // hold a card.
    for (const RewardsCarousel::ItemHolder& holder : carousel->Block()->Carousel()->Items())
        if (const Ref<UniSlot> slot = holder.UniSlot(); slot && slot->Data())
            EXPECT_TRUE(slot->Data().As<CardItemConfig>()) << "a card on the strip";
    client.WaitUntil([&] { return !carousel->Block()->DroppedSlots().empty(); }, 15);
    const std::map<std::string, int32_t> after = held();
    std::string won;
    // The card won is the one whose count rose by exactly one, say from 0 to 1. If none did, the
    // name stays empty and the next assertion stops the test.
    for (const std::string& card : deck)
        if (after.at(card) == before.at(card) + 1)
            won = card;
    ASSERT_FALSE(won.empty()) << "one card of the deck was given";
    // The cast gives null if the roll landed on something other than a card, so the kind is
    // settled before the names are compared.
    const Ptr<CardItemConfig> landed = carousel->Block()->DroppedSlots().front()->Data().As<CardItemConfig>();
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->ShortName(), won);

    // Tapped through, the row moves out as after any claim.
    for (int tap = 0; tap < 20 && OpenRewardsPopup() && OpenRewardsPopup()->State() == WindowState::Open; ++tap) {
        OpenRewardsPopup()->ActionBackClick();
        client.Run(0.3f);
    }
    client.Run(2);
    // The row's quest must be gone from the list, whatever other rows have moved up into its
    // place.
    for (const Ref<BaseQuestItem>& item : screen()->Items())
        EXPECT_FALSE(item->QuestData() && item->QuestData()->Config()->ShortName() == "CardKills") << "claimed";
    client.CheckMirror();
}

// The spring pass's offer joins the list while the pass is not bought.
const SampleVariant& OfferGame() {
    // Gives the quest manager's config with the offer's entry listed after the daily bonus. That
    // order is what the test expects in the first two rows.
    static const SampleVariant game({{"configs/QuestManagerConfig.yaml", R"(
DailyLimitConfig: DailyQuests
Chains: [HunterChain]
CustomQuests: [DailyBonusEntry, SpringPassOfferEntry]
)"}});
    return game;
}

TEST(QuestsScreenOffer, TheOffersRowSlidesOutOnceTheOfferIsNoLongerShown) {
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = OfferGame().Package();
    client.Boot();
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    const auto screen = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current ? dynamic_cast<QuestWindow*>(current.Get()) : nullptr;
    };
    client.WaitUntil([&] { return screen() && !screen()->Showing(); });
    const size_t rows = screen()->Items().size();
    // The next lines read rows 0 and 1, so a shorter list must stop the test here.
    ASSERT_GE(rows, 2u);
    EXPECT_TRUE(dynamic_cast<DailyQuestRewardItem*>(screen()->Items()[0].Get()));
    const auto offer = dynamic_cast<BattlePassOfferQuestItem*>(screen()->Items()[1].Get());
    ASSERT_TRUE(offer) << "the active entries come first, in the manager's order";
    EXPECT_EQ(offer->Config()->ShortName(), "SpringPassOfferEntry");

    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Holding the pass's ticket means that the pass is bought. Nothing touches the screen, so the
    // row has to go on the server's news alone.
    client.Server().Change(
        uid, [](Turn& turn) { Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("boosters/SpringPassTicket")), 1); });
    client.Run(1.5f);
    // Exactly one row fewer: the offer has left and no other row went with it.
    EXPECT_EQ(screen()->Items().size(), rows - 1);
    for (const Ref<BaseQuestItem>& item : screen()->Items())
        EXPECT_FALSE(dynamic_cast<BattlePassOfferQuestItem*>(item.Get()));
}

} // namespace
} // namespace corvane
