#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/tournament/tournament_button.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "game/presentation/screens/tournament/tournament_event_popup.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "game/presentation/screens/tournament/tournament_rewards.h"
#include "local_server/core/turn.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// The Cup's table in the whole client: the story map's button, the league popup that greets a new Cup, the table with
// its raid log, and the rewards.

namespace corvane {
namespace {

Ref<TournamentManager> Tournament() {
    return AppContainerHolder::Container()->Get<TournamentManager>();
}

template <class T>
Ref<T> Screen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<T>(dynamic_cast<T*>(screen.Get())) : nullptr;
}

template <class T>
Ref<T> Window() {
    for (const Ref<WindowBehaviour>& opened : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const Ref<T> window = Ref<T>(dynamic_cast<T*>(opened.Get())))
            return window;
    return nullptr;
}

// The places that the table shows, in order; 0 for a gap row.
std::vector<int32_t> Places(const TournamentRatingWindow& window) {
    std::vector<int32_t> places;
    for (const Ref<TournamentRatingItem>& row : window.ShownRows())
        places.push_back(row ? std::stoi(std::string(row->PositionText()->Text())) : 0);
    return places;
}

class TournamentTable : public testing::Test {
protected:
    void SetUp() override {
        // A Tuesday of a Cup that runs from Monday to Thursday 23:00, with raids until 22:00.
        client.Clock.Set(DateTime(2030, 3, 5, 10, 0, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
    }

    int32_t Uid() const { return AppController::Server()->Uid().Id; }

    // The story map from the lobby's play button, once what opens there by itself is out of the way.
    void OpenTheMap() {
        CloseWindowsUntilItCanTap(client, "PLAY");
        client.Tap("PLAY");
        client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
        client.Run(1);
    }

    // The table through the map's button and the popup's battle button.
    void OpenTheTable() {
        OpenTheMap();
        client.Tap("Tournament/Button");
        client.WaitUntil([] { return Window<TournamentEventPopup>() != nullptr; });
        client.Run(0.5f);
        client.Tap("Frame/Body/Buttons/Battle");
        client.WaitUntil([] {
            const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
            return table && !table->RatingItems().empty();
        });
        client.Run(0.5f);
    }

    ClientDriver client;
};

TEST_F(TournamentTable, TheMapsButtonGreetsWithTheLeagueThenOpensTheTableAroundThePlayerAndASecondTapSkipsThePopup) {
    OpenTheMap();
    const Ref<TournamentButtonView> button = client.GetWorld().FindComponent<TournamentButtonView>();
    ASSERT_TRUE(button);
    const Ptr<TournamentLeagueConfig> bronze =
        ResourceSystem::Load<TournamentLeagueConfig>(ConfigUtils::IdOf("tournament_leagues/BronzeLeague"));
    ASSERT_TRUE(bronze);
    EXPECT_EQ(Tournament()->League(), ConfigId<TournamentLeagueConfig>(bronze->ConfigId()));
    const Ptr<Sprite> crest = Load(bronze->ButtonIcon.Id());
    EXPECT_EQ(button->Icon()->Sprite(), crest);
    EXPECT_EQ(button->Button()->GetState(), ButtonState::CallToAction);
    ASSERT_TRUE(button->Timer().Panel()->IsActive());
    EXPECT_EQ(client.Find("Tournament/Timer/Text")->GetComponent<Label>()->Text(), "2d 11h")
        << "to Thursday 22:00, when raids close, a few seconds after ten";

    client.Tap("Tournament/Button");
    client.WaitUntil([] { return Window<TournamentEventPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<TournamentEventPopup> popup = Window<TournamentEventPopup>();
    EXPECT_EQ(popup->ChangeLeagueText()->Text(), Localized("tournament_event_to_league")) << "the first Cup ever";
    EXPECT_EQ(popup->LeagueText()->Text(), Localized(bronze->EventChangedText));
    // First place's mail: fifty crystals and three pouches of coins, each pouch a slot of its own.
    std::vector<std::string> slots;
    for (const Ref<UniSlot>& slot : popup->Slots())
        if (const Ptr<IRewardObject> reward = slot->Data().As<IRewardObject>())
            slots.push_back(reward->ShortName());
    EXPECT_EQ(slots, (std::vector<std::string>{"CrystalFifty", "CoinPouch", "CoinPouch", "CoinPouch"}));

    client.Tap("Frame/Body/Buttons/Battle");
    client.WaitUntil([] {
        const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
        return table && !table->RatingItems().empty();
    });
    client.Run(0.5f);
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    EXPECT_EQ(Tournament()->Position(), 8) << "seven of the bucket's nine bots start above the player";
    EXPECT_EQ(Places(*table), (std::vector<int32_t>{1, 2, 3, 0, 6, 7, 8, 9, 10}))
        << "the top three, a gap, and two places on each side of the player's eighth, which is the table's end but two";
    const auto own = table->RatingItems().find(PlayerId(Uid()));
    ASSERT_NE(own, table->RatingItems().end());
    EXPECT_TRUE(own->second->SelfGroup()->IsActive());
    EXPECT_EQ(own->second->PositionText()->Text(), "8");
    EXPECT_TRUE(table->PlayButton()->ClickEnabled);

    client.Back();
    client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Tournament/Button");
    client.WaitUntil([] { return Screen<TournamentRatingWindow>() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(Window<TournamentEventPopup>()) << "once a Cup";
}

// The popup greets once a Cup: next week's Cup, in the same league, greets again with the staying-in texts.
TEST_F(TournamentTable, NextWeeksCupGreetsAgainAndSaysThePlayerStaysInTheLeague) {
    OpenTheTable();
    client.Back();
    client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
    client.Clock.Set(DateTime(2030, 3, 12, 10, 0, 0, DateTimeKind::Utc));
    client.WaitUntil([] { return Tournament()->IsActive() && Tournament()->IsJoined(); });
    client.Run(1);
    client.Tap("Tournament/Button");
    client.WaitUntil([] { return Window<TournamentEventPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<TournamentEventPopup> popup = Window<TournamentEventPopup>();
    const Ptr<TournamentLeagueConfig> bronze =
        ResourceSystem::Load<TournamentLeagueConfig>(ConfigUtils::IdOf("tournament_leagues/BronzeLeague"));
    EXPECT_EQ(popup->ChangeLeagueText()->Text(), Localized("tournament_event_in_league"));
    EXPECT_EQ(popup->LeagueText()->Text(), Localized(bronze->EventText));
}

// A tab that is tapped again while it loads raises its event again. One answer builds the table once, and no listener
// of the first tap is left to build it again on a later fetch.
TEST_F(TournamentTable, ASecondTapOnTheLoadingTableBuildsItOnceAndLeavesNoListenerBehind) {
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    const size_t shown = table->ShownRows().size();
    ASSERT_EQ(shown, 9u);
    client.Run(61); // The table's cache has run out.
    client.Tap("Safe/Tabs/Rating");
    client.Tap("Safe/Tabs/Rating");
    client.WaitUntil([&] { return !table->RatingItems().empty(); });
    client.Run(0.5f);
    EXPECT_EQ(table->ShownRows().size(), shown);

    Tournament()->InvalidateRating();
    bool arrived = false;
    Object owner;
    Token wait = Tournament()->CheckRating({&owner, [&] { arrived = true; }});
    client.WaitUntil([&] { return arrived; });
    wait.Dispose();
    client.Run(0.5f);
    EXPECT_EQ(table->ShownRows().size(), shown) << "a later fetch changes nothing that was not asked for";
}

// The table's raid button leads to the enemies on offer, and back comes the table as it was.
TEST_F(TournamentTable, TheTablesRaidButtonOpensTheEnemiesAndBackReturnsToTheTable) {
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    const std::vector<int32_t> places = Places(*table);
    client.Tap("Safe/Footer/Play");
    client.WaitUntil([] { return Screen<TournamentEnemiesView>() != nullptr; });
    client.Run(2);
    EXPECT_EQ(Screen<TournamentEnemiesView>()->Enemies().size(), 3u);
    client.Back();
    client.WaitUntil([] { return Screen<TournamentRatingWindow>() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(Places(*Screen<TournamentRatingWindow>()), places);
}

// A table without the enemies would offer a raid button that does nothing; the shop may wait for its screen.
TEST(TournamentTableContent, TheTableMustNameTheEnemiesItsRaidButtonOpens) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/tournament_table_bare.yaml", R"(
type: TournamentRatingPresenterConfig
records:
  Bare: {TopCount: 3, SelfOffset: 2, EventPopupPresenter: TournamentLeaguePopup, RewardsPresenter: TournamentRewards, Prefab: tournament_rating_window}
)");
    const std::string errors = testing::PrintToString(content.Compile().Errors);
    EXPECT_THAT(errors, testing::HasSubstr("TournamentRatingPresenterConfig.EnemiesPresenter is required"));
    EXPECT_THAT(errors, testing::Not(testing::HasSubstr("ShopPresenter")));
}

// The player's row shows a climb once, with its arrow; the next repaint at the same place shows none.
TEST_F(TournamentTable, AClimbShowsItsArrowOnThePlayersRowOnce) {
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    const auto ownRow = [&] { return table->RatingItems().at(PlayerId(Uid())); };
    ASSERT_EQ(ownRow()->PositionText()->Text(), "8");
    EXPECT_FALSE(ownRow()->UpArrow()->IsActive()) << "the first place seen is no change";
    client.Server().Change(Uid(), [&](Turn& turn) {
        TournamentBucket bucket = Tournaments::Joined(turn);
        int32_t best = 0;
        for (const TournamentMember& member : bucket.Members)
            best = std::max(best, member.Rating);
        TournamentMember* self = bucket.Member(PlayerId(Uid()));
        self->Rating = best + 1; // To the top.
        self->LastGrowTime = turn.Now;
        Tournaments::Save(turn, bucket);
    });
    const auto repaint = [&] {
        Tournament()->InvalidateRating();
        client.Tap("Safe/Tabs/History");
        client.Run(0.5f);
        client.Tap("Safe/Tabs/Rating");
        client.WaitUntil([&] { return !table->RatingItems().empty(); });
        client.Run(0.5f);
    };
    repaint();
    ASSERT_EQ(ownRow()->PositionText()->Text(), "1");
    EXPECT_TRUE(ownRow()->UpArrow()->IsActive());
    EXPECT_FALSE(ownRow()->DownArrow()->IsActive());
    repaint();
    EXPECT_EQ(ownRow()->PositionText()->Text(), "1");
    EXPECT_FALSE(ownRow()->UpArrow()->IsActive());
}

TEST_F(TournamentTable, TheRaidLogShowsEachRaidWithItsRatingAndClearsItsBadge) {
    // Two raids the server holds: one won by the player, one that another pilot won against the player.
    client.Server().Change(Uid(), [&](Turn& turn) {
        TournamentBucket bucket = Tournaments::Joined(turn);
        const PlayerId first = bucket.Members[1].PlayerId;
        const PlayerId second = bucket.Members[2].PlayerId;
        bucket.Log.push_back({.Attack = true, .BattleTime = turn.Now, .EnemyId = first, .RatingDelta = 14});
        bucket.Log.push_back({.Attack = false, .BattleTime = turn.Now, .EnemyId = second, .RatingDelta = -9});
        bucket.LastBattleTime = turn.Now;
        Tournaments::Save(turn, bucket);
        const TournamentMember& self = *bucket.Member(PlayerId(Uid()));
        TournamentInfoUpdateEventResponse info;
        info.LastBattleTime = turn.Now;
        info.LastGrowTime = self.LastGrowTime;
        info.Rating = self.Rating;
        turn.Me().Push(info);
    });
    Tournament()->InvalidateHistory();
    OpenTheTable();
    EXPECT_TRUE(client.Find("Safe/Tabs/History/Badge")->IsActive()) << "raids that the player has not looked at";
    client.Tap("Safe/Tabs/History");
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    client.WaitUntil([&] { return table->History().size() == 2; });
    client.Run(0.5f);
    std::vector<std::string> deltas;
    std::vector<bool> attacks;
    for (const auto& [uid, items] : table->History())
        for (const Ref<TournamentHistoryItem>& item : items) {
            deltas.emplace_back(item->RatingDeltaText()->Text());
            attacks.push_back(item->AttackGroup()->IsActive());
        }
    std::ranges::sort(deltas);
    EXPECT_EQ(deltas, (std::vector<std::string>{"+14", "-9"}));
    EXPECT_EQ(std::ranges::count(attacks, true), 1);
    EXPECT_FALSE(client.Find("Safe/Tabs/History/Badge")->IsActive());

    // The log tapped twice while it loads again is built once.
    client.Tap("Safe/Tabs/Rating");
    client.Run(0.5f);
    Tournament()->InvalidateHistory();
    client.Tap("Safe/Tabs/History");
    client.Tap("Safe/Tabs/History");
    client.WaitUntil([&] { return !table->History().empty(); });
    client.Run(1);
    size_t entries = 0;
    for (const auto& [uid, items] : table->History())
        entries += items.size();
    EXPECT_EQ(entries, 2u);
}

// A bucket below the league's minimum says that nobody changes league, and its info names both counts.
TEST_F(TournamentTable, ABucketTooSmallToMoveSaysSoAndItsInfoNamesBothCounts) {
    client.Server().Change(Uid(), [&](Turn& turn) {
        TournamentBucket bucket = Tournaments::Joined(turn);
        bucket.Members.pop_back();
        Tournaments::Save(turn, bucket);
    });
    Tournament()->InvalidateRating();
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    ASSERT_TRUE(table->NotEnoughWarning().Panel()->IsActive());
    EXPECT_EQ(client.Find("Safe/Pages/Rating/NotEnough/Text")->GetComponent<Label>()->Text(),
              Localized("tournament_not_enough", 9, 10));
    EXPECT_FALSE(client.Find("Safe/Pages/Rating/List/Viewport/Content/Down")->IsActive()) << "nobody moves down";
    client.Tap("Safe/Pages/Rating/NotEnough/Info");
    client.WaitUntil([] { return Hands::Sees(Localized("tournament_not_enough_question", 9, 10)); });
}

// An hour before the Cup ends raids are over: the table's play button is disabled under a warning that counts down to
// the end, and the map's button keeps its normal look without a timer.
TEST_F(TournamentTable, AfterRaidsCloseThePlayButtonIsDisabledUnderTheWarningAndTheMapsButtonLosesItsTimer) {
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    EXPECT_FALSE(table->StateWarning().Panel()->IsActive());
    // The table redraws its countdown on the clock's second, which ticks once a second of play from the launch: the
    // time it was last drawn at is whatever second of play last fell.
    const Ref<ITimeManager> time = AppController::Time();
    std::optional<DateTime> drawn;
    Object listener;
    time->SecondEvent.Add(&listener, [&] { drawn = time->SystemTimeUTC(); });
    client.Clock.Set(DateTime(2030, 3, 7, 22, 30, 0, DateTimeKind::Utc));
    client.Run(2);
    ASSERT_FALSE(Tournament()->CanAttack());
    EXPECT_FALSE(table->PlayButton()->ClickEnabled);
    EXPECT_EQ(table->PlayButton()->GetState(), ButtonState::Disabled);
    ASSERT_TRUE(table->StateWarning().Panel()->IsActive());
    ASSERT_TRUE(drawn);
    EXPECT_GT(*drawn, DateTime(2030, 3, 7, 22, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(client.Find("Safe/Pages/Rating/Closed/Text")->GetComponent<Label>()->Text(),
              Localized("tournament_raids_closed",
                        CommonUtility::FormatTimeSpan(Tournament()->EndTime() - *drawn, 2, true, " ")))
        << "the time left at " << Args("{0}", *drawn);
    EXPECT_FALSE(table->NotEnoughWarning().Panel()->IsActive());

    client.Back();
    client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
    client.Run(1);
    const Ref<TournamentButtonView> button = client.GetWorld().FindComponent<TournamentButtonView>();
    EXPECT_EQ(button->Button()->GetState(), ButtonState::Normal);
    EXPECT_FALSE(button->Timer().Panel()->IsActive());
}

// Between two Cups the map's button stays tappable in its locked look, counting down to Monday, and the tap on it or
// on the crest above it explains why no table opens.
TEST_F(TournamentTable, BetweenTwoCupsTheLockedButtonCountsDownToTheNextAndItsTapSaysWhy) {
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc)); // Friday.
    client.Run(2);
    ASSERT_FALSE(Tournament()->IsActive());
    OpenTheMap();
    const Ref<TournamentButtonView> button = client.GetWorld().FindComponent<TournamentButtonView>();
    EXPECT_EQ(button->Button()->GetState(), ButtonState::Disabled);
    EXPECT_TRUE(button->Button()->ClickEnabled);
    ASSERT_TRUE(button->Timer().Panel()->IsActive());
    EXPECT_EQ(client.Find("Tournament/Timer/Text")->GetComponent<Label>()->Text(), "2d 13h") << "to Monday 00:00";
    // The crest above the button answers as the button does.
    for (const char* tapped : {"Tournament/Icon", "Tournament/Button"}) {
        SCOPED_TRACE(tapped);
        client.Run(5); // The last warning has gone.
        ASSERT_FALSE(Hands::Sees(Localized("tournament_not_joined")));
        client.TapAt(Hands::PointOf(client.Find(tapped)));
        client.WaitUntil([] { return Hands::Sees(Localized("tournament_not_joined")); }, 5);
        EXPECT_TRUE(Screen<StoryMapWindow>());
        EXPECT_FALSE(Window<TournamentEventPopup>());
    }
}

// Opened from the league popup, the rewards offer Battle; the player's range of places, or the places that win
// nothing, takes the player's look.
TEST_F(TournamentTable, TheRewardsFromThePopupMarkThePlayersPlacesAndTheirBattleLeadsToTheTable) {
    OpenTheTable(); // The table has told the player's place: eighth, past the last rewarded place, sixth.
    client.Back();
    client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
    const Ptr<TournamentRewardsPresenterParameters> forced = Make<TournamentRewardsPresenterParameters>(
        *PresenterConfigExtensions::GetParameters<TournamentRewardsPresenterParameters>(
            ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("tournament_presenters/TournamentRewards"))));
    forced->ForceBattleBack = true;
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("tournament_presenters/TournamentRewards")), forced, true));
    client.WaitUntil([] { return Screen<TournamentRewardsWindow>() != nullptr; });
    client.Run(1);
    const Ref<TournamentRewardsWindow> rewards = Screen<TournamentRewardsWindow>();
    std::vector<std::string> ranges;
    for (const Ref<TournamentPositionRewards>& row : rewards->Rewards()) {
        ranges.emplace_back(row->PositionText()->Text());
        EXPECT_FALSE(row->PlayerVisualObjs().front()->IsActive()) << row->PositionText()->Text();
    }
    EXPECT_EQ(ranges, (std::vector<std::string>{"Place 1", "Place 2-3", "Place 4-6"}));
    EXPECT_EQ(rewards->Rewards()[0]->Slots().size(), 4u) << "fifty crystals and three pouches";
    ASSERT_TRUE(rewards->NoRewardsGroup()->IsActive());
    EXPECT_TRUE(rewards->NoRewardsPlayerVisualObjs().front()->IsActive());
    EXPECT_EQ(rewards->NoRewardsPlaceText()->Text(), "Places 6-10: no reward") << "from the last rewarded place on";
    EXPECT_EQ(rewards->LeagueRewardScroll()->CurrentIndex(), 0) << "the Bronze League's page";
    EXPECT_FALSE(rewards->PreviousButton()->Interactable());
    EXPECT_TRUE(rewards->NextButton()->Interactable());

    ASSERT_TRUE(rewards->BattleButton()->Node().IsActive());
    client.Tap("Safe/Footer/Battle");
    client.WaitUntil([] { return Screen<TournamentRatingWindow>() != nullptr; });
}

// What the server sends is shown as far as this build can: a league that it does not know keeps the map's button,
// the popup, the table and the rewards working, with what they cannot name left out.
TEST_F(TournamentTable, ALeagueThatTheBuildDoesNotKnowLeavesEveryScreenWorking) {
    // Each look-up of the unknown league says so.
    client.AllowLog("Can't read file");
    client.AllowLog("Can't load data");
    client.Server().Change(Uid(), [&](Turn& turn) {
        turn.Me().Player().LeagueResId = ConfigId<TournamentLeagueConfig>(0x5EED0001);
        turn.Me().PushPlayer();
    });
    client.Run(1);
    ASSERT_EQ(Tournament()->League(), ConfigId<TournamentLeagueConfig>(0x5EED0001));
    OpenTheMap();
    const Ref<TournamentButtonView> button = client.GetWorld().FindComponent<TournamentButtonView>();
    const Ptr<TournamentLeagueConfig> first = TournamentManagerConfig::Instance()->Leagues.front().Load();
    const Ptr<Sprite> crest = Load(first->ButtonIcon.Id());
    EXPECT_EQ(button->Icon()->Sprite(), crest) << "the first league's";

    client.Tap("Tournament/Button");
    client.WaitUntil([] { return Window<TournamentEventPopup>() != nullptr; });
    client.Run(0.5f);
    EXPECT_TRUE(Window<TournamentEventPopup>()->Slots().empty());
    client.Tap("Frame/Body/Buttons/Battle");
    client.WaitUntil([] {
        const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
        return table && !table->RatingItems().empty();
    });
    client.Run(0.5f);
    EXPECT_EQ(Places(*Screen<TournamentRatingWindow>()).size(), 9u);
    client.Tap("Safe/Header/Rewards");
    client.WaitUntil([] { return Screen<TournamentRewardsWindow>() != nullptr; });
    client.Run(1);
    const Ref<TournamentRewardsWindow> rewards = Screen<TournamentRewardsWindow>();
    EXPECT_TRUE(rewards->Rewards().empty());
    EXPECT_EQ(rewards->LeagueRewardScroll()->ItemCount(), 2) << "a page for each league that the build knows";
}

// A bucket that leaves the player out still shows its top, closed by a gap, and the raid button still works.
TEST_F(TournamentTable, ABucketWithoutThePlayerShowsItsTop) {
    client.Server().Change(Uid(), [&](Turn& turn) {
        TournamentBucket bucket = Tournaments::Joined(turn);
        std::erase_if(bucket.Members,
                      [&](const TournamentMember& member) { return member.PlayerId == PlayerId(Uid()); });
        Tournaments::Save(turn, bucket);
    });
    Tournament()->InvalidateRating();
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    EXPECT_EQ(Places(*table), (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_FALSE(table->RatingItems().contains(PlayerId(Uid())));
    client.Tap("Safe/Footer/Play");
    client.WaitUntil([] { return Screen<TournamentEnemiesView>() != nullptr; });
}

// A league of a thousand pilots: the table holds the rows that it shows, and a drag through it allocates nothing.
TEST_F(TournamentTable, AThousandPilotsKeepOnlyTheShownRowsAliveAndScrollWithoutAllocating) {
    client.Server().Change(Uid(), [&](Turn& turn) {
        TournamentBucket bucket = Tournaments::Joined(turn);
        const TournamentMember bot = bucket.Members.back();
        for (int32_t i = 0; std::ssize(bucket.Members) < 1000; ++i) {
            TournamentMember member = bot;
            member.PlayerId = PlayerId(-100 - i);
            member.Rating = 2000 - i; // Every one of them above the player.
            bucket.Members.push_back(member);
        }
        Tournaments::Save(turn, bucket);
    });
    Tournament()->InvalidateRating();
    OpenTheTable();
    const Ref<TournamentRatingWindow> table = Screen<TournamentRatingWindow>();
    EXPECT_EQ(Tournament()->Users().size(), 1000u);
    EXPECT_EQ(table->RatingItems().size(), 8u) << "three at the top and five around the player";
    EXPECT_EQ(table->Delimiters().size(), 1u) << "the player is last: no closing gap";
    const Ref<ScrollView> list = client.Find("Safe/Pages/Rating/List")->GetComponent<ScrollView>();
    RectTransform& content = RectTransform::Of(*table->RatingContainer());
    ASSERT_TRUE(list);
    // The scroll itself: every position from the top to the end and back, with the layout laid out at each.
    const size_t scrolling = AllocationsOf([&] {
        for (int i = 0; i <= 200; ++i) {
            list->SetNormalizedPosition(1, static_cast<float>(std::abs(100 - i)) / 100);
            CanvasSystem::RebuildNow(content);
        }
    });
    // Whole frames, idle and while a finger drags the table, with all that the client does in a frame.
    const size_t idle = AllocationsOf([&] { client.Step(30); });
    const size_t dragging =
        AllocationsOf([&] { client.DragAt(Hands::PointOf(client.Find("Safe/Pages/Rating/List")), {0, -300}, 30); });
    std::printf(
        "[ figure ] table of 1000: %zu rows alive, %zu allocations in 201 scroll steps; 30 frames: %zu idle, %zu "
        "dragging\n",
        table->RatingItems().size() + table->Delimiters().size(), scrolling, idle, dragging);
    EXPECT_EQ(scrolling, 0u);
    EXPECT_EQ(table->RatingItems().size(), 8u);
}

} // namespace
} // namespace corvane
